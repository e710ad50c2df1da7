// libFuzzer target for the MS-NRBF reader. Any input must be read or refused without a crash, a
// hang or a sanitizer report; a message that reads must write back, and read again to the same
// graph.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "GraphShape.h"
#include "engine/data/NrbfReader.h"
#include "engine/data/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::data;
  ReadResult read = ReadMessage(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.Ok()) {
    if (read.errorOffset > size || read.error.empty()) __builtin_trap();
    return 0;
  }
  if (read.length > size) __builtin_trap();
  WriteResult written = WriteMessage(read.graph);
  if (!written.Ok()) __builtin_trap();
  ReadResult again = ReadMessage(written.bytes);
  if (!again.Ok() || !testing_nrbf::GraphShape(read.graph, again.graph).Same()) __builtin_trap();
  return 0;
}
