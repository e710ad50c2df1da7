#pragma once
// A template that can be copied: each copy is a fresh object tree made by its builder.
#include <functional>
#include <string>
#include <utility>

namespace engine {

class SceneObject;

class Prefab {
 public:
  using Builder = std::function<void(SceneObject& root)>;

  Prefab() = default;
  Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& Name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(build_); }
  void Build(SceneObject& root) const {
    if (build_) build_(root);
  }

 private:
  std::string name_;
  Builder build_;
};

}  // namespace engine
