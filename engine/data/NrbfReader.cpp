/*
 * Parses a message into a Graph by recursive descent, or reports the first fault with its byte
 * offset. ReadMessage runs a Parser, which takes its bytes through a Cursor: ReadHeader goes
 * first, then ReadRecord runs until the message end and hands objects to ReadClass and ReadArray,
 * whose values lead through ReadSlots back to ReadRecord. Ids, libraries and class metadata are
 * kept on the way because later records name them, while references wait for CheckReferences,
 * since a target may come after its use. Faults travel as thrown Failure objects until ReadMessage
 * turns them into a result.
 */
#include "engine/data/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace engine::data {
namespace {

// Thrown at a fault and caught by reference in ReadSlots, which puts the place of the value before
// the message as the stack unwinds. The offset counts from the start of the input and stays that
// of the innermost fault.
struct Failure {
  std::size_t offset;
  std::string message;
};

std::string Num(std::int64_t n) { return std::to_string(n); }

// Takes the raw byte so that undefined values can be reported too: 5 gives
// "ClassWithMembersAndTypes (5)" and 99 gives "unknown record type 99".
std::string RecordName(std::uint8_t raw) {
  auto type = ToRecordType(raw);
  return type ? std::string(Name(*type)) + " (" + Num(raw) + ")" : "unknown record type " + Num(raw);
}

// Bounds-checked reading position. Reads call Need before they touch data_, which keeps pos_ at or
// below the size, so Remaining cannot wrap. The `what` argument names the item in the fault.
class Cursor {
 public:
  explicit Cursor(std::string_view data) : data_(data) {}
  std::size_t Pos() const { return pos_; }
  std::size_t Remaining() const { return data_.size() - pos_; }

  // Takes 64 bits so that a count multiplied by an element size can be tested whole. It compares
  // with the rest of the input and adds nothing to pos_, so a huge n cannot wrap.
  void Need(std::uint64_t n, std::string_view what) const {
    if (n > Remaining())
      throw Failure{pos_, std::string(what) + " needs " + std::to_string(n) + " bytes, " +
                              Num(static_cast<std::int64_t>(Remaining())) + " remain"};
  }
  std::uint8_t U8(std::string_view what) {
    Need(1, what);
    return static_cast<std::uint8_t>(data_[pos_++]);
  }
  // Assembles little-endian bytes whatever the host's byte order: 2C 01 gives 0x2C + (1 << 8) =
  // 300. The size may be at most 8.
  std::uint64_t Unsigned(int size, std::string_view what) {
    Need(static_cast<std::uint64_t>(size), what);
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i) v |= std::uint64_t{static_cast<std::uint8_t>(data_[pos_ + i])} << (8 * i);
    pos_ += static_cast<std::size_t>(size);
    return v;
  }
  // FF FF FF FF comes out as -1, so callers that need a count or a length test for negative values
  // themselves.
  std::int32_t I32(std::string_view what) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4, what)));
  }
  // LengthPrefixedString: a 7-bit variable-length byte count (1 to 5 bytes), then UTF-8.
  std::string String(std::string_view what) {
    // Kept so that an oversized prefix is reported at its first byte and not at its fifth.
    const std::size_t start = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t b = U8(what);
      // Four bytes have supplied 28 bits by now, so three more are allowed; this also rules out a
      // continuation bit and ends the loop.
      if (i == 4 && b > 0x07) throw Failure{start, std::string(what) + " length prefix exceeds 2^31 - 1 or 5 bytes"};
      length |= std::uint32_t{b & 0x7fu} << (7 * i);
      if (!(b & 0x80)) break;
    }
    // Checked before the copy, so the string allocated is no longer than the input left.
    Need(length, what);
    std::string s(data_.substr(pos_, length));
    pos_ += length;
    return s;
  }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

// What a class record says about its class, shared by the objects that name it through
// ClassWithId. The two vectors run in parallel, one entry per member in stream order.
struct ClassMetadata {
  std::string name;
  std::string library;
  bool systemClass = false;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
};

