/*
 * Turns raw bytes and names into the format's enumerators and back, and holds the rules on which
 * objects fit a member type and how many bytes a primitive takes. The name tables serve both ways:
 * their sizes bound the checked conversions and their entries give the text for Name and the
 * lookups by name. Table order must therefore follow the enum values.
 */
#include "engine/data/NrbfFormat.h"

#include <array>

namespace engine::data {
namespace {
// Position is the record type's value, so a name moved or left out would shift both the names and
// the range that ToRecordType accepts.
constexpr std::array<std::string_view, 18> kRecordNames = {
    "SerializedStreamHeader", "ClassWithId", "SystemClassWithMembers", "ClassWithMembers",
    "SystemClassWithMembersAndTypes", "ClassWithMembersAndTypes", "BinaryObjectString", "BinaryArray",
    "MemberPrimitiveTyped", "MemberReference", "ObjectNull", "MessageEnd", "BinaryLibrary",
    "ObjectNullMultiple256", "ObjectNullMultiple", "ArraySinglePrimitive", "ArraySingleObject",
    "ArraySingleString"};
constexpr std::array<std::string_view, 8> kBinaryNames = {
    "Primitive", "String", "Object", "SystemClass", "Class", "ObjectArray", "StringArray", "PrimitiveArray"};
// Indexed by the enum value; empty where the format leaves a gap.
constexpr std::array<std::string_view, 19> kPrimitiveNames = {
    "",      "Boolean", "Byte",     "Char",   "",       "Decimal", "Double", "Int16",  "Int32", "Int64",
    "SByte", "Single",  "TimeSpan", "DateTime", "UInt16", "UInt32", "UInt64", "Null", "String"};
constexpr std::array<std::string_view, 6> kArrayNames = {"Single",       "Jagged",       "Rectangular",
                                                         "SingleOffset", "JaggedOffset", "RectangularOffset"};
}  // namespace

std::optional<RecordType> ToRecordType(std::uint8_t value) {
  // With 18 names, 17 converts and 18 is refused.
  if (value >= kRecordNames.size()) return std::nullopt;
  return static_cast<RecordType>(value);
}

std::optional<BinaryType> ToBinaryType(std::uint8_t value) {
  if (value >= kBinaryNames.size()) return std::nullopt;
  return static_cast<BinaryType>(value);
}

std::optional<PrimitiveType> ToValuePrimitiveType(std::uint8_t value) {
  // The size test must come first, as it guards the index. An empty entry is a gap in the
  // numbering, so 4 gives nullopt although it lies within the table.
  if (value >= kPrimitiveNames.size() || kPrimitiveNames[value].empty()) return std::nullopt;
  auto type = static_cast<PrimitiveType>(value);
  if (type == PrimitiveType::Null || type == PrimitiveType::String) return std::nullopt;
  return type;
}

std::optional<BinaryArrayType> ToBinaryArrayType(std::uint8_t value) {
  if (value >= kArrayNames.size()) return std::nullopt;
  return static_cast<BinaryArrayType>(value);
}

// The index is not checked in these four, so the argument must be a declared enumerator, such as
// the conversions above return.
std::string_view Name(RecordType type) { return kRecordNames[static_cast<std::size_t>(type)]; }
std::string_view Name(BinaryType type) { return kBinaryNames[static_cast<std::size_t>(type)]; }
std::string_view Name(PrimitiveType type) { return kPrimitiveNames[static_cast<std::size_t>(type)]; }
std::string_view Name(BinaryArrayType type) { return kArrayNames[static_cast<std::size_t>(type)]; }

std::optional<PrimitiveType> PrimitiveFromName(std::string_view name) {
  // "Null" and "String" are found in the table but still give nullopt, because the match goes
  // through ToValuePrimitiveType. Gaps are skipped so that an empty name matches nothing.
  for (std::size_t i = 0; i < kPrimitiveNames.size(); ++i)
    if (!kPrimitiveNames[i].empty() && kPrimitiveNames[i] == name) return ToValuePrimitiveType(static_cast<std::uint8_t>(i));
  return std::nullopt;
}

std::optional<BinaryArrayType> BinaryArrayTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kArrayNames.size(); ++i)
    if (kArrayNames[i] == name) return static_cast<BinaryArrayType>(i);
  return std::nullopt;
}

bool Admits(BinaryType slot, ObjectKind kind) {
  switch (slot) {
    case BinaryType::Object: return true;
    case BinaryType::String: return kind == ObjectKind::String;
    case BinaryType::SystemClass:
    case BinaryType::Class: return kind != ObjectKind::String;
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
    case BinaryType::PrimitiveArray: return kind == ObjectKind::Array;
    // A primitive slot holds raw bytes without a record, so no object can stand there.
    case BinaryType::Primitive: return false;
  }
  return false;
}

int FixedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    // Callers that multiply by the size must treat 0 as "varies"; an array of Char, for example,
    // is counted at one byte or more per element.
    default: return 0;
  }
}

}  // namespace engine::data
