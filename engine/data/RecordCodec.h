#pragma once
// Described records to and from MS-NRBF messages.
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

template <Described T>
WriteResult Serialize(const T& record, const std::string& library) {
  return WriteMessage(ToGraph(record, library));
}

// An error text ("byte 42: ..." for a malformed message), empty on success; `out` changes only
// on success.
template <Described T>
[[nodiscard]] std::string Deserialize(std::string_view bytes, T& out) {
  ReadResult read = ReadMessage(bytes);
  if (!read.Ok()) return read.Describe();
  return FromGraph(read.graph, out);
}

}  // namespace engine::data
