#pragma once
// A per-class identity told apart by address. Comparing two is one instruction, where comparing
// type_info objects compares mangled names on this toolchain, and hashing one hashes a pointer.
#include <cstddef>
#include <functional>
#include <type_traits>

namespace engine {

class TypeId {
 public:
  constexpr TypeId() = default;
  template <class T>
  static TypeId Of() {
    return TypeId(&tag<std::remove_cv_t<T>>);
  }

  bool operator==(const TypeId&) const = default;
  explicit operator bool() const { return tag_ != nullptr; }
  std::size_t Hash() const { return std::hash<const void*>{}(tag_); }

 private:
  template <class T>
  static inline char tag = 0;  // not const: distinct objects, never merged

  explicit TypeId(const void* tag) : tag_(tag) {}
  const void* tag_ = nullptr;
};

}  // namespace engine

template <>
struct std::hash<engine::TypeId> {
  std::size_t operator()(const engine::TypeId& id) const { return id.Hash(); }
};