// A reference whose target is checked after the last record is read. The offset is that of the
// reference record, and `expected` is the type of the slot it stands in.
struct PendingRef {
  std::int32_t id;
  std::size_t offset;
  BinaryType expected;
};

// What a record read in some place stands for: a value, a run of nulls, or the message end.
struct Item {
  // For a run this is its first null, and `nulls` counts the whole run with that one included; 0
  // means that the item is no run.
  Value value;
  std::int64_t nulls = 0;
  bool end = false;
};


bool IsClassRecord(RecordType t) {
  return t == RecordType::ClassWithId || t == RecordType::SystemClassWithMembers ||
         t == RecordType::ClassWithMembers || t == RecordType::SystemClassWithMembersAndTypes ||
         t == RecordType::ClassWithMembersAndTypes;
}
bool IsArrayRecord(RecordType t) {
  return t == RecordType::BinaryArray || t == RecordType::ArraySinglePrimitive ||
         t == RecordType::ArraySingleObject || t == RecordType::ArraySingleString;
}
// Gives nullopt for records that define no object, such as references, nulls and the message end;
// CheckPlace relies on this.
std::optional<ObjectKind> KindOfRecord(RecordType t) {
  if (IsClassRecord(t)) return ObjectKind::Class;
  if (IsArrayRecord(t)) return ObjectKind::Array;
  if (t == RecordType::BinaryObjectString) return ObjectKind::String;
  return std::nullopt;
}

ObjectKind KindOf(const Object& o) {
  if (std::holds_alternative<ClassObject>(o)) return ObjectKind::Class;
  return std::holds_alternative<std::string>(o) ? ObjectKind::String : ObjectKind::Array;
}

// Takes an optional minus, digits and at most one point, with at least one digit: "-12.50", ".5"
// and "5." pass, while "", "-", "+1", "1e5" and "1.2.3" do not.
bool ValidDecimalText(const std::string& s) {
  std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  std::size_t digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') ++digits;
    else if (s[i] == '.' && !point) point = true;
    else return false;
  }
  return digits > 0;
}

// Holds the state of one parse and serves for one message, because Run moves the graph out. An id
// enters graph_.objects through NewId, so defined_ and the graph hold the same ids.
class Parser {
 public:
  // A few bytes can stand for a great many nulls, so the total is limited in proportion to the
  // input. The floor of 4096 leaves room for runs in short messages.
  explicit Parser(std::string_view bytes)
      : in_(bytes), nullBudget_(std::max<std::size_t>(4096, bytes.size() * kNullsPerInputByte)) {}

  Graph Run(std::size_t& length) {
    ReadHeader();
    // Top-level objects have already entered the graph when ReadRecord returns, so the returned
    // value is dropped and only the end flag counts.
    while (!ReadRecord(0, nullptr).end) {
    }
    // Taken right after the message end record; bytes beyond it are not looked at and are no
    // fault.
    length = in_.Pos();
    CheckReferences();
    return std::move(graph_);
  }

 private:
  [[noreturn]] void Fail(std::size_t at, std::string message) const { throw Failure{at, std::move(message)}; }

  void ReadHeader() {
    std::uint8_t type = in_.U8("stream header");
    if (type != 0) Fail(0, "a message starts with a SerializedStreamHeader record (0), not " + RecordName(type));
    std::size_t at = in_.Pos();
    graph_.rootId = in_.I32("root id");
    if (graph_.rootId == 0) Fail(at, "root id 0 names no object");
    // Read to move past the field; its value is not checked.
    in_.I32("header id");
    at = in_.Pos();
    std::int32_t major = in_.I32("major version");
    std::int32_t minor = in_.I32("minor version");
    if (major != 1 || minor != 0) Fail(at, "version " + Num(major) + "." + Num(minor) + " (only 1.0 exists)");
  }

