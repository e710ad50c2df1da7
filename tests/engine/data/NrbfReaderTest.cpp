/*
 * Holds ReadMessage to both of its outcomes: sound messages must decode to the listed values, and
 * broken ones must fail with the right text at the right byte. Input comes from fixture files or
 * is built with Bytes, whose size part way through the building gives the offset an error must
 * name. Members and elements hold references as ids, so the tests look the objects up in the
 * returned graph. The last test alters the fixtures and asks only for a success or an error placed
 * within the input.
 */
#include "engine/data/NrbfReader.h"

#include <gtest/gtest.h>

#include <functional>

#include "MessageBytes.h"

namespace engine::data {
namespace {
using testing_nrbf::Bytes;
using testing_nrbf::kFixtureLibrary;
using testing_nrbf::ReadFixture;

// The value a member holds, strings looked up.
struct Expected {
  std::string name;
  MemberType type;
  // A std::string here means that the member must hold a reference to a string object with that
  // text. A Value is compared as it stands, which is how a null string is expected: Value{Null{}},
  // not an empty text.
  std::variant<Value, std::string> value;
};

// A failed ASSERT returns from this helper only, so the caller still goes on to its next file; the
// trace names the file that failed.
void ExpectRoot(const std::string& file, const std::string& className, const std::vector<Expected>& members) {
  SCOPED_TRACE(file);
  const std::string bytes = ReadFixture(file);
  ASSERT_FALSE(bytes.empty());
  ReadResult r = ReadMessage(bytes);
  ASSERT_TRUE(r.Ok()) << r.Describe();
  // The length counts the bytes up to and including the message end, and a fixture holds nothing
  // after it.
  EXPECT_EQ(r.length, bytes.size());
  const ClassObject* root = r.graph.RootClass();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, className);
  EXPECT_EQ(root->library, kFixtureLibrary);
  // Must stop here on a mismatch, since the loop indexes both lists by the same i.
  ASSERT_EQ(root->members.size(), members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Member& m = root->members[i];
    EXPECT_EQ(m.name, members[i].name);
    EXPECT_EQ(m.type, members[i].type) << m.name;
    if (const auto* text = std::get_if<std::string>(&members[i].value)) {
      // get_if gives null for a member that holds something other than a reference, so a null
      // string where text is expected fails on the next line instead of throwing.
      const auto* ref = std::get_if<ObjectRef>(&m.value);
      ASSERT_NE(ref, nullptr) << m.name;
      const std::string* s = r.graph.FindString(ref->id);
      ASSERT_NE(s, nullptr) << m.name;
      EXPECT_EQ(*s, *text);
    } else {
      EXPECT_EQ(m.value, std::get<Value>(members[i].value)) << m.name;
    }
  }
}

const MemberType kInt32 = MemberType::Of(PrimitiveType::Int32);
const MemberType kBool = MemberType::Of(PrimitiveType::Boolean);
const MemberType kString = MemberType::Of(BinaryType::String);

TEST(NrbfReader, FixturesHoldTheirListedValues) {
  ExpectRoot("PlayerData.dat", "PlayerData",
             {{"<coins>k__BackingField", kInt32, Value{5000}},
              {"<isBGMOn>k__BackingField", kBool, Value{true}},
              {"<isSFXOn>k__BackingField", kBool, Value{true}},
              {"<isLoggedInToFB>k__BackingField", kBool, Value{false}},
              {"<playerName>k__BackingField", kString, std::string("Player3071")},
              {"<gold>k__BackingField", kInt32, Value{0}}});
  // A null string leaves its member type as String; only the value becomes Null.
  ExpectRoot("PlayerData-nullname.dat", "PlayerData",
             {{"<coins>k__BackingField", kInt32, Value{123}},
              {"<isBGMOn>k__BackingField", kBool, Value{false}},
              {"<isSFXOn>k__BackingField", kBool, Value{true}},
              {"<isLoggedInToFB>k__BackingField", kBool, Value{false}},
              {"<playerName>k__BackingField", kString, Value{Null{}}},
              {"<gold>k__BackingField", kInt32, Value{7}}});
  // The plus sign is how .NET writes a nested class: SaveMarketData inside MarketData.
  ExpectRoot("BronzeMarket.dat", "MarketData+SaveMarketData",
             {{"sID", kInt32, Value{0}},
              {"sCurrentMoney", kInt32, Value{12500}},
              {"sMoney", kInt32, Value{12500}},
              {"sTimeDuration", kInt32, Value{60}},
              {"sIsLocked", kBool, Value{false}}});
  ExpectRoot("DailyRewardTime.dat", "SaveDaily",
             {{"time", MemberType::Of(PrimitiveType::DateTime),
               Value{DateTime::FromCivil(2026, 12, 23, 10, 30, 0, DateTimeKind::Local)}},
              {"days", kInt32, Value{1}},
              {"claimedDays", kInt32, Value{1}},
              {"hasPendingDaliyReward", kBool, Value{false}},
              {"adjustedTime", kInt32, Value{-3600}}});
  ExpectRoot("StoreData.dat", "SaveItem", {{"indexes", kString, std::string("3,12,")}});
}

TEST(NrbfReader, IgnoresWhatFollowsTheMessageEnd) {
  std::string bytes = ReadFixture("StoreData.dat");
  const std::size_t size = bytes.size();
  // The tail ends in 5 and 1, which could open another class record, so a reader that went on past
  // the message end would trip over it or report a larger length.
  bytes += "old bytes of a longer record\x05\x01";
  ReadResult r = ReadMessage(bytes);
  ASSERT_TRUE(r.Ok()) << r.Describe();
  EXPECT_EQ(r.length, size);
  EXPECT_EQ(*r.graph.FindString(std::get<ObjectRef>(r.graph.RootClass()->members[0].value).id), "3,12,");
}

// One class of every primitive, written by hand as the serialiser lays it out.
TEST(NrbfReader, ReadsEveryPrimitiveType) {
  // Each entry pairs a type with the code that writes its value. The order must match the expected
  // list below, which is compared by index. Signed values are given by their bits: 0x80 is SByte
  // -128 and 0x8000 is Int16 -32768. A Decimal is text, so -12.50 keeps its last zero. A DateTime
  // carries its kind in the top two bits, here 1 for UTC, and its ticks in the other 62.
  const std::vector<std::pair<PrimitiveType, std::function<void(Bytes&)>>> fields = {
      {PrimitiveType::Boolean, [](Bytes& b) { b.U8(1); }},
      {PrimitiveType::Byte, [](Bytes& b) { b.U8(200); }},
      {PrimitiveType::SByte, [](Bytes& b) { b.U8(0x80); }},
      {PrimitiveType::Char, [](Bytes& b) { b.Raw("\xC3\xA9"); }},
      {PrimitiveType::Decimal, [](Bytes& b) { b.Str("-12.50"); }},
      {PrimitiveType::Double, [](Bytes& b) { b.Le(0x400C000000000000ull, 8); }},  // 3.5
      {PrimitiveType::Int16, [](Bytes& b) { b.Le(0x8000, 2); }},
      {PrimitiveType::Int32, [](Bytes& b) { b.I32(-7); }},
      {PrimitiveType::Int64, [](Bytes& b) { b.I64(-1234567890123LL); }},
      {PrimitiveType::Single, [](Bytes& b) { b.Le(0x3FC00000u, 4); }},  // 1.5f
      {PrimitiveType::TimeSpan, [](Bytes& b) { b.I64(36'000'000'000LL); }},
      {PrimitiveType::DateTime, [](Bytes& b) { b.Le((1ull << 62) | 630822816000000000ull, 8); }},
      {PrimitiveType::UInt16, [](Bytes& b) { b.Le(65535, 2); }},
      {PrimitiveType::UInt32, [](Bytes& b) { b.Le(4000000000u, 4); }},
      {PrimitiveType::UInt64, [](Bytes& b) { b.Le(18000000000000000000ull, 8); }},
  };
  Bytes b;
  b.Header().Library(2, "lib").U8(5).I32(1).Str("All").I32(static_cast<std::int32_t>(fields.size()));
  // A typed class record is laid out in columns, not member by member: all names, then a binary
  // type byte for each member, then the extra type information, then the library id, then the
  // values. The separate loops follow that order and cannot be merged.
  for (std::size_t i = 0; i < fields.size(); ++i) b.Str("m" + std::to_string(i));
  for (std::size_t i = 0; i < fields.size(); ++i) b.U8(0);
  // Binary type 0 says primitive, and this second byte says which one.
  for (const auto& f : fields) b.U8(static_cast<int>(f.first));
  b.I32(2);
  // The values follow with no record type byte before them, since their types are already known.
  for (const auto& f : fields) f.second(b);
  b.End();
  ReadResult r = ReadMessage(b);
  ASSERT_TRUE(r.Ok()) << r.Describe();
  const std::vector<Value> expected = {
      true, std::uint8_t{200}, std::int8_t{-128}, Char{"\xC3\xA9"}, Decimal{"-12.50"}, 3.5, std::int16_t{-32768},
      std::int32_t{-7}, std::int64_t{-1234567890123LL}, 1.5f, TimeSpan{36'000'000'000LL},
      DateTime{630822816000000000LL, DateTimeKind::Utc}, std::uint16_t{65535}, std::uint32_t{4000000000u},
      std::uint64_t{18000000000000000000ull}};
  const ClassObject* root = r.graph.RootClass();
  ASSERT_EQ(root->members.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(root->members[i].value, expected[i]) << Name(fields[i].first);
    // The type is worked out from the alternative the Value holds, so this fails if a number is
    // right but was stored in the wrong width or sign.
    EXPECT_EQ(PrimitiveOf(root->members[i].value), fields[i].first);
  }
}

// Class records without types, reused metadata, forward and backward references, a library
// record between records, null runs and the single arrays, as the serialiser writes a graph.
TEST(NrbfReader, ReadsAGraphOfEveryRecordKind) {
  Bytes b;
  // The root id is 1, and library 2 must come before the class records that name it, because a
  // library id may only refer to an earlier library.
  b.Header(1).Library(2, "lib");
  // Root: ClassWithMembersAndTypes "Root" with an object member (forward ref), two Node members,
  // a string member and the three array kinds.
  b.U8(5).I32(1).Str("Root").I32(7).Str("any").Str("first").Str("second").Str("name").Str("ints").Str("names").Str("objs");
  // Binary types in member order: Object, Class twice, String, then arrays of primitives, strings
  // and objects.
  b.U8(2).U8(4).U8(4).U8(1).U8(7).U8(6).U8(5);
  // Only some types carry extra information: a class name and library id for each Node member, and
  // the primitive type 8, Int32, for ints. Object, String, StringArray and ObjectArray add
  // nothing. The last number is the library of Root itself.
  b.Str("Node").I32(2).Str("Node").I32(2).U8(8).I32(2);
  b.U8(9).I32(10);                                // any: forward reference to object 10
  b.U8(5).I32(-3).Str("Node").I32(1).Str("v").U8(0).U8(8).I32(2).I32(41);  // first: inline, negative id
  b.U8(1).I32(4).I32(-3).I32(42);                 // second: ClassWithId reusing first's metadata
  // The string stands inline as the member's value and takes id 5, which the names array refers
  // back to later.
  b.String(5, "shared");                          // name
  b.U8(9).I32(6).U8(9).I32(7).U8(9).I32(8);        // ints, names, objs: forward references
  b.U8(15).I32(6).I32(3).U8(8).I32(1).I32(2).I32(3);                  // ArraySinglePrimitive
  // Three elements: a reference to string 5, a null, and string 9 given inline.
  b.U8(17).I32(7).I32(3).U8(9).I32(5).U8(10).String(9, "other");      // ArraySingleString: backward ref
  // Loose, further down, is of this library.
  b.Library(3, "other lib");                                           // a library between records
  // The length of 6 is met by 1 boxed Int32, 4 nulls from a single record and 1 reference to the
  // root, which closes a cycle.
  b.U8(16).I32(8).I32(6).U8(8).U8(8).I32(5).U8(13).U8(4).U8(9).I32(1);  // ArraySingleObject: boxed, 4 nulls, cycle
  // Object 10: untyped ClassWithMembers of library 3, values as records.
  b.U8(3).I32(10).Str("Loose").I32(2).Str("n").Str("s").I32(3).U8(8).U8(9).I64(99).U8(10);
  b.End();
  ReadResult r = ReadMessage(b);
  ASSERT_TRUE(r.Ok()) << r.Describe();
  const Graph& g = r.graph;
  const ClassObject* root = g.RootClass();
  ASSERT_NE(root, nullptr);
  // The library appears by its name, not by the id 2 it had in the message.
  EXPECT_EQ(root->members[1].type, (MemberType{BinaryType::Class, PrimitiveType::Null, "Node", "lib"}));

  const ClassObject* loose = g.FindClass(std::get<ObjectRef>(root->members[0].value).id);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->library, "other lib");
  // A class record without types says nothing about its members, so they read as Object and each
  // value brings its own record, here a boxed Int64.
  EXPECT_EQ(loose->members[0].type.binary, BinaryType::Object);
  EXPECT_EQ(loose->members[0].value, Value{std::int64_t{99}});
  EXPECT_EQ(loose->members[1].value, Value{Null{}});

  // Looked up through the member, so the negative id -3 must survive both as a reference and as
  // the key of an object.
  const ClassObject* first = g.FindClass(std::get<ObjectRef>(root->members[1].value).id);
  const ClassObject* second = g.FindClass(std::get<ObjectRef>(root->members[2].value).id);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->members[0].value, Value{41});
  // The record of second holds only its id, the metadata id -3 and the value 42. The class name,
  // the member name and the member type all come from first.
  EXPECT_EQ(second->name, "Node");
  EXPECT_EQ(second->members[0].name, "v");
  EXPECT_EQ(second->members[0].value, Value{42});

  const ArrayObject* ints = g.FindArray(6);
  ASSERT_NE(ints, nullptr);
  EXPECT_EQ(ints->elements, (std::vector<Value>{1, 2, 3}));
  const ArrayObject* names = g.FindArray(7);
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->elements.size(), 3u);
  // The element keeps the id; the text of string 5 is not copied into the array.
  EXPECT_EQ(names->elements[0], Value{ObjectRef{5}});
  EXPECT_EQ(names->elements[1], Value{Null{}});
  EXPECT_EQ(*g.FindString(std::get<ObjectRef>(names->elements[2]).id), "other");
  const ArrayObject* objs = g.FindArray(8);
  ASSERT_NE(objs, nullptr);
  // The run of 4 nulls is spread out to one element each, so positions in the list are array
  // indexes.
  EXPECT_EQ(objs->elements, (std::vector<Value>{5, Null{}, Null{}, Null{}, Null{}, ObjectRef{1}}));
}

TEST(NrbfReader, ReadsBinaryArraysOfEveryRank) {
  Bytes b;
  b.Header(1).Library(2, "lib");
  // The members are typed by their array class names: type 3 is a system class and needs only a
  // name, type 4 is a class and also gives library 2. The last number is the library of Holder.
  b.U8(5).I32(1).Str("Holder").I32(2).Str("grid").Str("items").U8(3).U8(4).Str("System.Int32[,]").Str("Item[]").I32(2).I32(2);
  b.U8(9).I32(3).U8(9).I32(4);
  // In order: array record, id 3, shape 5, rank 2, lengths 2 and 3, lower bounds 1 and -1, then
  // the element type Int32. The indexes thus run from 1 to 2 and from -1 to 1, and 2 times 3 gives
  // the 6 elements written next.
  b.U8(7).I32(3).U8(5).I32(2).I32(2).I32(3).I32(1).I32(-1).U8(0).U8(8);  // rectangular with offsets, Int32
  for (int i = 0; i < 6; ++i) b.I32(i * 10);
  // Shape 0 has no offsets, so the element type follows the length 3 directly, with no lower
  // bounds between them.
  b.U8(7).I32(4).U8(0).I32(1).I32(3).U8(4).Str("Item").I32(2);  // single, of class Item
  // The Item has no members, so its record ends with the library id. It fills element 0, and the
  // run of two nulls fills 1 and 2.
  b.U8(5).I32(5).Str("Item").I32(0).I32(2).U8(13).U8(2);  // an Item, then two nulls
  b.End();
  ReadResult r = ReadMessage(b);
  ASSERT_TRUE(r.Ok()) << r.Describe();
  const ArrayObject* grid = r.graph.FindArray(3);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->shape, BinaryArrayType::RectangularOffset);
  EXPECT_EQ(grid->lengths, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(grid->lowerBounds, (std::vector<std::int32_t>{1, -1}));
  // Elements are kept in the order they were written, whatever the lower bounds, so these do not
  // shift the positions in the list.
  EXPECT_EQ(grid->elements, (std::vector<Value>{0, 10, 20, 30, 40, 50}));
  const ArrayObject* items = r.graph.FindArray(4);
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->elementType, (MemberType{BinaryType::Class, PrimitiveType::Null, "Item", "lib"}));
  ASSERT_EQ(items->elements.size(), 3u);
  EXPECT_NE(r.graph.FindClass(std::get<ObjectRef>(items->elements[0]).id), nullptr);
  EXPECT_EQ(items->elements[2], Value{Null{}});
}

// A message that opens a one-member class "C" of library 2 whose member has the given type
// bytes; the caller appends the value and the rest.
Bytes OneMember(std::string_view typeBytes) {
  // The message stops just before the value of m, so Size() on the result is the offset of
  // whatever the caller appends first. Type bytes that contain a zero must come as a std::string
  // with an explicit length, because a plain literal would be cut at the zero.
  Bytes b;
  b.Header().Library(2, "lib").U8(5).I32(1).Str("C").I32(1).Str("m").Raw(typeBytes).I32(2);
  return b;
}

// One broken message: build returns its bytes and sets the offset of the fault, and says is a part
// of the error text, not the whole of it.
struct Malformed {
  const char* name;
  std::function<Bytes(std::size_t& at)> build;  // sets `at` to the byte the error must name
  const char* says;
};

TEST(NrbfReader, RefusesMalformedMessagesSayingWhatAndWhere) {
  // Most offsets are taken from b.Size() just before the faulty bytes are added; a further 1 steps
  // over a record type byte or a one-byte length prefix. For primitive type 0 the offset is Size()
  // - 5, since the type byte stands before the 4-byte library id. A reference may point forward,
  // so one to object 77 can only be refused once the message has ended, yet the error must name
  // the reference and not the end.
  const std::vector<Malformed> cases = {
      {"empty", [](std::size_t& at) { at = 0; return Bytes(); }, "stream header needs 1 bytes"},
      {"no header", [](std::size_t& at) { at = 0; return Bytes().U8(5); }, "starts with a SerializedStreamHeader"},
      {"version 2.0", [](std::size_t& at) { at = 9; return Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End(); }, "version 2.0"},
      {"root id 0", [](std::size_t& at) { at = 1; return Bytes().Header(0).End(); }, "root id 0"},
      {"unknown record", [](std::size_t& at) { Bytes b; b.Header(); at = b.Size(); return b.U8(42); }, "unknown record type 42"},
      {"null at top level", [](std::size_t& at) { Bytes b; b.Header(); at = b.Size(); return b.U8(10).End(); }, "cannot stand at the top level"},
      {"no message end", [](std::size_t& at) { Bytes b; b.Header().String(1, "x"); at = b.Size(); return b; }, "record type needs 1 bytes"},
      {"root never defined", [](std::size_t& at) { at = 1; return Bytes().Header(4).String(1, "x").End(); }, "root object 4"},
      {"string longer than the input",
       [](std::size_t& at) { Bytes b; b.Header().U8(6).I32(1); at = b.Size() + 1; return b.U8(50).Raw("short"); }, "needs 50 bytes, 5 remain"},
      {"length prefix of six bytes",
       [](std::size_t& at) { Bytes b; b.Header().U8(6).I32(1); at = b.Size(); return b.Raw("\xff\xff\xff\xff\xff\x01"); }, "length prefix exceeds"},
      {"object id 0", [](std::size_t& at) { Bytes b; b.Header(); at = b.Size() + 1; return b.String(0, "x").End(); }, "object id 0"},
      {"duplicate id",
       [](std::size_t& at) { Bytes b; b.Header().String(1, "x"); at = b.Size() + 1; return b.String(1, "y").End(); }, "defined twice (first at byte 17)"},
      {"negative member count",
       [](std::size_t& at) { Bytes b; b.Header().Library(2, "l").U8(5).I32(1).Str("C"); at = b.Size(); return b.I32(-1); }, "member count -1 is negative"},
      {"member count beyond the input",
       [](std::size_t& at) { Bytes b; b.Header().Library(2, "l").U8(5).I32(1).Str("C"); at = b.Size(); return b.I32(1000000).Str("a"); }, "exceeds the"},
      {"undefined binary type",
       [](std::size_t& at) { Bytes b; b.Header().Library(2, "l").U8(5).I32(1).Str("C").I32(1).Str("m"); at = b.Size(); return b.U8(9); }, "binary type 9"},
      {"primitive type 0",
       [](std::size_t& at) { Bytes b = OneMember(std::string("\0\0", 2)); at = b.Size() - 5; return b.I32(0).End(); }, "primitive type 0 is not"},
      {"primitive type 4",
       [](std::size_t& at) { Bytes b; b.Header().Library(2, "l").U8(5).I32(1).Str("C").I32(1).Str("m").U8(0); at = b.Size(); return b.U8(4).I32(2).I32(0).End(); }, "primitive type 4"},
      {"empty library name",
       [](std::size_t& at) { Bytes b; b.Header(); at = b.Size() + 1; return b.Library(2, "").End(); }, "library 2 has an empty name"},
      {"class without a name",
       [](std::size_t& at) { Bytes b; b.Header().Library(2, "l").U8(5).I32(1); at = b.Size(); return b.Str("").I32(0).I32(2).End(); }, "class record with an empty name"},
      {"library never defined",
       [](std::size_t& at) { Bytes b; b.Header().U8(5).I32(1).Str("C").I32(0); at = b.Size(); return b.I32(7).End(); }, "library id 7 names no earlier library"},
      {"Boolean of 2", [](std::size_t& at) { Bytes b = OneMember(std::string("\0\1", 2)); at = b.Size(); return b.U8(2).End(); }, "Boolean byte 2"},
      {"DateTime kind 3",
       [](std::size_t& at) { Bytes b = OneMember(std::string("\0\x0d", 2)); at = b.Size(); return b.Le(3ull << 62, 8).End(); }, "DateTime kind 3"},
      {"DateTime past 9999",
       [](std::size_t& at) { Bytes b = OneMember(std::string("\0\x0d", 2)); at = b.Size(); return b.I64(3155378976000000000LL).End(); }, "past the year 9999"},
      {"Decimal that is no number",
       [](std::size_t& at) { Bytes b = OneMember(std::string("\0\x05", 2)); at = b.Size(); return b.Str("1e5").End(); }, "is not a decimal number"},
      {"Char of a 4-byte sequence",
       [](std::size_t& at) { Bytes b = OneMember(std::string("\0\x03", 2)); at = b.Size(); return b.Raw("\xF0\x9F\x98\x80").End(); }, "does not start a UTF-8 character"},
      {"class record for a string member",
       [](std::size_t& at) { Bytes b = OneMember("\1"); at = b.Size(); return b.U8(1).I32(3).I32(1).End(); }, "cannot stand for a value of type String"},
      {"boxed primitive for a string member",
       [](std::size_t& at) { Bytes b = OneMember("\1"); at = b.Size(); return b.U8(8).U8(8).I32(1).End(); }, "MemberPrimitiveTyped record cannot stand"},
      {"message end inside a member", [](std::size_t& at) { Bytes b = OneMember("\1"); at = b.Size(); return b.End(); }, "the message ends here"},
      {"reference to nothing", [](std::size_t& at) { Bytes b = OneMember("\1"); at = b.Size(); return b.U8(9).I32(77).End(); }, "reference to object 77, which the message never defines"},
      {"reference of the wrong kind",
       [](std::size_t& at) { Bytes b = OneMember("\1"); at = b.Size(); return b.U8(9).I32(1).End(); }, "cannot stand for a String"},
      {"metadata id of nothing",
       [](std::size_t& at) { Bytes b = OneMember("\2"); b.U8(1).I32(3); at = b.Size(); return b.I32(55).End(); }, "metadata id 55"},
      {"null count 0", [](std::size_t& at) { Bytes b = OneMember("\1"); at = b.Size(); return b.U8(13).U8(0).End(); }, "count 0"},
      {"nulls overrunning the members",
       [](std::size_t& at) { Bytes b = OneMember("\1"); at = b.Size(); return b.U8(13).U8(2).End(); }, "2 nulls overrun the 1 values left"},
      {"negative array length",
       [](std::size_t& at) { Bytes b; b.Header().U8(15).I32(1); at = b.Size(); return b.I32(-2).U8(8).End(); }, "array length -2 is negative"},
      {"primitive array longer than the input",
       [](std::size_t& at) { Bytes b; b.Header().U8(15).I32(1).I32(1 << 30).U8(9); at = b.Size(); return b.I32(0).End(); }, "needs 8589934592 bytes"},
      {"array rank 0",
       [](std::size_t& at) { Bytes b; b.Header().U8(7).I32(1).U8(0); at = b.Size(); return b.I32(0).End(); }, "array rank 0"},
      {"array shape 9", [](std::size_t& at) { Bytes b; b.Header().U8(7).I32(1); at = b.Size(); return b.U8(9).End(); }, "array shape 9"},
      {"array of more than 2^31 elements",
       [](std::size_t& at) { Bytes b; b.Header().U8(7).I32(1).U8(2).I32(2).I32(1 << 16); at = b.Size(); return b.I32(1 << 16).End(); }, "more than 2^31 - 1"},
      {"more nulls than the input justifies",
       [](std::size_t& at) { Bytes b; b.Header().U8(16).I32(1).I32(2000000000); at = b.Size(); return b.U8(14).I32(2000000000).End(); }, "more nulls (2000000000)"},
      {"element of an object array missing",
       [](std::size_t& at) { Bytes b; b.Header().U8(17).I32(1).I32(1000); b.String(2, "a"); at = b.Size(); return b; }, "element 1 of array 1: record type needs 1 bytes"},
      {"second header", [](std::size_t& at) { Bytes b = OneMember("\2"); at = b.Size(); return b.Header().End(); }, "a second stream header"},
  };
  for (const Malformed& c : cases) {
    SCOPED_TRACE(c.name);
    // Set by build, so the builder has to run before the offset is compared.
    std::size_t at = 0;
    Bytes bytes = c.build(at);
    ReadResult r = ReadMessage(bytes);
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.errorOffset, at) << r.Describe();
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.Describe();
    // A failed read must not hand out the objects it had read before the fault.
    EXPECT_TRUE(r.graph.objects.empty());
  }
}

