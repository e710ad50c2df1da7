/*
 * Checks the codec that turns described records into messages and back. The general path goes
 * through a Graph (ToGraph with WriteMessage, ReadMessage with FromGraph), while WriteDirect and
 * ReadDirect skip the graph. Much of the code holds the two paths against each other: the direct
 * writer must give the same bytes, and the direct reader may refuse a message but must not read it
 * differently. The rest covers how members are matched, how faults are worded and that a failed
 * read leaves the target record as it was.
 */
#include "engine/data/RecordCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "MessageBytes.h"
#include "SampleRecords.h"

namespace engine::data {
namespace {

using testing_nrbf::Extremes;
using testing_nrbf::FullNest;
using testing_nrbf::Inner;
using testing_nrbf::Nest;
using testing_nrbf::Sample;

TEST(RecordCodec, RoundTripsEveryFieldType) {
  // Sample{} covers zeros and an absent string, Extremes() the limits of the number types and a
  // string that is present but empty.
  for (const Sample& original : {Sample{}, Extremes()}) {
    WriteResult written = Serialize(original, "lib, Version=1.0");
    ASSERT_TRUE(written.Ok()) << written.error;
    Sample back;
    // A start value unlike the default: when Sample{} is read back, i32 passes only if the stored
    // 0 really replaces the 99.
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
  // The indices below follow the field list in Sample's description, counted from 0: i32 is 5,
  // when 11, text 13 and inner 15.
  ASSERT_EQ(root->members.size(), 16u);
  EXPECT_EQ(root->members[5].name, "i32");
  EXPECT_EQ(root->members[5].type, MemberType::Of(PrimitiveType::Int32));
  EXPECT_EQ(root->members[11].type, MemberType::Of(PrimitiveType::DateTime));
  EXPECT_EQ(root->members[13].name, "<text>k__BackingField");
  EXPECT_EQ(root->members[13].type, MemberType::Of(BinaryType::String));
  // A nested record's type carries the library given to ToGraph, since its description holds only
  // the class name.
  EXPECT_EQ(root->members[15].type, (MemberType{BinaryType::Class, PrimitiveType::Null, "Outer+Inner", "lib"}));
}

TEST(RecordCodec, NullStringsReadAsEmptyOrAbsent) {
  Graph g = ToGraph(Sample{}, "lib");
  auto& members = std::get<ClassObject>(g.objects.at(g.rootId)).members;
  // Members 13 and 14 are text and maybe. A plain string has no way to hold null and reads as
  // empty, while the optional one becomes absent. Both targets start as "before", so a reader that
  // merely skipped nulls would fail.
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
  // With the order reversed, reading by position would put values into the wrong fields; only a
  // search by name gives Extremes() back. The extra member at the end has no field and must not
  // count as a fault.
  std::reverse(members.begin(), members.end());
  members.push_back({"added later", MemberType::Of(PrimitiveType::Int32), 5});
  Sample s;
  ASSERT_EQ(FromGraph(g, s), "");
  EXPECT_EQ(s, Extremes());
}

// One way to make a graph unfit for Sample. The graph is passed beside the root's members because
// some cases add an object to it or change one other than the root.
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
         // Follows the reference in inner to the nested object and spoils its first member. The
         // expected error names the path from the outside in: inner of Sample, then a of
         // Outer+Inner.
         std::get<ClassObject>(g.objects.at(std::get<ObjectRef>(m[15].value).id)).members[0].value = true;
       }, "member inner of Sample: member a of Outer+Inner: holds a Boolean"},
  };
  for (const Mismatch& c : cases) {
    SCOPED_TRACE(c.name);
    Graph g = ToGraph(Extremes(), "lib");
    c.spoil(g, std::get<ClassObject>(g.objects.at(g.rootId)).members);
    Sample target;
    // The 7 tells an untouched target from one that was reset to defaults as well as from one that
    // was partly filled.
    target.i32 = 7;
    std::string error = FromGraph(g, target);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(target, [] { Sample s; s.i32 = 7; return s; }());
  }
}

TEST(RecordCodec, MalformedBytesReportTheirPlace) {
  std::string bytes = Serialize(Extremes(), "lib").bytes;
  // Half a message ends in the middle of its records, so the reader fails on the bytes before any
  // member is matched.
  bytes.resize(bytes.size() / 2);
  Sample s;
  std::string error = Deserialize(bytes, s);
  // rfind with position 0 looks only at the start of the string, so the error has to begin with
  // "byte ".
  EXPECT_EQ(error.rfind("byte ", 0), 0u) << error;
  EXPECT_EQ(s, Sample{});
}

// The direct writer gives the general writer's bytes for every field type and nesting.
template <class T>
void ExpectSameBytes(const T& record, const std::string& library) {
  // An empty optional means the direct writer declined the record, which counts as a failure here.
  // The general side is asserted first, so that bytes are compared only when both exist.
  std::optional<std::string> direct = WriteDirect(record, library);
  WriteResult general = WriteMessage(ToGraph(record, library));
  ASSERT_TRUE(general.Ok()) << general.error;
  ASSERT_TRUE(direct.has_value());
  EXPECT_EQ(*direct, general.bytes);
}

