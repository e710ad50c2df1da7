// libFuzzer target for the direct record reader: whatever it accepts, the general reader must read
// to the same record, and the direct writer must write it as the general one does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "SampleRecords.h"
#include "engine/data/RecordCodec.h"

namespace {

template <class T>
void Check(std::string_view bytes) {
  using namespace engine::data;
  T direct{};
  if (!ReadDirect(bytes, direct)) return;
  ReadResult read = ReadMessage(bytes);
  T general{};
  if (!read.Ok() || !FromGraph(read.graph, general).empty()) __builtin_trap();
  // Compared as written, so that a float's bits count.
  std::optional<std::string> directBytes = WriteDirect(direct, "lib");
  WriteResult generalBytes = WriteMessage(ToGraph(general, "lib"));
  if (!directBytes || !generalBytes.Ok() || *directBytes != generalBytes.bytes) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check<testing_nrbf::Player>(bytes);
  Check<testing_nrbf::Sample>(bytes);
  Check<testing_nrbf::Nest>(bytes);
  return 0;
}