TEST(NrbfReader, ErrorsInsideMembersNameTheirPlace) {
  Bytes b = OneMember(std::string("\0\1", 2));
  // U8 and End change b itself, so the size used below already counts both bytes: the end is the
  // last one and the Boolean the one before it, at Size() - 2.
  ReadResult r = ReadMessage(b.U8(7).End());
  ASSERT_FALSE(r.Ok());
  EXPECT_EQ(r.Describe(), "byte " + std::to_string(b.Size() - 2) + ": member m of C: Boolean byte 7 is neither 0 nor 1");
}

TEST(NrbfReader, StopsRecordsNestedTooDeep) {
  Bytes b;
  b.Header().Library(2, "lib");
  // The number of levels follows kMaxNesting, while the text expected below spells the limit out
  // as 64.
  const int levels = kMaxNesting + 2;
  // The member n is of type Object, so the next class record can stand inline as its value and
  // each turn goes one level deeper. No record is closed until the null after the loop.
  for (int i = 0; i < levels; ++i) b.U8(5).I32(i + 1).Str("N").I32(1).Str("n").U8(2).I32(2);
  ReadResult r = ReadMessage(b.U8(10).End());
  ASSERT_FALSE(r.Ok());
  EXPECT_NE(r.error.find("nest deeper than 64"), std::string::npos) << r.Describe();
}

