#pragma once
// Typed event: listeners run in the order added. Three ways to listen:
//   AddListener(object, &C::Member)  kept until RemoveListener with the same pair (the last such
//                                    registration when there are several);
//   AddListener(owner, callable)     kept while the owner lives, skipped from its destruction on;
//   AddListener(callable) and Connect(object, &C::Member) give back a Connection, and the
//                                    listener stays only as long as that connection.
// A listener whose object (an engine Object) has been destroyed is skipped. Raising calls a
// snapshot of the list, so a listener may add or remove listeners during the call; one
// removed or disconnected during the call is still called in it, as a raise calls the list as it
// stood when it began.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  template <class C>
  void AddListener(C* object, void (C::*member)(Args...)) {
    Add(MemberListener(object, member));
  }

  template <class C>
  [[nodiscard]] Connection Connect(C* object, void (C::*member)(Args...)) {
    return Connection(Add(MemberListener(object, member)));
  }

  template <class C>
  void RemoveListener(C* object, void (C::*member)(Args...)) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
      const Listener& l = **it;
      if (l.connected && l.object == object && l.memberType && *l.memberType == typeid(member) &&
          std::memcmp(l.member.data(), &member, sizeof(member)) == 0) {
        (*it)->connected = false;
        listeners_.erase(std::next(it).base());
        return;
      }
    }
  }

  void AddListener(const Object* owner, Callback callback) {
    auto l = std::make_shared<Listener>();
    l->callback = std::move(callback);
    l->life = owner->LifeToken();
    l->checksLife = true;
    Add(std::move(l));
  }

  [[nodiscard]] Connection AddListener(Callback callback) {
    auto l = std::make_shared<Listener>();
    l->callback = std::move(callback);
    return Connection(Add(std::move(l)));
  }

  void RemoveAllListeners() {
    for (auto& l : listeners_) l->connected = false;
    listeners_.clear();
  }
  [[nodiscard]] bool HasListeners() const { return ListenerCount() > 0; }
  [[nodiscard]] std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto& l : listeners_) n += l->connected;
    return n;
  }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    std::vector<std::shared_ptr<Listener>> snapshot;
    snapshot.reserve(listeners_.size());
    for (const auto& l : listeners_)
      if (l->connected) snapshot.push_back(l);
    for (const auto& l : snapshot) {
      if (l->checksLife) {
        auto life = l->life.lock();
        if (!life || !*life) continue;
      }
      l->callback(args...);
    }
  }

 private:
  struct Listener : ListenerSlot {
    Callback callback;
    const void* object = nullptr;
    const std::type_info* memberType = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> member{};
    std::weak_ptr<const bool> life;
    bool checksLife = false;
  };

  template <class C>
  static std::shared_ptr<Listener> MemberListener(C* object, void (C::*member)(Args...)) {
    auto l = std::make_shared<Listener>();
    l->object = object;
    l->memberType = &typeid(member);
    static_assert(sizeof(member) <= sizeof(l->member), "member pointer too large");
    std::memcpy(l->member.data(), &member, sizeof(member));
    if constexpr (std::is_base_of_v<Object, C>) {
      l->life = static_cast<const Object*>(object)->LifeToken();
      l->checksLife = true;
    }
    l->callback = [object, member](Args... args) { (object->*member)(args...); };
    return l;
  }

  // Drops the disconnected listeners, then adds `l`.
  std::weak_ptr<ListenerSlot> Add(std::shared_ptr<Listener> l) {
    std::erase_if(listeners_, [](const auto& old) { return !old->connected; });
    listeners_.push_back(l);
    return l;
  }

  std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace engine
