#include "engine/automation/Serve.h"

#include <string>

namespace engine::automation {

void Serve(Server& server, std::istream& in, std::ostream& out) {
  Context& context = server.GetContext();
  std::string line;
  while (!context.QuitRequested() && std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << server.Handle(line) << '\n' << std::flush;
  }
  context.Quit();
}

}  // namespace engine::automation
