#pragma once
// The plain class name of a type (no namespace, no template arguments), for messages.
#include <string>
#include <typeinfo>

namespace engine {

std::string PlainTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return PlainTypeName(typeid(T));
}

}  // namespace engine
