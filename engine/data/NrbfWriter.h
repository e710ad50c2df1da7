#pragma once
// Writes a Graph as one MS-NRBF message the way the .NET serialiser lays one out: the header
// (root id 1), a library record before the first class that needs it, the root's class record
// with member types, strings inline where first met (later as references), null as ObjectNull,
// other objects as references written after the root in the order met (a repeated class by
// ClassWithId), and the message end. Ids are renumbered from 1 in that order.
#include <string>

#include "engine/data/Graph.h"

namespace engine::data {

struct [[nodiscard]] WriteResult {
  std::string bytes;
  std::string error;  // empty on success: what in the graph cannot be written
  bool Ok() const { return error.empty(); }
};

WriteResult WriteMessage(const Graph& graph);

}  // namespace engine::data
