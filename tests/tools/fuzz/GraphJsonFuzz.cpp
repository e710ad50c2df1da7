// libFuzzer target for the save inspector's JSON. Any text is read or refused without a crash; a
// graph the inspector accepts is one the data-file writer can write, that reads back to the
// same graph and prints again.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "GraphShape.h"
#include "engine/data/NrbfReader.h"
#include "engine/data/NrbfWriter.h"
#include "tools/save/GraphJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::data;
  const auto json = nlohmann::json::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size,
                                          nullptr, false);
  if (json.is_discarded()) return 0;
  Graph graph;
  if (!tools::save::FromJson(json, graph).empty()) return 0;
  const WriteResult written = WriteMessage(graph);
  if (!written.Ok()) __builtin_trap();
  const ReadResult read = ReadMessage(written.bytes);
  if (!read.Ok() || !testing_nrbf::GraphShape(graph, read.graph).Same()) __builtin_trap();
  nlohmann::json printed;
  if (!tools::save::ToJson(read.graph, printed).empty()) __builtin_trap();
  return 0;
}
