#pragma once
// The enumerations of the MS-NRBF binary format (the .NET object serialiser's stream format).
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::data {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// Shape of a BinaryArray record.
enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// Ticks of the last DateTime the format holds: 9999-12-31 23:59:59.9999999.
inline constexpr std::int64_t kMaxDateTimeTicks = 3'155'378'975'999'999'999;

// Checked conversions from a byte of the stream; nullopt for a value the format does not define.
std::optional<RecordType> ToRecordType(std::uint8_t value);
std::optional<BinaryType> ToBinaryType(std::uint8_t value);
// Only the primitives a value can have (Null and String name no value type).
std::optional<PrimitiveType> ToValuePrimitiveType(std::uint8_t value);
std::optional<BinaryArrayType> ToBinaryArrayType(std::uint8_t value);

std::string_view Name(RecordType type);
std::string_view Name(BinaryType type);
std::string_view Name(PrimitiveType type);
std::string_view Name(BinaryArrayType type);
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);
std::optional<BinaryArrayType> BinaryArrayTypeFromName(std::string_view name);

// What an object is, as far as member types are concerned.
enum class ObjectKind { Class, String, Array };
// Whether an object of this kind may stand for a member of type `slot` (a class type may name an
// array: the format calls "Item[]" a class).
bool Admits(BinaryType slot, ObjectKind kind);

// Bytes of a fixed-size primitive; 0 for Char and Decimal, whose size varies.
int FixedSize(PrimitiveType type);

}  // namespace engine::data