TEST(RecordCodec, TheDirectWriterLaysOutWhatTheGeneralOneDoes) {
  ExpectSameBytes(Sample{}, "lib");
  ExpectSameBytes(Extremes(), "lib, Version=1.0");
  Sample longStrings;  // length prefixes of two and three bytes
  // A length prefix holds 7 bits per byte: up to 127 takes one byte and up to 16383 two. So 200
  // takes two and 20000 three, and the library name of 300 characters takes two as well.
  longStrings.text = std::string(200, 'x');
  longStrings.maybe = std::string(20000, 'y');
  ExpectSameBytes(longStrings, std::string(300, 'L'));
  // The nested cases test numbering and the reuse of a class layout, as Inner occurs three times
  // in a Nest.
  ExpectSameBytes(Nest{}, "lib");
  ExpectSameBytes(FullNest(), "lib");
  ExpectSameBytes(testing_nrbf::Player{5000, true, true, false, "Player3071", 0}, testing_nrbf::kFixtureLibrary);
  ExpectSameBytes(testing_nrbf::Player{-1, false, false, true, std::nullopt, 7}, "x");
}

TEST(RecordCodec, ValuesTheWriterRefusesGetTheGeneralWritersError) {
  Sample early;
  // One tick below zero, the lower end of the range; the case after it keeps the ticks valid and
  // spoils only the kind.
  early.when.ticks = -1;
  Sample unknownKind;
  unknownKind.when.kind = static_cast<DateTimeKind>(3);
  const std::vector<std::pair<WriteResult, std::string>> cases = {
      {Serialize(early, "lib"), "member when of Sample: a DateTime outside"},
      {Serialize(unknownKind, "lib"), "member when of Sample: a DateTime outside"},
      {Serialize(Sample{}, ""), "class Sample: a system class has no library"},
  };
  for (const auto& [written, says] : cases) {
    EXPECT_FALSE(written.Ok());
    EXPECT_TRUE(written.bytes.empty());
    EXPECT_NE(written.error.find(says), std::string::npos) << written.error;
  }
}

// The direct reader accepts a message only where the general reader reads it to the same record
// (compared as written, so that a float's bits count).
template <class T>
void ExpectDirectReadAgreesOnEveryDamage(const std::string& bytes) {
  // Returns false when the direct reader refuses, which is no failure for damaged input. When it
  // accepts, the general reader must succeed too and give the same record.
  auto agree = [](const std::string& message) {
    T direct{};
    if (!ReadDirect(message, direct)) return false;
    ReadResult read = ReadMessage(message);
    EXPECT_TRUE(read.Ok()) << read.Describe();
    T general{};
    EXPECT_EQ(FromGraph(read.graph, general), "");
    // Comparing with == would call a NaN different from itself and -0.0 equal to 0.0; the written
    // bytes have neither problem.
    EXPECT_EQ(WriteMessage(ToGraph(direct, "lib")).bytes, WriteMessage(ToGraph(general, "lib")).bytes);
    return true;
  };
  // The undamaged message must be accepted. Without this, a direct reader that refused everything
  // would pass the loops below.
  ASSERT_TRUE(agree(bytes));
  // Every proper prefix, from the empty message to one byte short of the whole.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    SCOPED_TRACE("cut at byte " + std::to_string(n));
    agree(bytes.substr(0, n));
  }
  for (std::size_t i = 0; i < bytes.size(); ++i)
    for (int delta : {1, 2, 0x7f, 0x80, 0xff}) {
      SCOPED_TRACE("byte " + std::to_string(i) + " plus " + std::to_string(delta));
      std::string damaged = bytes;
      // The sum wraps at 256, so adding 0xff lowers a byte by one and 0x80 flips its top bit; a 9
      // becomes 8 or 0x89. With the cuts this makes six messages per byte, so a long fixture costs
      // much more time than a short one.
      damaged[i] = static_cast<char>(damaged[i] + delta);
      agree(damaged);
    }
}

TEST(RecordCodec, TheDirectReaderTakesNoMessageTheGeneralOneReadsOtherwise) {
  ExpectDirectReadAgreesOnEveryDamage<Sample>(Serialize(Extremes(), "lib").bytes);
  ExpectDirectReadAgreesOnEveryDamage<Nest>(Serialize(FullNest(), "lib").bytes);
  ExpectDirectReadAgreesOnEveryDamage<testing_nrbf::Player>(testing_nrbf::ReadFixture("PlayerData.dat"));
  ExpectDirectReadAgreesOnEveryDamage<testing_nrbf::Player>(testing_nrbf::ReadFixture("PlayerData-nullname.dat"));
}

TEST(RecordCodec, OtherLayoutsAreReadTheGeneralWay) {
  // Valid, but with the members in an order other than the description's.
  auto reversed = [] {
    Graph g = ToGraph(Extremes(), "lib");
    auto& members = std::get<ClassObject>(g.objects.at(g.rootId)).members;
    std::reverse(members.begin(), members.end());
    return WriteMessage(g).bytes;
  };
  // Both string members point to one object, so the second is written as a reference and not
  // inline.
  auto sharedString = [] {
    Graph g = ToGraph(Extremes(), "lib");
    auto& members = std::get<ClassObject>(g.objects.at(g.rootId)).members;
    members[14].value = members[13].value;
    return WriteMessage(g).bytes;
  };
  Sample shared = Extremes();
  shared.maybe = shared.text;
  const std::vector<std::pair<std::string, Sample>> cases = {{reversed(), Extremes()}, {sharedString(), shared}};
  for (const auto& [bytes, expected] : cases) {
    Sample direct;
    // Refusal by the direct reader is part of the check: Deserialize then has to get the record by
    // the general path, and the caller sees no error.
    EXPECT_FALSE(ReadDirect(bytes, direct));
    Sample back;
    ASSERT_EQ(Deserialize(bytes, back), "");
    EXPECT_EQ(back, expected);
  }
}

// FullNest() gives its three Inner records different values, so mixing up two of them would show.
TEST(RecordCodec, NestedRecordsRoundTrip) {
  Nest back;
  ASSERT_EQ(Deserialize(Serialize(FullNest(), "lib").bytes, back), "");
  EXPECT_EQ(back, FullNest());
}

}  // namespace
}  // namespace engine::data