  // `slot` is the type of the member or element the record stands for; null at the top level.
  Item ReadRecord(int depth, const MemberType* slot) {
    // Depth is 0 at the top level and grows by one for each record inside a member or element, so
    // this limits the recursion and with it the stack used.
    if (depth > kMaxNesting) Fail(in_.Pos(), "records nest deeper than " + Num(kMaxNesting));
    // Library records may stand before another record, even in the place of a member's value. They
    // are taken in here and the loop goes on to the record that really fills the place.
    for (;;) {
      const std::size_t at = in_.Pos();
      const std::uint8_t raw = in_.U8("record type");
      auto type = ToRecordType(raw);
      if (!type) Fail(at, RecordName(raw));
      if (*type == RecordType::BinaryLibrary) {
        ReadLibrary();
        continue;
      }
      // Done before the body is read, so a misplaced record is reported at its type byte. ReadBody
      // also depends on it: a reference at the top level is refused here, so `slot` is not null
      // where that case uses it.
      CheckPlace(*type, slot, at);
      return ReadBody(*type, at, depth, slot);
    }
  }

  void CheckPlace(RecordType type, const MemberType* slot, std::size_t at) const {
    const auto kind = KindOfRecord(type);
    if (!slot) {
      // Objects and the message end may stand here; a null or a reference would have no member to
      // belong to.
      if (kind || type == RecordType::MessageEnd) return;
      Fail(at, "a " + std::string(Name(type)) + " record cannot stand at the top level of a message");
    }
    if (type == RecordType::MessageEnd) Fail(at, "the message ends here");
    if (type == RecordType::SerializedStreamHeader) Fail(at, "a second stream header");
    // A null fits whatever slot reaches this point, as ReadSlot reads primitive slots without a
    // record. The kind of a reference's target may still be unknown, so CheckReferences tests it
    // later.
    if (type == RecordType::MemberReference || type == RecordType::ObjectNull ||
        type == RecordType::ObjectNullMultiple || type == RecordType::ObjectNullMultiple256)
      return;
    const BinaryType b = slot->binary;
    // A MemberPrimitiveTyped record brings its own type, so it fits a slot declared as Object and
    // no narrower one.
    const bool fits = kind ? Admits(b, *kind) : (type == RecordType::MemberPrimitiveTyped && b == BinaryType::Object);
    if (!fits)
      Fail(at, "a " + std::string(Name(type)) + " record cannot stand for a value of type " + std::string(Name(b)));
  }

  Item ReadBody(RecordType type, std::size_t at, int depth, const MemberType* slot) {
    switch (type) {
      case RecordType::MessageEnd: return {Null{}, 0, true};
      case RecordType::ObjectNull: return {Null{}};
      // The two forms differ in the width of the count: one byte here, four in the next case.
      case RecordType::ObjectNullMultiple256: return {Null{}, NullCount(in_.U8("null count"), at)};
      case RecordType::ObjectNullMultiple: return {Null{}, NullCount(in_.I32("null count"), at)};
      case RecordType::MemberReference: {
        std::int32_t id = in_.I32("reference id");
        // The record starts with its type byte, so at + 1 points to the id.
        if (id == 0) Fail(at + 1, "reference to object id 0");
        // Stored even when the target is already known, so that backward and forward references go
        // through the same check.
        pending_.push_back({id, at, slot->binary});
        return {ObjectRef{id}};
      }
      case RecordType::MemberPrimitiveTyped: {
        PrimitiveType p = ReadPrimitiveType("primitive type");
        // The value stands in the slot itself, without an object id, so nothing is added to the
        // graph.
        return {ReadPrimitive(p)};
      }
      case RecordType::BinaryObjectString: {
        // Has to run before the text is read, because the id comes first in the stream.
        std::int32_t id = NewId(at);
        graph_.objects[id] = in_.String("string");
        return {ObjectRef{id}};
      }
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
      case RecordType::BinaryArray: return {ReadArray(type, at, depth)};
      case RecordType::SerializedStreamHeader:
      case RecordType::BinaryLibrary: break;
      // The cases above leave the five class records for this branch.
      default: return {ReadClass(type, at, depth)};
    }
    Fail(at, "unexpected " + std::string(Name(type)) + " record");
  }

