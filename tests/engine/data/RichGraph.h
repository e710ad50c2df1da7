/*
 * Builds one graph bottom up: leaves and arrays first, then the classes that refer to them, joined
 * by ObjectRef ids. The root is the exception, as it is put in empty, referred to by its child and
 * filled in last, which closes a cycle. NrbfWriterTest picks members of the root by position and
 * limits the size of the written message, so a change to the member order or to the nulls here
 * affects it.
 */
#pragma once
// A graph with every kind of object the format has, for round trips.
#include "engine/data/Graph.h"

namespace testing_nrbf {
using namespace engine::data;

// Gives the declared type of a member or array element that holds a class. The primitive type
// stays Null because it has no meaning for a class.
inline MemberType ClassType(const std::string& name, const std::string& library = "lib") {
  return {BinaryType::Class, PrimitiveType::Null, name, library};
}

// A graph with every kind of object: nested and shared classes, a cycle, a system class, boxed
// primitives, all array records, runs of nulls of every length class.
inline Graph RichGraph() {
  Graph g;
  const MemberType obj = MemberType::Of(BinaryType::Object);
  ObjectRef shared = g.Add(std::string("shared"));
  ObjectRef leaf = g.Add(ClassObject{"Leaf", "other, Version=1.0", false, {{"t", MemberType::Of(BinaryType::String), shared}}});
  // Indices 0, 2 and 5 are filled below, which leaves runs of one null (1), two nulls (3 and 4)
  // and 294 nulls (6 to 299). The last run is longer than a count of one byte can tell.
  std::vector<Value> sparse(300, Null{});
  sparse[0] = std::int32_t{1};
  sparse[2] = leaf;
  sparse[5] = shared;  // then 294 nulls
  ObjectRef objects = g.Add(ArrayObject{RecordType::ArraySingleObject, BinaryArrayType::Single, obj, {300}, {}, sparse});
  // Refers to the string that Leaf and the sparse array also use, so one string object is reached
  // from several places.
  ObjectRef strings = g.Add(ArrayObject{RecordType::ArraySingleString, BinaryArrayType::Single, MemberType::Of(BinaryType::String),
                                        {3}, {}, {shared, Null{}, g.Add(std::string("é ü"))}});
  ObjectRef doubles = g.Add(ArrayObject{RecordType::ArraySinglePrimitive, BinaryArrayType::Single,
                                        MemberType::Of(PrimitiveType::Double), {2}, {}, {0.5, -1e300}});
  // Two by two elements with lower bounds 1 and 0. The values form one flat list whose length must
  // be the product of the lengths, here 4.
  ObjectRef grid = g.Add(ArrayObject{RecordType::BinaryArray, BinaryArrayType::RectangularOffset, MemberType::Of(PrimitiveType::Int16),
                                     {2, 2}, {1, 0}, {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}, std::int16_t{4}}});
  // The same leaf at both ends with a run of two nulls between them, this time in an array of a
  // class type.
  ObjectRef leaves = g.Add(ArrayObject{RecordType::BinaryArray, BinaryArrayType::Single, ClassType("Leaf", "other, Version=1.0"),
                                       {4}, {}, {leaf, Null{}, Null{}, leaf}});
  ObjectRef list = g.Add(ClassObject{"System.Collections.Generic.List`1[[System.Int32]]", "", true,
                                     {{"_size", MemberType::Of(PrimitiveType::Int32), 0}}});
  ObjectRef root = g.Add(ClassObject{});
  ObjectRef child = g.Add(ClassObject{"Child", "lib", false, {{"parent", ClassType("Root"), root}, {"boxed", obj, Decimal{"3.25"}}}});
  // Replaces the object under the reserved id. A second Add would give the root a new id and leave
  // the child's parent pointing to the empty one. Members declared as obj hold boxed values, so
  // their primitive type travels with the value.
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
       {"when", obj, engine::DateTime{1234567, engine::DateTimeKind::Utc}},
       {"span", obj, TimeSpan{-5}},
       {"u64", obj, std::uint64_t{1} << 63},
       {"f", MemberType::Of(PrimitiveType::Single), -0.25f},
       {"none", obj, Null{}}}};
  g.rootId = root.id;
  return g;
}

}  // namespace testing_nrbf
