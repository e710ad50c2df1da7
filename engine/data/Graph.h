#pragma once
// An object graph as one MS-NRBF message holds it: objects (class instances, strings, arrays) by
// id, and the id of the root. Members and elements that are records refer to objects by id, so
// shared and cyclic references survive a read and a write.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/data/NrbfFormat.h"
#include "engine/platform/DateTime.h"

namespace engine::data {

struct Null {
  bool operator==(const Null&) const = default;
};
struct ObjectRef {
  std::int32_t id = 0;
  bool operator==(const ObjectRef&) const = default;
};
// A .NET Char: one character, kept as its UTF-8 bytes.
struct Char {
  std::string utf8;
  bool operator==(const Char&) const = default;
};
// A .NET Decimal: the format carries it as invariant-culture text.
struct Decimal {
  std::string text;
  bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
  std::int64_t ticks = 0;  // 100 ns each
  bool operator==(const TimeSpan&) const = default;
};

using Value = std::variant<Null, bool, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t,
                           std::uint32_t, std::int64_t, std::uint64_t, float, double, Char, Decimal, TimeSpan,
                           DateTime, ObjectRef>;

// The primitive type a value holds; nullopt for Null and ObjectRef.
std::optional<PrimitiveType> PrimitiveOf(const Value& value);

struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
  std::string library;                            // Class

  static MemberType Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
  static MemberType Of(BinaryType b) { return {b, PrimitiveType::Null, {}, {}}; }
  bool operator==(const MemberType&) const = default;
};

struct Member {
  std::string name;
  MemberType type;
  Value value;
  bool operator==(const Member&) const = default;
};

struct ClassObject {
  std::string name;     // "MarketData+SaveMarketData"
  std::string library;  // the library record's name; empty for a system class
  bool systemClass = false;
  std::vector<Member> members;

  const Member* Find(const std::string& memberName) const;
  bool operator==(const ClassObject&) const = default;
};

struct ArrayObject {
  RecordType record = RecordType::ArraySingleObject;  // one of the four array records
  BinaryArrayType shape = BinaryArrayType::Single;     // BinaryArray only
  MemberType elementType;                              // element type (primitive for ArraySinglePrimitive)
  std::vector<std::int32_t> lengths;                   // one per rank
  std::vector<std::int32_t> lowerBounds;               // offset shapes only
  std::vector<Value> elements;                         // row-major
  bool operator==(const ArrayObject&) const = default;
};

using Object = std::variant<ClassObject, std::string, ArrayObject>;

struct Graph {
  std::int32_t rootId = 1;
  std::map<std::int32_t, Object> objects;

  const Object* Find(std::int32_t id) const;
  const ClassObject* FindClass(std::int32_t id) const;
  const std::string* FindString(std::int32_t id) const;
  const ArrayObject* FindArray(std::int32_t id) const;
  const ClassObject* RootClass() const { return FindClass(rootId); }
  // Adds an object under the next free id and returns a reference to it.
  ObjectRef Add(Object object);
  bool operator==(const Graph&) const = default;
};

}  // namespace engine::data