// Every cut of a real file, and every byte of it replaced, either reads or fails with a place
// inside the input: never a crash, a hang or a read past the end (the sanitizer build checks).
TEST(NrbfReader, SurvivesEveryTruncationAndByteChangeOfTheFixtures) {
  for (const char* file : {"PlayerData.dat", "PlayerData-nullname.dat", "BronzeMarket.dat", "DailyRewardTime.dat", "StoreData.dat"}) {
    SCOPED_TRACE(file);
    const std::string bytes = ReadFixture(file);
    // n stays below the full size, so each cut lacks at least the message end byte and has to
    // fail. An offset equal to n is allowed: it means that the input ran out.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      ReadResult r = ReadMessage(std::string_view(bytes).substr(0, n));
      ASSERT_FALSE(r.Ok()) << "cut at " << n;
      EXPECT_LE(r.errorOffset, n);
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // Values at the edges of a byte: 0x7f is the largest length prefix of one byte, 0x80 sets
      // the bit that says another byte follows, and 0xff has all bits set.
      for (int v : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
        // Copied afresh each time, so exactly one position differs from the fixture.
        std::string changed = bytes;
        changed[i] = static_cast<char>(v);
        ReadResult r = ReadMessage(changed);
        // Success is allowed, because some changes still leave a well-formed message, such as
        // another value in a byte of an Int32.
        if (!r.Ok()) {
          EXPECT_LE(r.errorOffset, changed.size());
        }
      }
    }
  }
}

}  // namespace
}  // namespace engine::data
