#include "engine/data/RecordCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace engine::data {
namespace {

struct Inner {
  std::int32_t a = 0;
  std::string s;
  bool operator==(const Inner&) const = default;
  static const RecordDescription<Inner>& Description() {
    static const RecordDescription<Inner> d{"Outer+Inner", {Field("a", &Inner::a), Field("s", &Inner::s)}};
    return d;
  }
};

struct Sample {
  bool b = false;
  std::uint8_t u8 = 0;
  std::int8_t i8 = 0;
  std::int16_t i16 = 0;
  std::uint16_t u16 = 0;
  std::int32_t i32 = 0;
  std::uint32_t u32 = 0;
  std::int64_t i64 = 0;
  std::uint64_t u64 = 0;
  float f = 0;
  double d = 0;
  DateTime when;
  TimeSpan span;
  std::string text;
  std::optional<std::string> maybe;
  Inner inner;
  bool operator==(const Sample&) const = default;
  static const RecordDescription<Sample>& Description() {
    static const RecordDescription<Sample> d{
        "Sample",
        {Field("b", &Sample::b), Field("u8", &Sample::u8), Field("i8", &Sample::i8), Field("i16", &Sample::i16),
         Field("u16", &Sample::u16), Field("i32", &Sample::i32), Field("u32", &Sample::u32), Field("i64", &Sample::i64),
         Field("u64", &Sample::u64), Field("f", &Sample::f), Field("d", &Sample::d), Field("when", &Sample::when),
         Field("span", &Sample::span), Field("<text>k__BackingField", &Sample::text), Field("maybe", &Sample::maybe),
         Field("inner", &Sample::inner)}};
    return d;
  }
};

Sample Extremes() {
  Sample s;
  s.b = true;
  s.u8 = 255;
  s.i8 = -128;
  s.i16 = -32768;
  s.u16 = 65535;
  s.i32 = std::numeric_limits<std::int32_t>::min();
  s.u32 = std::numeric_limits<std::uint32_t>::max();
  s.i64 = std::numeric_limits<std::int64_t>::min();
  s.u64 = std::numeric_limits<std::uint64_t>::max();
  s.f = -0.1f;
  s.d = 1e-310;
  s.when = DateTime::FromCivil(9999, 12, 31, 23, 59, 59, DateTimeKind::Local);
  s.span = TimeSpan{-864000000000LL};
  s.text = std::string("tab\tnul\0end", 11);
  s.maybe = "";
  s.inner = {42, "ünïcödé"};
  return s;
}

TEST(RecordCodec, RoundTripsEveryFieldType) {
  for (const Sample& original : {Sample{}, Extremes()}) {
    WriteResult written = Serialize(original, "lib, Version=1.0");
    ASSERT_TRUE(written.Ok()) << written.error;
    Sample back;
    back.i32 = 99;
    ASSERT_EQ(Deserialize(written.bytes, back), "");
    EXPECT_EQ(back, original);
  }
}

TEST(RecordCodec, DescribesMembersInOrderWithTheirTypes) {
  Graph g = ToGraph(Extremes(), "lib");
  const ClassObject* root = g.RootClass();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "Sample");
  EXPECT_EQ(root->library, "lib");
  ASSERT_EQ(root->members.size(), 16u);
  EXPECT_EQ(root->members[5].name, "i32");
  EXPECT_EQ(root->members[5].type, MemberType::Of(PrimitiveType::Int32));
  EXPECT_EQ(root->members[11].type, MemberType::Of(PrimitiveType::DateTime));
  EXPECT_EQ(root->members[13].name, "<text>k__BackingField");
  EXPECT_EQ(root->members[13].type, MemberType::Of(BinaryType::String));
  EXPECT_EQ(root->members[15].type, (MemberType{BinaryType::Class, PrimitiveType::Null, "Outer+Inner", "lib"}));
}

TEST(RecordCodec, NullStringsReadAsEmptyOrAbsent) {
  Graph g = ToGraph(Sample{}, "lib");
  auto& members = std::get<ClassObject>(g.objects.at(g.rootId)).members;
  members[13].value = Null{};
  members[14].value = Null{};
  Sample s;
  s.text = "before";
  s.maybe = "before";
  ASSERT_EQ(FromGraph(g, s), "");
  EXPECT_EQ(s.text, "");
  EXPECT_FALSE(s.maybe.has_value());
}

TEST(RecordCodec, MatchesMembersByNameAndIgnoresExtraOnes) {
  Graph g = ToGraph(Extremes(), "lib");
  auto& members = std::get<ClassObject>(g.objects.at(g.rootId)).members;
  std::reverse(members.begin(), members.end());
  members.push_back({"added later", MemberType::Of(PrimitiveType::Int32), 5});
  Sample s;
  ASSERT_EQ(FromGraph(g, s), "");
  EXPECT_EQ(s, Extremes());
}

struct Mismatch {
  const char* name;
  std::function<void(Graph&, std::vector<Member>&)> spoil;
  const char* says;
};

TEST(RecordCodec, RefusesRecordsOfAnotherShapeAndKeepsTheTarget) {
  const std::vector<Mismatch> cases = {
      {"another class", [](Graph& g, auto&) { std::get<ClassObject>(g.objects.at(g.rootId)).name = "PlayerData"; },
       "the record is a PlayerData, not a Sample"},
      {"missing member", [](Graph&, auto& m) { m.erase(m.begin() + 5); }, "Sample has no member i32"},
      {"wider integer", [](Graph&, auto& m) { m[5].value = std::int64_t{1}; }, "member i32 of Sample: holds a Int64, not a Int32"},
      {"string for a number", [](Graph& g, auto& m) { m[5].value = g.Add(std::string("1")); }, "holds a String, not a Int32"},
      {"class for a string", [](Graph&, auto& m) { m[13].value = m[15].value; }, "holds a Outer+Inner, not a String"},
      {"null nested record", [](Graph&, auto& m) { m[15].value = Null{}; }, "member inner of Sample: holds null, not a Outer+Inner"},
      {"nested fault", [](Graph& g, auto& m) {
         std::get<ClassObject>(g.objects.at(std::get<ObjectRef>(m[15].value).id)).members[0].value = true;
       }, "member inner of Sample: member a of Outer+Inner: holds a Boolean"},
  };
  for (const Mismatch& c : cases) {
    SCOPED_TRACE(c.name);
    Graph g = ToGraph(Extremes(), "lib");
    c.spoil(g, std::get<ClassObject>(g.objects.at(g.rootId)).members);
    Sample target;
    target.i32 = 7;
    std::string error = FromGraph(g, target);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(target, [] { Sample s; s.i32 = 7; return s; }());
  }
}

TEST(RecordCodec, MalformedBytesReportTheirPlace) {
  std::string bytes = Serialize(Extremes(), "lib").bytes;
  bytes.resize(bytes.size() / 2);
  Sample s;
  std::string error = Deserialize(bytes, s);
  EXPECT_EQ(error.rfind("byte ", 0), 0u) << error;
  EXPECT_EQ(s, Sample{});
}

}  // namespace
}  // namespace engine::data
