// The reader allocates in proportion to its input: hostile lengths and counts cost no memory
// they cannot back with bytes (a constant factor of the input at most: the decoded form is
// larger than the bytes). The program counts every allocation through operator new.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <new>

#include "MessageBytes.h"
#include "SampleRecords.h"
#include "engine/data/NrbfReader.h"
#include "engine/data/RecordCodec.h"

namespace {
std::size_t gLive = 0;
std::size_t gPeak = 0;
std::size_t gAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  gLive += malloc_usable_size(p);
  ++gAllocations;
  if (gLive > gPeak) gPeak = gLive;
  return p;
}
// This operator delete pairs with the operator new above, which GCC cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  if (!p) return;
  gLive -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace engine::data {
namespace {
using testing_nrbf::Bytes;

// Peak bytes allocated while reading, above what was live before.
std::size_t PeakWhileReading(const std::string& bytes, ReadResult& result) {
  const std::size_t before = gLive;
  gPeak = gLive;
  result = ReadMessage(bytes);
  return gPeak - before;
}

struct Hostile {
  const char* name;
  std::string bytes;
};

std::vector<Hostile> HostileMessages() {
  std::vector<Hostile> out;
  {  // One class of 20000 object members, then its metadata reused by records nested 60 deep.
    Bytes b;
    b.Header().Library(2, "l").U8(5).I32(1).Str("C").I32(20000);
    for (int i = 0; i < 20000; ++i) b.Str("m");
    for (int i = 0; i < 20000; ++i) b.U8(2);
    b.I32(2);
    for (int i = 0; i < 60; ++i) b.U8(1).I32(100 + i).I32(1);
    b.Raw(std::string(40000, '\x0a'));  // nulls for the innermost members, then the input ends
    out.push_back({"nested reuse of a wide class", b.str()});
  }
  {
    Bytes b;
    b.Header().U8(16).I32(1).I32(2147483647).U8(10);
    out.push_back({"object array claiming 2^31 elements", b.str()});
  }
  {
    Bytes b;
    b.Header().U8(15).I32(1).I32(2147483647).U8(9).I64(1);
    out.push_back({"primitive array claiming 2^31 elements", b.str()});
  }
  {
    Bytes b;
    b.Header().U8(7).I32(1).U8(2).I32(2).I32(46340).I32(46340).U8(2).U8(0);
    out.push_back({"rectangular array of 2^31 - 1 nulls", b.str()});
  }
  {
    Bytes b;
    b.Header().U8(6).I32(1).Raw("\xff\xff\xff\xff\x07").Raw("abc");
    out.push_back({"string claiming 2 GiB", b.str()});
  }
  return out;
}

TEST(NrbfReaderMemory, HostileLengthsCostOnlyWhatTheBytesBack) {
  for (const Hostile& h : HostileMessages()) {
    SCOPED_TRACE(h.name);
    ReadResult r;
    const std::size_t peak = PeakWhileReading(h.bytes, r);
    EXPECT_FALSE(r.Ok());
    EXPECT_LT(peak, 128 * h.bytes.size() + 65536) << r.Describe();
  }
}

// The direct path builds nothing: reading the player file into a record whose name fits the
// string's own buffer allocates nothing, and writing it allocates the message only.
TEST(RecordMemory, TheDirectPathAllocatesOnlyTheMessage) {
  const std::string bytes = testing_nrbf::ReadFixture("PlayerData.dat");
  testing_nrbf::Player player;
  ASSERT_TRUE(ReadDirect(bytes, player));  // the first use builds the record's description
  std::size_t before = gAllocations;
  ASSERT_TRUE(ReadDirect(bytes, player));
  EXPECT_EQ(gAllocations - before, 0u);
  before = gAllocations;
  std::optional<std::string> written = WriteDirect(player, testing_nrbf::kFixtureLibrary);
  EXPECT_EQ(gAllocations - before, 1u);
  EXPECT_EQ(written, bytes);
}

}  // namespace
}  // namespace engine::data
