/*
 * Names what a value holds, for error texts, following an object reference through the graph to
 * tell a class, a string or an array apart.
 */
#include "engine/data/RecordDescription.h"

namespace engine::data {

std::string DescribeValue(const Value& value, const Graph& graph) {
  if (std::holds_alternative<Null>(value)) return "null";
  if (auto p = PrimitiveOf(value)) return "a " + std::string(Name(*p));
  const Object* o = graph.Find(std::get<ObjectRef>(value).id);
  if (!o) return "a reference to nothing";
  if (const auto* c = std::get_if<ClassObject>(o)) return "a " + c->name;
  return std::holds_alternative<std::string>(*o) ? "a String" : "an array";
}

}  // namespace engine::data