  // Draws on one budget for the whole message: with 4096 left, a run of 4000 passes and leaves 96,
  // and a further run of 100 fails. The sign is tested first, so the cast to unsigned is sound.
  std::int64_t NullCount(std::int64_t n, std::size_t at) {
    if (n <= 0) Fail(at, "a null-multiple record with count " + Num(n));
    if (static_cast<std::uint64_t>(n) > nullBudget_)
      Fail(at, "null records stand for more nulls (" + Num(n) + ") than a message of this size can justify");
    nullBudget_ -= static_cast<std::size_t>(n);
    return n;
  }

  std::int32_t NewId(std::size_t recordAt) {
    std::int32_t id = in_.I32("object id");
    if (id == 0) Fail(recordAt + 1, "object id 0");
    // Entered before the object's contents are read, so a nested record that repeats the id is
    // caught as well. When the id exists, `it` points to the earlier entry, which gives the
    // message its first position.
    auto [it, inserted] = defined_.emplace(id, recordAt);
    if (!inserted) Fail(recordAt + 1, "object id " + Num(id) + " is defined twice (first at byte " + Num(it->second) + ")");
    // A placeholder that the caller replaces once the contents are read.
    graph_.objects.emplace(id, Object{});
    return id;
  }

  void ReadLibrary() {
    const std::size_t at = in_.Pos();
    std::int32_t id = in_.I32("library id");
    if (id == 0) Fail(at, "library id 0");
    std::string name = in_.String("library name");
    if (name.empty()) Fail(at, "library " + Num(id) + " has an empty name");
    // A second definition is refused even if the name is the same.
    if (!libraries_.emplace(id, std::move(name)).second) Fail(at, "library id " + Num(id) + " is defined twice");
  }

