/*
 * Checks WriteMessage by the exact bytes it gives: fixture files read and rewritten, a small graph
 * whose records are spelled out by hand, and a large mixed graph taken through write, read and
 * write again. ReadMessage turns bytes back into graphs, and GraphShape compares two graphs whose
 * object ids differ because the writer renumbers them. The last test spoils a fresh copy of the
 * mixed graph in one way per case and expects an error text with no bytes.
 */
#include "engine/data/NrbfWriter.h"

#include <gtest/gtest.h>

#include <functional>

#include "GraphShape.h"
#include "MessageBytes.h"
#include "RichGraph.h"
#include "engine/data/NrbfReader.h"

namespace engine::data {
namespace {
using testing_nrbf::Bytes;
using testing_nrbf::GraphShape;

using testing_nrbf::ClassType;
using testing_nrbf::RichGraph;

TEST(NrbfWriter, RewritesEveryFixtureByteForByte) {
  for (const char* file : {"PlayerData.dat", "PlayerData-nullname.dat", "BronzeMarket.dat", "DailyRewardTime.dat", "StoreData.dat"}) {
    SCOPED_TRACE(file);
    const std::string bytes = testing_nrbf::ReadFixture(file);
    // The graph handed to the writer comes from the reader, so a failure here can lie in either
    // half; the ASSERT on the read separates the two.
    ReadResult read = ReadMessage(bytes);
    ASSERT_TRUE(read.Ok()) << read.Describe();
    WriteResult written = WriteMessage(read.graph);
    ASSERT_TRUE(written.Ok()) << written.error;
    EXPECT_EQ(written.bytes, bytes);
  }
}

// Strings inline where first met and referenced after; other objects referenced and written
// after the root, a repeated class by its metadata id; ids renumbered in that order.
TEST(NrbfWriter, LaysOutAGraphAsTheSerialiserDoes) {
  Graph g;
  ObjectRef text = g.Add(std::string("x"));
  ObjectRef nodeA = g.Add(ClassObject{"Node", "lib", false, {{"v", MemberType::Of(PrimitiveType::Int32), 7}}});
  ObjectRef nodeB = g.Add(ClassObject{"Node", "lib", false, {{"v", MemberType::Of(PrimitiveType::Int32), 8}}});
  const MemberType str = MemberType::Of(BinaryType::String);
  // The root is added last, yet has to come out as object 1, which shows that ids in the graph do
  // not carry over to the message.
  g.rootId = g.Add(ClassObject{"Pair", "lib", false,
                               {{"a", ClassType("Node"), nodeA},
                                {"b", ClassType("Node"), nodeB},
                                {"s", str, text},
                                {"t", str, text},
                                {"n", str, Null{}}}})
                 .id;
  // Ids in the message: root 1, library 2, nodeA 3, nodeB 4 and the string 5, handed out as the
  // root's members are met.
  Bytes expected;
  expected.Header().Library(2, "lib");
  expected.U8(5).I32(1).Str("Pair").I32(5).Str("a").Str("b").Str("s").Str("t").Str("n");
  // One type code for each of the five members (4 a class, 1 a string), then the name and library
  // id of the two class members. The last 2 is the library of Pair itself.
  expected.U8(4).U8(4).U8(1).U8(1).U8(1).Str("Node").I32(2).Str("Node").I32(2).I32(2);
  // 9 is a reference and 10 a null. Member s carries the string inline as object 5, so t only
  // refers to 5.
  expected.U8(9).I32(3).U8(9).I32(4).String(5, "x").U8(9).I32(5).U8(10);
  expected.U8(5).I32(3).Str("Node").I32(1).Str("v").U8(0).U8(8).I32(2).I32(7);
  // nodeB has the class of nodeA, so its record is its own id 4, the id 3 whose layout it reuses,
  // and the value 8 with no names or types.
  expected.U8(1).I32(4).I32(3).I32(8);
  expected.End();
  WriteResult written = WriteMessage(g);
  ASSERT_TRUE(written.Ok()) << written.error;
  EXPECT_EQ(written.bytes, expected.str());
}

TEST(NrbfWriter, RoundTripsAGraphOfEveryKind) {
  const Graph original = RichGraph();
  WriteResult written = WriteMessage(original);
  ASSERT_TRUE(written.Ok()) << written.error;
  ReadResult read = ReadMessage(written.bytes);
  ASSERT_TRUE(read.Ok()) << read.Describe();
  // The reader must use up the whole message, with nothing left over at the end.
  EXPECT_EQ(read.length, written.bytes.size());
  EXPECT_TRUE(GraphShape(original, read.graph).Same());
  // The graph just read holds the writer's own numbering, so writing it once more must change
  // nothing.
  EXPECT_EQ(WriteMessage(read.graph).bytes, written.bytes);
  // The run of 294 trailing nulls and the two single ones are compressed, not 296 records.
  EXPECT_LT(written.bytes.size(), 900u);
}

// One way to spoil a graph. The text in says needs to be only a part of the error, so a case can
// leave out the rest of the message.
struct Unwritable {
  const char* name;
  std::function<void(Graph&)> spoil;
  const char* says;
};

TEST(NrbfWriter, RefusesGraphsItCannotWrite) {
  // Returns a reference into the graph, so a case changes the member in place. The indices used
  // below are positions in the root of RichGraph: 0 child, 3 strings, 8 char, 9 when, 12 f.
  // Inserting a member there shifts them.
  auto rootMembers = [](Graph& g) -> std::vector<Member>& { return std::get<ClassObject>(g.objects.at(g.rootId)).members; };
  const std::vector<Unwritable> cases = {
      {"no root", [](Graph& g) { g.rootId = 999; }, "root object 999 does not exist"},
      {"wrong primitive", [&](Graph& g) { rootMembers(g)[12].value = 1.0; }, "member f of Root: the value does not have the member's primitive type Single"},
      {"dangling reference", [&](Graph& g) { rootMembers(g)[0].value = ObjectRef{4242}; }, "reference to object 4242"},
      {"array where a string belongs",
       [&](Graph& g) { rootMembers(g)[3].type = MemberType::Of(BinaryType::String); }, "cannot stand for a String"},
      {"boxed value in a class member", [&](Graph& g) { rootMembers(g)[0].value = 5; }, "a primitive value where a Class is declared"},
      {"DateTime past 9999",
       [&](Graph& g) { rootMembers(g)[9].value = DateTime{4'000'000'000'000'000'000LL, DateTimeKind::Local}; }, "DateTime outside"},
      {"Char of four bytes", [&](Graph& g) { rootMembers(g)[8].value = Char{"\xF0\x9F\x98\x80"}; }, "Char must be one UTF-8 character"},
      {"class without a library", [](Graph& g) { std::get<ClassObject>(g.objects.at(g.rootId)).library.clear(); }, "a system class has no library"},
      {"lengths that do not match",
       [](Graph& g) {
         // Matches the array of doubles, which has two elements and is now said to have three.
         for (auto& [id, o] : g.objects)
           if (auto* a = std::get_if<ArrayObject>(&o); a && a->record == RecordType::ArraySinglePrimitive) a->lengths = {3};
       },
       "lengths do not match its elements"},
  };
  for (const Unwritable& c : cases) {
    SCOPED_TRACE(c.name);
    Graph g = RichGraph();
    c.spoil(g);
    WriteResult written = WriteMessage(g);
    EXPECT_FALSE(written.Ok());
    // A refused graph must yield no partial output, even when the fault sits in a late member.
    EXPECT_TRUE(written.bytes.empty());
    EXPECT_NE(written.error.find(c.says), std::string::npos) << written.error;
  }
}

}  // namespace
}  // namespace engine::data
