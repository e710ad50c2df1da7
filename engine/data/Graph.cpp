/*
 * Gives typed access to a graph of objects stored by integer id. The typed finders share one id
 * lookup and then test which kind of object is held, while Add picks a free id and returns it as a
 * reference. PrimitiveOf maps a value to its primitive type through a visitor on the variant.
 */
#include "engine/data/Graph.h"

#include <cstdint>

namespace engine::data {
namespace {
// Null and object references yield nullopt because they carry no primitive. The integer widths
// have separate overloads so that each alternative matches exactly, without a conversion choosing
// another type.
struct PrimitiveVisitor {
  std::optional<PrimitiveType> operator()(const Null&) const { return std::nullopt; }
  std::optional<PrimitiveType> operator()(const ObjectRef&) const { return std::nullopt; }
  std::optional<PrimitiveType> operator()(bool) const { return PrimitiveType::Boolean; }
  std::optional<PrimitiveType> operator()(std::uint8_t) const { return PrimitiveType::Byte; }
  std::optional<PrimitiveType> operator()(std::int8_t) const { return PrimitiveType::SByte; }
  std::optional<PrimitiveType> operator()(std::int16_t) const { return PrimitiveType::Int16; }
  std::optional<PrimitiveType> operator()(std::uint16_t) const { return PrimitiveType::UInt16; }
  std::optional<PrimitiveType> operator()(std::int32_t) const { return PrimitiveType::Int32; }
  std::optional<PrimitiveType> operator()(std::uint32_t) const { return PrimitiveType::UInt32; }
  std::optional<PrimitiveType> operator()(std::int64_t) const { return PrimitiveType::Int64; }
  std::optional<PrimitiveType> operator()(std::uint64_t) const { return PrimitiveType::UInt64; }
  std::optional<PrimitiveType> operator()(float) const { return PrimitiveType::Single; }
  std::optional<PrimitiveType> operator()(double) const { return PrimitiveType::Double; }
  std::optional<PrimitiveType> operator()(const Char&) const { return PrimitiveType::Char; }
  std::optional<PrimitiveType> operator()(const Decimal&) const { return PrimitiveType::Decimal; }
  std::optional<PrimitiveType> operator()(const TimeSpan&) const { return PrimitiveType::TimeSpan; }
  std::optional<PrimitiveType> operator()(const DateTime&) const { return PrimitiveType::DateTime; }
};
}  // namespace

std::optional<PrimitiveType> PrimitiveOf(const Value& value) { return std::visit(PrimitiveVisitor{}, value); }

// A linear search in member order; with duplicate names the first one wins.
const Member* ClassObject::Find(const std::string& memberName) const {
  for (const Member& m : members)
    if (m.name == memberName) return &m;
  return nullptr;
}

const Object* Graph::Find(std::int32_t id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

const ClassObject* Graph::FindClass(std::int32_t id) const {
  const Object* o = Find(id);
  // Null means either that the id is absent or that it belongs to another kind of object; callers
  // cannot tell which.
  return o ? std::get_if<ClassObject>(o) : nullptr;
}

const std::string* Graph::FindString(std::int32_t id) const {
  const Object* o = Find(id);
  return o ? std::get_if<std::string>(o) : nullptr;
}

const ArrayObject* Graph::FindArray(std::int32_t id) const {
  const Object* o = Find(id);
  return o ? std::get_if<ArrayObject>(o) : nullptr;
}

ObjectRef Graph::Add(Object object) {
  // Continues after the last key, so ids 3 and 7 give 8 and the gaps stay unused. The sum is done
  // in 64 bits because adding 1 to INT32_MAX would overflow an int32.
  std::int64_t next = objects.empty() ? 1 : std::int64_t{objects.rbegin()->first} + 1;
  // Past the top of the range, or after a negative last key, the search restarts at 1 and takes
  // the first gap: ids 1, 2 and INT32_MAX give 3.
  if (next <= 0 || next > INT32_MAX) next = 1;
  while (objects.count(static_cast<std::int32_t>(next))) ++next;
  auto id = static_cast<std::int32_t>(next);
  objects.emplace(id, std::move(object));
  return {id};
}

}  // namespace engine::data
