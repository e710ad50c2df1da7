// quorvella-save: prints a data file as JSON, writes one from JSON, checks one.
#include <iostream>

#include "tools/save/SaveTool.h"

int main(int argc, char** argv) {
  return tools::save::RunSaveTool(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
