#pragma once
// Base of everything a scene owns, and the checked handle that other code keeps instead of
// owning it: a Ref turns empty as soon as its target is destroyed.
#include <memory>

namespace engine {

class Object {
 public:
  Object() : life_(std::make_shared<bool>(true)) {}
  virtual ~Object() { *life_ = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False from the moment the object is destroyed (even while its memory waits for the end of
  // the frame).
  bool IsAlive() const { return *life_; }
  std::weak_ptr<const bool> LifeToken() const { return life_; }

 protected:
  void MarkDead() { *life_ = false; }

 private:
  std::shared_ptr<bool> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->LifeToken();
  }

  T* Get() const {
    if (!ptr_) return nullptr;
    auto life = life_.lock();
    return (life && *life) ? ptr_ : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const bool> life_;
};

}  // namespace engine
