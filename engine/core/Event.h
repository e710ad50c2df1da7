#pragma once
// Typed event: listeners run in the order added. A listener added as (object, member function)
// compares equal to the same pair, so RemoveListener removes it (the last such registration when
// there are several). A free callable returns an id for its removal. Raising calls a snapshot of
// the list, so a listener may add or remove listeners during the call; a listener whose object
// has been destroyed is skipped.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  template <class C>
  void AddListener(C* object, void (C::*member)(Args...)) {
    auto l = std::make_shared<Listener>();
    l->id = ++nextId_;
    l->object = object;
    l->memberType = &typeid(member);
    static_assert(sizeof(member) <= sizeof(l->member), "member pointer too large");
    std::memcpy(l->member.data(), &member, sizeof(member));
    if constexpr (std::is_base_of_v<Object, C>) {
      l->life = static_cast<const Object*>(object)->LifeToken();
      l->checksLife = true;
    }
    l->callback = [object, member](Args... args) { (object->*member)(args...); };
    listeners_.push_back(std::move(l));
  }

  template <class C>
  void RemoveListener(C* object, void (C::*member)(Args...)) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
      const Listener& l = **it;
      if (l.object == object && l.memberType && *l.memberType == typeid(member) &&
          std::memcmp(l.member.data(), &member, sizeof(member)) == 0) {
        listeners_.erase(std::next(it).base());
        return;
      }
    }
  }

  ListenerId AddListener(Callback callback) {
    auto l = std::make_shared<Listener>();
    l->id = ++nextId_;
    l->callback = std::move(callback);
    listeners_.push_back(l);
    return l->id;
  }

  void RemoveListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if ((*it)->id == id) {
        listeners_.erase(it);
        return;
      }
    }
  }

  void RemoveAllListeners() { listeners_.clear(); }
  [[nodiscard]] bool HasListeners() const { return !listeners_.empty(); }
  [[nodiscard]] std::size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    auto snapshot = listeners_;
    for (const auto& l : snapshot) {
      if (l->checksLife) {
        auto life = l->life.lock();
        if (!life || !*life) continue;
      }
      l->callback(args...);
    }
  }

 private:
  struct Listener {
    ListenerId id = 0;
    Callback callback;
    const void* object = nullptr;
    const std::type_info* memberType = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> member{};
    std::weak_ptr<const bool> life;
    bool checksLife = false;
  };
  std::vector<std::shared_ptr<Listener>> listeners_;
  ListenerId nextId_ = 0;
};

}  // namespace engine
