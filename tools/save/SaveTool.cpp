/*
 * Runs the three commands of the save tool on streams passed in by the caller. Dump and Check
 * share Read, which loads and parses the file and reports its own failures, so they just return 1.
 * Write goes the other way, from JSON text through a graph to bytes, and touches the target file
 * as its last step, once the earlier ones have succeeded.
 */
#include "tools/save/SaveTool.h"

#include <iostream>
#include <iterator>

#include "engine/data/NrbfReader.h"
#include "engine/data/NrbfWriter.h"
#include "engine/platform/Files.h"
#include "tools/save/GraphJson.h"

namespace tools::save {
namespace {

constexpr const char* kUsage =
    "usage: quorvella-save dump FILE    print the record of a data file as JSON\n"
    "       quorvella-save write FILE   write a data file from that JSON on standard input\n"
    "       quorvella-save check FILE   tell whether a data file is a readable message\n";

// Reads and parses the file; on failure reports and returns false.
bool Read(const std::string& path, engine::data::ReadResult& result, std::size_t& size, std::ostream& err) {
  std::optional<std::string> bytes = engine::files::Read(path);
  if (!bytes) {
    err << "quorvella-save: " << path << ": cannot be opened\n";
    return false;
  }
  // The size of the whole file, which can exceed the length of the message parsed from it; Check
  // compares the two.
  size = bytes->size();
  result = engine::data::ReadMessage(*bytes);
  if (!result.Ok()) {
    err << "quorvella-save: " << path << ": not a readable message: " << result.Describe() << "\n";
    return false;
  }
  return true;
}

int Dump(const std::string& path, std::ostream& out, std::ostream& err) {
  engine::data::ReadResult read;
  std::size_t size = 0;
  if (!Read(path, read, size, err)) return 1;
  nlohmann::json json;
  if (std::string error = ToJson(read.graph, json); !error.empty()) {
    err << "quorvella-save: " << path << ": " << error << "\n";
    return 1;
  }
  // With `replace`, bytes that are not valid UTF-8 come out as U+FFFD; the default handler would
  // throw instead.
  out << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return 0;
}

int Check(const std::string& path, std::ostream& out, std::ostream& err) {
  engine::data::ReadResult read;
  std::size_t size = 0;
  if (!Read(path, read, size, err)) return 1;
  out << path << ": a readable message of " << read.length << " bytes";
  // Null when there is no root class to name; the line then gives just the length.
  if (const engine::data::ClassObject* root = read.graph.RootClass()) {
    out << ", a " << root->name;
    if (!root->systemClass) out << " of library \"" << root->library << "\"";
  }
  // A file of 120 bytes with a message of 100 reports 20 and still counts as readable. The test
  // also keeps the unsigned subtraction from wrapping.
  if (size > read.length) out << "; the " << (size - read.length) << " bytes after its end are ignored";
  out << "\n";
  return 0;
}

int Write(const std::string& path, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The `false` turns exceptions off: bad or empty input yields a discarded value, tested next.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    err << "quorvella-save: standard input is not JSON\n";
    return 1;
  }
  engine::data::Graph graph;
  if (std::string error = FromJson(json, graph); !error.empty()) {
    err << "quorvella-save: " << error << "\n";
    return 1;
  }
  engine::data::WriteResult written = engine::data::WriteMessage(graph);
  if (!written.Ok()) {
    err << "quorvella-save: the record cannot be written: " << written.error << "\n";
    return 1;
  }
  if (std::string error = engine::files::WriteAtomically(path, written.bytes); !error.empty()) {
    err << "quorvella-save: " << error << "\n";
    return 1;
  }
  out << path << ": " << written.bytes.size() << " bytes written\n";
  return 0;
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  // `args` holds the command and the file, without the program name.
  if (args.size() != 2) {
    err << kUsage;
    return 2;
  }
  const std::string& command = args[0];
  const std::string& path = args[1];
  if (command == "dump") return Dump(path, out, err);
  if (command == "check") return Check(path, out, err);
  if (command == "write") return Write(path, in, out, err);
  err << "quorvella-save: unknown command \"" << command << "\"\n" << kUsage;
  return 2;
}

}  // namespace tools::save
