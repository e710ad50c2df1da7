// The reader and the writer against the .NET serialiser of Mono, on a graph with most of what it
// writes. Skipped where Mono is not installed.
#include <gtest/gtest.h>

#include <filesystem>

#include "MonoPeer.h"
#include "engine/data/NrbfReader.h"
#include "engine/data/NrbfWriter.h"
#include "engine/platform/Files.h"

namespace engine::data {
namespace {
namespace fs = std::filesystem;
using testing_mono::MonoPeer;

// Throws for a missing member, so a wrong name fails the test with that name instead of
// dereferencing null. The reference points into the object, so it lasts only as long as the graph.
const Member& Get(const ClassObject& c, const std::string& name) {
  const Member* m = c.Find(name);
  if (!m) throw std::runtime_error("no member " + name);
  return *m;
}

TEST(MonoInterop, ReadsAndRewritesWhatTheDotNetSerialiserWrites) {
  if (!MonoPeer::Installed()) GTEST_SKIP() << "mcs and mono are not installed (Debian: mono-mcs, mono-runtime)";
  std::string pattern = (fs::temp_directory_path() / "quorvella-mono-XXXXXX").string();
  // mkdtemp writes the final name over the X characters in place, so pattern is a usable path only
  // after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  MonoPeer peer(std::string(QUORVELLA_SOURCE_DIR) + "/tests/engine/data/interop/Graph.cs", dir.string());
  ASSERT_TRUE(peer.Built()) << peer.Error();
  const std::string theirs = (dir / "theirs.dat").string(), ours = (dir / "ours.dat").string();
  ASSERT_EQ(peer.Run({"write", theirs}).status, 0);

  const std::string bytes = *files::Read(theirs);
  ReadResult read = ReadMessage(bytes);
  ASSERT_TRUE(read.Ok()) << read.Describe();
  // The message must fill the file; a smaller length would mean that the reader stopped early.
  EXPECT_EQ(read.length, bytes.size());
  const Graph& g = read.graph;
  const ClassObject& outer = *g.RootClass();
  EXPECT_EQ(outer.name, "Outer");
  const ClassObject* point = g.FindClass(std::get<ObjectRef>(Get(outer, "point").value).id);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(Get(*point, "x").value, Value{-3});
  const std::int32_t first = std::get<ObjectRef>(Get(outer, "first").value).id;
  EXPECT_EQ(Get(*g.FindClass(first), "next").value, Value{ObjectRef{first}});  // a cycle
  const ArrayObject* grid = g.FindArray(std::get<ObjectRef>(Get(outer, "grid").value).id);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->record, RecordType::BinaryArray);
  EXPECT_EQ(grid->lengths, (std::vector<std::int32_t>{2, 3}));
  // Rectangular arrays are held flat with the last index running fastest, so in a 2 by 3 grid
  // element 5 is the last one, [1,2].
  EXPECT_EQ(grid->elements[5], Value{9});
  const ArrayObject* things = g.FindArray(std::get<ObjectRef>(Get(outer, "things").value).id);
  ASSERT_NE(things, nullptr);
  EXPECT_EQ(things->elements.size(), 300u);
  EXPECT_EQ(things->elements[0], Value{5});
  EXPECT_EQ(Get(outer, "boxed").value, Value{2.5});
  // UTF-8 for U+00E9, which the peer prints as 233 below.
  EXPECT_EQ(Get(outer, "letter").value, Value{Char{"\xC3\xA9"}});
  EXPECT_EQ(Get(outer, "price").value, Value{Decimal{"12.75"}});
  // Ticks of 100 ns: 15,000,000 are 1.5 seconds.
  EXPECT_EQ(Get(outer, "span").value, Value{TimeSpan{15'000'000}});
  EXPECT_EQ(Get(outer, "big").value, Value{std::numeric_limits<std::int64_t>::min()});
  const ClassObject* list = g.FindClass(std::get<ObjectRef>(Get(outer, "list").value).id);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->systemClass);

  // The graph just read is written back unchanged, so the peer judges the reader and the writer
  // together.
  WriteResult written = WriteMessage(g);
  ASSERT_TRUE(written.Ok()) << written.error;
  ASSERT_EQ(files::WriteAtomically(ours, written.bytes), "");
  // The peer loads both files and prints a line for each. The first line is checked against
  // literal values, then the whole output against that line twice, so a difference in our file, or
  // any extra output, fails.
  testing_mono::PeerRun shown = peer.Run({"read", theirs, ours});
  ASSERT_EQ(shown.status, 0) << shown.out;
  const std::size_t newline = shown.out.find('\n');
  ASSERT_NE(newline, std::string::npos);
  const std::string theirLine = shown.out.substr(0, newline);
  EXPECT_EQ(theirLine,
            "-3,p|7,True|8,True|1,-2,3|a,<null>,a|5,True,last,297|True,True,3|2x3,9|4,5|Double,2.5|233|12.75|15000000|"
            "shared,shared|-9223372036854775808|0.33333333333333331|-0.1");
  EXPECT_EQ(shown.out, theirLine + "\n" + theirLine + "\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine::data
