#pragma once
// The application context a scene is built in: time, log, random source, clock, screen, the
// engine services (physics, drawing, sound, web, ads, ... registered by type) and the scenes.
// One frame runs in this order:
//   1 Input hooks (OS events become input)   2 Deliver hooks (web and ad callbacks)
//   3 Start of new components                4 fixed steps: FixedUpdate, scene systems, FixedStep hooks
//   5 Update   6 routines   7 Tween hooks   8 LateUpdate   9 Render hooks, end-of-frame routines,
//   EndOfFrame hooks; then deferred destruction and a requested scene load.
// The context made last is the current one (per thread) until it is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeId.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"

namespace engine {

enum class FramePhase { Input, Deliver, FixedStep, Tweens, Render, EndOfFrame };

using HookId = std::uint64_t;

// Size of the drawing surface in pixels and its density. A window narrower than the game's
// narrowest shape shows the surface letterboxed: `originY` pixels of bar below it, as many above.
struct Screen {
  int width = 1920;
  int height = 1080;
  float dpi = 96;
  int originY = 0;  // pixels from the window's bottom to the surface's
};

class Context {
 public:
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  static Context* Current();

  Time& GetTime() { return time_; }
  Log& GetLog() { return log_; }
  Random& GetRandom() { return random_; }
  Clock& GetClock() { return *clock_; }
  void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
  Screen& GetScreen() { return screen_; }

  // Services by type: Provide replaces an earlier one of the same type.
  template <class T>
  T& Provide(std::unique_ptr<T> service) {
    T& ref = *service;
    auto key = TypeId::Of<T>();
    services_.erase(key);
    services_.emplace(key, std::shared_ptr<void>(std::move(service)));
    serviceOrder_.push_back(key);
    return ref;
  }
  template <class T>
  T* Find() const {
    auto it = services_.find(TypeId::Of<T>());
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  // The service of type T, made on first use: state that lasts as long as this run.
  template <class T>
  T& Service() {
    if (T* found = Find<T>()) return *found;
    return Provide(std::make_unique<T>());
  }

  HookId AddHook(FramePhase phase, std::function<void()> hook);
  void RemoveHook(HookId id);

  // Scenes by index, each made by its builder.
  void RegisterScene(int index, std::string name, std::function<void(Scene&)> build);
  bool HasScene(int index) const { return sceneTable_.count(index) > 0; }
  Scene& LoadScene(int index);          // now
  void RequestLoadScene(int index);     // at the end of this frame
  Scene* ActiveScene() const { return active_.get(); }
  // The active scene, or the persistent one while there is none.
  Scene& CurrentScene() { return active_ ? *active_ : *persistent_; }
  Scene& PersistentScene() { return *persistent_; }
  // An empty active scene, for tests and tools.
  Scene& CreateEmptyScene(std::string name = "Empty");

  void Frame(float realDeltaSeconds);
  // Counts the beginnings and the ends of frames: what is worked out between two of them holds
  // until the next (a frame's layout, for what is asked later in it or between frames).
  unsigned long long FrameBoundaries() const { return frameBoundaries_; }
  // Sends the quit notification to every component; the main loop ends after this frame.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  void SetFocus(bool hasFocus);
  bool HasFocus() const { return focus_; }

 private:
  struct Hook {
    HookId id;
    FramePhase phase;
    std::shared_ptr<const std::function<void()>> run;
  };
  struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
  };
  void RunHooks(FramePhase phase);
  template <class F>
  void ForEachScene(F&& f);
  void ApplyPendingLoad();

  Context* previous_;
  Time time_;
  Log log_;
  Random random_;
  std::unique_ptr<Clock> clock_;
  Screen screen_;
  std::unordered_map<TypeId, std::shared_ptr<void>> services_;
  std::vector<TypeId> serviceOrder_;
  std::vector<Hook> hooks_;
  HookId nextHook_ = 0;
  std::unordered_map<int, SceneEntry> sceneTable_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  int pendingLoad_ = -1;
  unsigned long long frameBoundaries_ = 0;
  bool quitRequested_ = false;
  bool focus_ = true;
};

}  // namespace engine
