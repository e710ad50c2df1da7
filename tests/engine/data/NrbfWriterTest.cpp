#include "engine/data/NrbfWriter.h"

#include <gtest/gtest.h>

#include <functional>

#include "GraphShape.h"
#include "MessageBytes.h"
#include "engine/data/NrbfReader.h"

namespace engine::data {
namespace {
using testing_nrbf::Bytes;
using testing_nrbf::GraphShape;

MemberType ClassType(const std::string& name, const std::string& library = "lib") {
  return {BinaryType::Class, PrimitiveType::Null, name, library};
}

TEST(NrbfWriter, RewritesEveryFixtureByteForByte) {
  for (const char* file : {"PlayerData.dat", "PlayerData-nullname.dat", "BronzeMarket.dat", "DailyRewardTime.dat", "StoreData.dat"}) {
    SCOPED_TRACE(file);
    const std::string bytes = testing_nrbf::ReadFixture(file);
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
  g.rootId = g.Add(ClassObject{"Pair", "lib", false,
                               {{"a", ClassType("Node"), nodeA},
                                {"b", ClassType("Node"), nodeB},
                                {"s", str, text},
                                {"t", str, text},
                                {"n", str, Null{}}}})
                 .id;
  Bytes expected;
  expected.Header().Library(2, "lib");
  expected.U8(5).I32(1).Str("Pair").I32(5).Str("a").Str("b").Str("s").Str("t").Str("n");
  expected.U8(4).U8(4).U8(1).U8(1).U8(1).Str("Node").I32(2).Str("Node").I32(2).I32(2);
  expected.U8(9).I32(3).U8(9).I32(4).String(5, "x").U8(9).I32(5).U8(10);
  expected.U8(5).I32(3).Str("Node").I32(1).Str("v").U8(0).U8(8).I32(2).I32(7);
  expected.U8(1).I32(4).I32(3).I32(8);
  expected.End();
  WriteResult written = WriteMessage(g);
  ASSERT_TRUE(written.Ok()) << written.error;
  EXPECT_EQ(written.bytes, expected.str());
}

// A graph with every kind of object: nested and shared classes, a cycle, a system class, boxed
// primitives, all array records, runs of nulls of every length class.
Graph RichGraph() {
  Graph g;
  const MemberType obj = MemberType::Of(BinaryType::Object);
  ObjectRef shared = g.Add(std::string("shared"));
  ObjectRef leaf = g.Add(ClassObject{"Leaf", "other, Version=1.0", false, {{"t", MemberType::Of(BinaryType::String), shared}}});
  std::vector<Value> sparse(300, Null{});
  sparse[0] = std::int32_t{1};
  sparse[2] = leaf;
  sparse[5] = shared;  // then 294 nulls
  ObjectRef objects = g.Add(ArrayObject{RecordType::ArraySingleObject, BinaryArrayType::Single, obj, {300}, {}, sparse});
  ObjectRef strings = g.Add(ArrayObject{RecordType::ArraySingleString, BinaryArrayType::Single, MemberType::Of(BinaryType::String),
                                        {3}, {}, {shared, Null{}, g.Add(std::string("é ü"))}});
  ObjectRef doubles = g.Add(ArrayObject{RecordType::ArraySinglePrimitive, BinaryArrayType::Single,
                                        MemberType::Of(PrimitiveType::Double), {2}, {}, {0.5, -1e300}});
  ObjectRef grid = g.Add(ArrayObject{RecordType::BinaryArray, BinaryArrayType::RectangularOffset, MemberType::Of(PrimitiveType::Int16),
                                     {2, 2}, {1, 0}, {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}, std::int16_t{4}}});
  ObjectRef leaves = g.Add(ArrayObject{RecordType::BinaryArray, BinaryArrayType::Single, ClassType("Leaf", "other, Version=1.0"),
                                       {4}, {}, {leaf, Null{}, Null{}, leaf}});
  ObjectRef list = g.Add(ClassObject{"System.Collections.Generic.List`1[[System.Int32]]", "", true,
                                     {{"_size", MemberType::Of(PrimitiveType::Int32), 0}}});
  ObjectRef root = g.Add(ClassObject{});
  ObjectRef child = g.Add(ClassObject{"Child", "lib", false, {{"parent", ClassType("Root"), root}, {"boxed", obj, Decimal{"3.25"}}}});
  g.objects[root.id] = ClassObject{
      "Root",
      "lib",
      false,
      {{"child", ClassType("Child"), child},
       {"again", ClassType("Child"), child},
       {"objects", MemberType::Of(BinaryType::ObjectArray), objects},
       {"strings", MemberType::Of(BinaryType::StringArray), strings},
       {"doubles", {BinaryType::PrimitiveArray, PrimitiveType::Double, {}, {}}, doubles},
       {"grid", {BinaryType::SystemClass, PrimitiveType::Null, "System.Int16[,]", {}}, grid},
       {"leaves", ClassType("Leaf[]", "other, Version=1.0"), leaves},
       {"list", {BinaryType::SystemClass, PrimitiveType::Null, "System.Collections.Generic.List`1[[System.Int32]]", {}}, list},
       {"char", obj, Char{"\xE2\x82\xAC"}},
       {"when", obj, DateTime{1234567, DateTimeKind::Utc}},
       {"span", obj, TimeSpan{-5}},
       {"u64", obj, std::uint64_t{1} << 63},
       {"f", MemberType::Of(PrimitiveType::Single), -0.25f},
       {"none", obj, Null{}}}};
  g.rootId = root.id;
  return g;
}

TEST(NrbfWriter, RoundTripsAGraphOfEveryKind) {
  const Graph original = RichGraph();
  WriteResult written = WriteMessage(original);
  ASSERT_TRUE(written.Ok()) << written.error;
  ReadResult read = ReadMessage(written.bytes);
  ASSERT_TRUE(read.Ok()) << read.Describe();
  EXPECT_EQ(read.length, written.bytes.size());
  EXPECT_TRUE(GraphShape(original, read.graph).Same());
  EXPECT_EQ(WriteMessage(read.graph).bytes, written.bytes);
  // The run of 294 trailing nulls and the two single ones are compressed, not 296 records.
  EXPECT_LT(written.bytes.size(), 900u);
}

struct Unwritable {
  const char* name;
  std::function<void(Graph&)> spoil;
  const char* says;
};

TEST(NrbfWriter, RefusesGraphsItCannotWrite) {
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
    EXPECT_TRUE(written.bytes.empty());
    EXPECT_NE(written.error.find(c.says), std::string::npos) << written.error;
  }
}

}  // namespace
}  // namespace engine::data
