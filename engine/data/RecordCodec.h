#pragma once
// Described records to and from MS-NRBF messages.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/NrbfReader.h"
#include "engine/data/NrbfWriter.h"
#include "engine/data/RecordDescription.h"

namespace engine::data {

template <Described T>
Graph ToGraph(const T& record, const std::string& library) {
  Graph graph;
  EncodeTarget target{graph, library};
  graph.rootId = T::Description().Encode(record, target).id;
  return graph;
}

// An error text, empty on success; `out` changes only on success.
template <Described T>
[[nodiscard]] std::string FromGraph(const Graph& graph, T& out) {
  const ClassObject* root = graph.RootClass();
  if (!root) return "the root object is not a class instance";
  T decoded = out;
  std::string error = T::Description().Decode(*root, graph, decoded);
  if (error.empty()) out = std::move(decoded);
  return error;
}

// The direct paths take the layout the writer gives and build no graph. They give up (nullopt,
// false) on a value the general writer refuses and on a message of another layout or a damaged
// one; Serialize and Deserialize then take the general path, which says what is wrong.
template <Described T>
std::optional<std::string> WriteDirect(const T& record, std::string_view library) {
  MessageWriter writer;
  const auto& description = T::Description();
  description.Write(record, writer, writer.Begin(library, description.Layout().bytes.size() + 64));
  return writer.Finish();
}

// `out` changes only on success.
template <Described T>
bool ReadDirect(std::string_view bytes, T& out) {
  MessageReader reader(bytes);
  std::uint8_t recordType = 0;
  std::int32_t id = 0;
  T decoded = out;
  if (!reader.Begin(recordType, id) || !T::Description().Read(reader, recordType, id, decoded) || !reader.Finish())
    return false;
  out = std::move(decoded);
  return true;
}

template <Described T>
WriteResult Serialize(const T& record, const std::string& library) {
  if (std::optional<std::string> bytes = WriteDirect(record, library)) return {std::move(*bytes), {}};
  return WriteMessage(ToGraph(record, library));
}

// An error text ("byte 42: ..." for a malformed message), empty on success; `out` changes only
// on success.
template <Described T>
[[nodiscard]] std::string Deserialize(std::string_view bytes, T& out) {
  if (ReadDirect(bytes, out)) return {};
  ReadResult read = ReadMessage(bytes);
  if (!read.Ok()) return read.Describe();
  return FromGraph(read.graph, out);
}

}  // namespace engine::data
