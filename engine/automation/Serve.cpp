#include "engine/automation/Serve.h"

#include <string>

#include <nlohmann/json.hpp>

namespace engine::automation {
namespace {
// Reads up to the next line break or the end of the input, keeping at most `limit` bytes (the
// rest of a longer line is read and dropped). False at the end of the input with nothing read.
bool ReadLine(std::istream& in, std::string& line, std::size_t limit, bool& tooLong) {
  line.clear();
  tooLong = false;
  bool any = false;
  std::streambuf& buffer = *in.rdbuf();
  for (int c = buffer.sbumpc(); c != std::char_traits<char>::eof(); c = buffer.sbumpc()) {
    any = true;
    if (c == '\n') return true;
    if (line.size() < limit) line.push_back(static_cast<char>(c));
    else tooLong = true;
  }
  return any;
}
}  // namespace

void Serve(Server& server, std::istream& in, std::ostream& out) {
  Context& context = server.GetContext();
  std::string line;
  bool tooLong = false;
  while (!context.QuitRequested() && ReadLine(in, line, Server::kMaxRequestBytes, tooLong)) {
    if (!tooLong && line.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (tooLong) out << Json{{"ok", false}, {"error", Server::TooLong()}}.dump() << '\n' << std::flush;
    else out << server.Handle(line) << '\n' << std::flush;
  }
  context.Quit();
}

}  // namespace engine::automation
