#pragma once
// Routines: C++20 coroutines hosted by a component. A routine runs at once up to its first wait,
// then resumes in the frame's routine phase (or after rendering, for EndOfFrame) once its wait is
// over. All routines of a host end when the host is destroyed or its object deactivated.
//
//   engine::Routine Blink() { co_await engine::WaitForSeconds{1}; ... }
//   StartRoutine(Blink());
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Time;

struct WaitForSeconds { float seconds; };          // seconds of game time (stopped at scale 0)
struct WaitForSecondsRealtime { float seconds; };  // real seconds
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };  // checked once per frame

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;
    int frameRegistered = 0;
    std::function<bool()> condition;
    const Time* time = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(EndOfFrame);
    std::suspend_always await_transform(WaitUntil w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

using RoutineId = std::uint64_t;

// Runs the routines of one scene.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait; returns 0 when it finished right away.
  RoutineId Start(Component& host, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& host);
  bool IsRunning(RoutineId id) const;
  void Clear();

  void ResumeFrame();       // waits for time, next frame and conditions
  void ResumeEndOfFrame();  // waits for the end of the frame
  std::size_t Count() const;

 private:
  struct Entry {
    RoutineId id;
    Routine::Handle handle;
    Ref<Component> host;
    const Component* hostKey;
    bool dead = false;
  };
  void Resume(Entry& entry);
  bool Ready(const Routine::promise_type& p, bool endOfFrame) const;
  void Collect();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId nextId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
