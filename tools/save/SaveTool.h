#pragma once
// quorvella-save: looks into and repairs data files.
//   dump FILE    prints the record as JSON (see GraphJson.h)
//   write FILE   reads that JSON from standard input and writes the file (atomically)
//   check FILE   says whether the file is a readable message, and why not
// Errors go to `err`; the result is the exit status (0 fine, 1 failed, 2 wrong usage).
#include <iosfwd>
#include <string>
#include <vector>

namespace tools::save {

int RunSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace tools::save