  // A class must follow the library record it names. The reference points into libraries_, and
  // callers copy the string.
  const std::string& Library(std::size_t at, std::int32_t id) const {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) Fail(at, "library id " + Num(id) + " names no earlier library record");
    return it->second;
  }

  // Null and String are refused along with undefined bytes, since no value can be read for them.
  PrimitiveType ReadPrimitiveType(std::string_view what) {
    const std::size_t at = in_.Pos();
    std::uint8_t raw = in_.U8(what);
    auto p = ToValuePrimitiveType(raw);
    if (!p) Fail(at, std::string(what) + " " + Num(raw) + " is not a primitive type of a value");
    return *p;
  }

  // Reads what follows a type byte: a primitive type for Primitive and PrimitiveArray, a class
  // name for SystemClass, a class name and then a library id for Class, and nothing for the other
  // types.
  MemberType ReadAdditionalInfo(BinaryType b) {
    MemberType t = MemberType::Of(b);
    if (b == BinaryType::Primitive || b == BinaryType::PrimitiveArray) t.primitive = ReadPrimitiveType("primitive type");
    if (b == BinaryType::SystemClass || b == BinaryType::Class) t.className = in_.String("type class name");
    if (b == BinaryType::Class) {
      // Taken in a statement of its own because C++ does not fix the order in which arguments are
      // evaluated; inside the call, Pos might run after I32.
      const std::size_t at = in_.Pos();
      t.library = Library(at, in_.I32("type library id"));
    }
    return t;
  }

  BinaryType ReadBinaryType() {
    const std::size_t at = in_.Pos();
    std::uint8_t raw = in_.U8("binary type");
    auto b = ToBinaryType(raw);
    if (!b) Fail(at, "binary type " + Num(raw) + " is not defined");
    return *b;
  }

  // Reads one object: its id, the class description or the id of an earlier one, then its member
  // values. The object goes into the graph at the end, while its id is known from the start.
  ObjectRef ReadClass(RecordType type, std::size_t at, int depth) {
    const std::int32_t id = NewId(at);
    std::shared_ptr<const ClassMetadata> meta;
    if (type == RecordType::ClassWithId) {
      const std::size_t metaAt = in_.Pos();
      std::int32_t metaId = in_.I32("metadata id");
      auto it = metadata_.find(metaId);
      if (it == metadata_.end()) Fail(metaAt, "metadata id " + Num(metaId) + " names no earlier class record");
      // Shares the earlier description, so a repeated class costs no second copy of its metadata.
      meta = it->second;
    } else {
      meta = ReadClassInfo(type);
    }
    // Must come before the members are read, because a nested object may name this one as its
    // metadata. In a linked list, node 1 may hold node 2 inline as a ClassWithId record with
    // metadata id 1.
    metadata_[id] = meta;
    ClassObject object{meta->name, meta->library, meta->systemClass, {}};
    std::vector<Value> values = ReadSlots(
        meta->memberTypes.size(), depth, [&](std::size_t i) -> const MemberType& { return meta->memberTypes[i]; },
        [&](std::size_t i) { return "member " + meta->memberNames[i] + " of " + meta->name; });
    object.members.reserve(values.size());
    // ReadSlots returns one value per member type or throws, so the same index fits values, names
    // and types.
    for (std::size_t i = 0; i < values.size(); ++i)
      object.members.push_back({meta->memberNames[i], meta->memberTypes[i], std::move(values[i])});
    // Looked up by id again, since reading the members may have added other objects to the map.
    graph_.objects[id] = std::move(object);
    return {id};
  }

  std::shared_ptr<const ClassMetadata> ReadClassInfo(RecordType type) {
    auto meta = std::make_shared<ClassMetadata>();
    const std::size_t nameAt = in_.Pos();
    meta->name = in_.String("class name");
    if (meta->name.empty()) Fail(nameAt, "a class record with an empty name");  // no writer makes one
    const std::size_t countAt = in_.Pos();
    std::int32_t count = in_.I32("member count");
    if (count < 0) Fail(countAt, "member count " + Num(count) + " is negative");
    // A member name takes at least one byte, its length prefix, so a larger count cannot be met.
    // Testing it here keeps the reserve below within the size of the input.
    if (static_cast<std::size_t>(count) > in_.Remaining())
      Fail(countAt, "member count " + Num(count) + " exceeds the " + Num(static_cast<std::int64_t>(in_.Remaining())) +
                        " bytes left");
    meta->memberNames.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) meta->memberNames.push_back(in_.String("member name"));
    const bool typed = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
    if (typed) {
      std::vector<BinaryType> kinds;
      kinds.reserve(static_cast<std::size_t>(count));
      // The type bytes of the members stand together, and their additional info follows in the
      // same order, hence two loops. For an Int32 and a String member the bytes are 00 01 and then
      // 08, as String adds nothing.
      for (std::int32_t i = 0; i < count; ++i) kinds.push_back(ReadBinaryType());
      for (BinaryType b : kinds) meta->memberTypes.push_back(ReadAdditionalInfo(b));
    } else {
      // Records without types do not say what their members are. As Object, each value is read as
      // a record that names its own kind, so a primitive has to come as MemberPrimitiveTyped.
      meta->memberTypes.assign(static_cast<std::size_t>(count), MemberType::Of(BinaryType::Object));
    }
    meta->systemClass = type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
    // The library id closes the record, so it can be read only after the member types; a system
    // class has none, and its library stays empty.
    if (!meta->systemClass) {
      const std::size_t at = in_.Pos();
      meta->library = Library(at, in_.I32("library id"));
    }
    return meta;
  }

  // Reads `count` values whose types `typeAt` gives: primitives raw, everything else as records,
  // where one null-multiple record stands for several values. A fault names the value's place
  // (`describe`), so a nested fault reads as a path.
  template <class TypeAt, class Describe>
  std::vector<Value> ReadSlots(std::size_t count, int depth, TypeAt typeAt, Describe describe) {
    // No reserve by count: nested records would each reserve for the rest of the input.
    std::vector<Value> values;
    // Lives as long as this list of slots, so a run of nulls cannot reach into the object around
    // it.
    std::int64_t nulls = 0;
    for (std::size_t i = 0; i < count; ++i) {
      try {
        // Passes the number of slots left with this one included, against which a run of nulls is
        // measured.
        values.push_back(ReadSlot(typeAt(i), count - i, depth, nulls));
      } catch (Failure& f) {
        // The catch is by reference and the bare throw passes on the same object, so each level
        // adds its place in front, as in "member a of A: element 3 of array 5: ...".
        f.message = describe(i) + ": " + f.message;
        throw;
      }
    }
    return values;
  }

  // One value of a slot; `nulls` carries what is left of a run of nulls across calls.
  Value ReadSlot(const MemberType& type, std::size_t slotsLeft, int depth, std::int64_t& nulls) {
    // Primitives carry no record type byte, so they must be read raw; ReadRecord would take the
    // first byte of the value for a type.
    if (type.binary == BinaryType::Primitive) {
      if (nulls > 0) Fail(in_.Pos(), "a run of nulls covers a primitive");
      return ReadPrimitive(type.primitive);
    }
    // Uses up one null of the run without reading a byte.
    if (nulls > 0) {
      --nulls;
      return Null{};
    }
    const std::size_t at = in_.Pos();
    Item item = ReadRecord(depth + 1, &type);
    if (item.nulls > 0) {
      // With 3 slots left, a run of 3 is accepted and leaves 2 for the next calls, while a run of
      // 4 is a fault.
      if (static_cast<std::uint64_t>(item.nulls) > slotsLeft)
        Fail(at, Num(item.nulls) + " nulls overrun the " + Num(static_cast<std::int64_t>(slotsLeft)) + " values left");
      nulls = item.nulls - 1;
    }
    return std::move(item.value);
  }

  // The casts choose the alternative that Value holds, which is how an Int16 stays distinct from
  // an Int32 of the same number. Dropping one would store another type or fail to compile.
  Value ReadPrimitive(PrimitiveType p) {
    const std::string_view what = Name(p);
    const std::size_t at = in_.Pos();
    switch (p) {
      case PrimitiveType::Boolean: {
        std::uint8_t b = in_.U8(what);
        if (b > 1) Fail(at, "Boolean byte " + Num(b) + " is neither 0 nor 1");
        return b == 1;
      }
      case PrimitiveType::Byte: return in_.U8(what);
      case PrimitiveType::SByte: return static_cast<std::int8_t>(in_.U8(what));
      case PrimitiveType::Int16: return static_cast<std::int16_t>(in_.Unsigned(2, what));
      case PrimitiveType::UInt16: return static_cast<std::uint16_t>(in_.Unsigned(2, what));
      case PrimitiveType::Int32: return static_cast<std::int32_t>(in_.Unsigned(4, what));
      case PrimitiveType::UInt32: return static_cast<std::uint32_t>(in_.Unsigned(4, what));
      case PrimitiveType::Int64: return static_cast<std::int64_t>(in_.Unsigned(8, what));
      case PrimitiveType::UInt64: return in_.Unsigned(8, what);
      case PrimitiveType::Single: return std::bit_cast<float>(static_cast<std::uint32_t>(in_.Unsigned(4, what)));
      case PrimitiveType::Double: return std::bit_cast<double>(in_.Unsigned(8, what));
      case PrimitiveType::TimeSpan: return TimeSpan{static_cast<std::int64_t>(in_.Unsigned(8, what))};
      case PrimitiveType::DateTime: return ReadDateTime();
      case PrimitiveType::Char: return ReadChar();
      case PrimitiveType::Decimal: {
        Decimal d{in_.String(what)};
        // The text is cut to 40 bytes so that a long string does not fill the message.
        if (!ValidDecimalText(d.text)) Fail(at, "Decimal \"" + d.text.substr(0, 40) + "\" is not a decimal number");
        return d;
      }
      case PrimitiveType::Null:
      case PrimitiveType::String: break;
    }
    Fail(at, "no value has primitive type " + std::string(what));
  }

  Value ReadDateTime() {
    const std::size_t at = in_.Pos();
    std::uint64_t raw = in_.Unsigned(8, "DateTime");
    auto kind = static_cast<int>(raw >> 62);
    // 62 bits reach past the last valid tick, so the mask alone is not enough and the range is
    // tested below. The kind is taken from the two bits above them.
    auto ticks = static_cast<std::int64_t>(raw & ((std::uint64_t{1} << 62) - 1));
    if (kind == 3) Fail(at, "DateTime kind 3 is not defined");
    if (ticks > kMaxDateTimeTicks) Fail(at, "DateTime ticks " + Num(ticks) + " lie past the year 9999");
    return DateTime{ticks, static_cast<DateTimeKind>(kind)};
  }

  // One UTF-16 unit written as UTF-8: one to three bytes.
  Value ReadChar() {
    const std::size_t at = in_.Pos();
    std::uint8_t lead = in_.U8("Char");
    // C0 and C1 would start overlong forms, 80 to BF are continuation bytes, and F0 upward starts
    // characters that need two UTF-16 units; these give -1.
    int extra = lead < 0x80 ? 0 : (lead >= 0xC2 && lead <= 0xDF) ? 1 : (lead >= 0xE0 && lead <= 0xEF) ? 2 : -1;
    if (extra < 0) Fail(at, "Char byte " + Num(lead) + " does not start a UTF-8 character of one UTF-16 unit");
    Char c{std::string(1, static_cast<char>(lead))};
    // A lead byte E2 asks for two more, so E2 82 AC is kept as one Char of three bytes.
    for (int i = 0; i < extra; ++i) {
      std::uint8_t b = in_.U8("Char");
      if ((b & 0xC0) != 0x80) Fail(at, "Char has a broken UTF-8 sequence");
      c.utf8 += static_cast<char>(b);
    }
    return c;
  }

  // Reads the id, then lengths and element type in the order the record type demands, then the
  // elements as one flat list.
  ObjectRef ReadArray(RecordType type, std::size_t at, int depth) {
    const std::int32_t id = NewId(at);
    ArrayObject array;
    array.record = type;
    if (type == RecordType::BinaryArray) {
      ReadBinaryArrayHeader(array);
    } else {
      const std::size_t lengthAt = in_.Pos();
      std::int32_t length = in_.I32("array length");
      if (length < 0) Fail(lengthAt, "array length " + Num(length) + " is negative");
      array.lengths = {length};
      // A primitive array names its element type after the length; for the other two the record
      // type itself settles it.
      if (type == RecordType::ArraySinglePrimitive) array.elementType = MemberType::Of(ReadPrimitiveType("element type"));
      else array.elementType = MemberType::Of(type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object);
    }
    // The product cannot overflow: the single-array records have one length, and
    // ReadBinaryArrayHeader keeps its product below 2^31. Lengths 3 and 4 give 12 elements, and a
    // length of 0 gives an empty array.
    std::uint64_t count = 1;
    for (std::int32_t n : array.lengths) count *= static_cast<std::uint64_t>(n);  // each below 2^31, checked below
    if (array.elementType.binary == BinaryType::Primitive) {
      // Refuses a count the input cannot hold before an element is read: 1000 Int64 elements need
      // 8000 bytes. Char and Decimal have size 0 and count as one byte each, the least they can
      // take.
      int size = FixedSize(array.elementType.primitive);
      in_.Need(count * static_cast<std::uint64_t>(size ? size : 1),
               Num(static_cast<std::int64_t>(count)) + " elements of " + std::string(Name(array.elementType.primitive)));
    }
    // The index in a fault is the flat one, so in a 2 by 3 array element 4 is row 1, column 1,
    // counted from 0.
    array.elements = ReadSlots(
        static_cast<std::size_t>(count), depth, [&](std::size_t) -> const MemberType& { return array.elementType; },
        [&](std::size_t i) { return "element " + Num(static_cast<std::int64_t>(i)) + " of array " + Num(id); });
    graph_.objects[id] = std::move(array);
    return {id};
  }

  void ReadBinaryArrayHeader(ArrayObject& array) {
    std::size_t at = in_.Pos();
    std::uint8_t rawShape = in_.U8("array shape");
    auto shape = ToBinaryArrayType(rawShape);
    if (!shape) Fail(at, "array shape " + Num(rawShape) + " is not defined");
    array.shape = *shape;
    at = in_.Pos();
    std::int32_t rank = in_.I32("array rank");
    // .NET arrays have at most 32 dimensions; the limit also bounds the loops below.
    if (rank < 1 || rank > 32) Fail(at, "array rank " + Num(rank) + " lies outside 1..32");
    std::uint64_t count = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      at = in_.Pos();
      std::int32_t n = in_.I32("array length");
      if (n < 0) Fail(at, "array length " + Num(n) + " is negative");
      count *= static_cast<std::uint64_t>(n);
      // Tested after each factor, so the product so far and the next length are both below 2^31
      // and their product fits 64 bits.
      if (count > INT32_MAX) Fail(at, "array of more than 2^31 - 1 elements");
      array.lengths.push_back(n);
    }
    const bool offsets = *shape == BinaryArrayType::SingleOffset || *shape == BinaryArrayType::JaggedOffset ||
                         *shape == BinaryArrayType::RectangularOffset;
    // The three offset shapes carry one lower bound per dimension after the lengths; other shapes
    // skip the loop. A bound may be negative.
    for (std::int32_t i = 0; offsets && i < rank; ++i) array.lowerBounds.push_back(in_.I32("lower bound"));
    array.elementType = ReadAdditionalInfo(ReadBinaryType());
  }

  // Runs after the last record, when forward references can be resolved. A target must exist and
  // be of a kind its slot admits, so a String slot that refers to an array is a fault at the place
  // of the reference.
  void CheckReferences() const {
    for (const PendingRef& r : pending_) {
      const Object* o = graph_.Find(r.id);
      if (!o) Fail(r.offset, "reference to object " + Num(r.id) + ", which the message never defines");
      if (!Admits(r.expected, KindOf(*o)))
        Fail(r.offset, "reference to object " + Num(r.id) + ", which cannot stand for a " +
                           std::string(Name(r.expected)));
    }
    // The root id stands right after the header's type byte, hence offset 1.
    if (!graph_.Find(graph_.rootId)) Fail(1, "the header names root object " + Num(graph_.rootId) + ", which the message never defines");
  }

  Cursor in_;
  // Nulls that run records may still stand for in this message.
  std::size_t nullBudget_;
  Graph graph_;
  std::map<std::int32_t, std::size_t> defined_;  // object id -> byte of its record
  std::map<std::int32_t, std::string> libraries_;
  // Keyed by the id of an object of the class, not by class name; objects of one class may share
  // an entry's value.
  std::map<std::int32_t, std::shared_ptr<const ClassMetadata>> metadata_;
  std::vector<PendingRef> pending_;
};

}  // namespace

std::string ReadResult::Describe() const { return Ok() ? "ok" : "byte " + std::to_string(errorOffset) + ": " + error; }

// Faults in the message come back in the result and are not thrown. Other exceptions, such as a
// failed allocation, pass through to the caller.
ReadResult ReadMessage(std::string_view bytes) {
  ReadResult result;
  try {
    // Run sets the length before it checks references, so a length may be present along with a
    // reference fault.
    result.graph = Parser(bytes).Run(result.length);
  } catch (const Failure& f) {
    result.error = f.message;
    result.errorOffset = f.offset;
    result.graph = {};
  }
  return result;
}

}  // namespace engine::data
