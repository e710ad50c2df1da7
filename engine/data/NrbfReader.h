#pragma once
// Reads one MS-NRBF message into a Graph. Every length, id and enumeration is checked against the
// input and the format; a malformed message is refused with what is wrong and at which byte. The
// reader never reads past the input, always ends, and allocates only in proportion to the input.
// Bytes after the message end record are not looked at.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/data/Graph.h"

namespace engine::data {

struct [[nodiscard]] ReadResult {
  Graph graph;
  std::string error;            // empty on success
  std::size_t errorOffset = 0;  // byte of the fault
  std::size_t length = 0;       // bytes up to and including the message end record

  bool Ok() const { return error.empty(); }
  // "byte 42: <error>", or "ok".
  std::string Describe() const;
};

// Limits that keep a hostile message from exhausting the stack or the memory.
inline constexpr int kMaxNesting = 64;  // records inside records
// Null elements that null-multiple records may stand for, per byte of input (at least 4096).
inline constexpr std::size_t kNullsPerInputByte = 4;

ReadResult ReadMessage(std::string_view bytes);

}  // namespace engine::data
