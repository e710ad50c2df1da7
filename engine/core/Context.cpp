/*
 * Runs one application context: it holds the services, hooks and scenes, and Frame takes the hooks
 * and scenes through the phases of a frame. In each pass over the scenes the active one goes
 * before the persistent one. A scene load requested during a frame waits in pendingLoad_ until the
 * passes are over. Contexts of one thread form a chain through previous_, so they are to be
 * destroyed in reverse order of creation.
 */
#include "engine/core/Context.h"

#include <algorithm>

namespace engine {
namespace {
thread_local Context* gCurrent = nullptr;
}

Context::Context() : previous_(gCurrent), clock_(std::make_unique<SystemClock>()) {
  // Set before the persistent scene is made, so whatever asks for Current() from then on finds
  // this context.
  gCurrent = this;
  persistent_ = std::make_unique<Scene>(*this, -1, "DontDestroyOnLoad");
}

Context::~Context() {
  // Scenes go first, while the hooks and services still exist for the destroy hooks of their
  // components.
  active_.reset();
  persistent_.reset();
  hooks_.clear();
  // Newest first. A replaced service has its key in the list twice, and the second erase finds
  // nothing to do.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  if (gCurrent == this) gCurrent = previous_;
}

Context* Context::Current() { return gCurrent; }

HookId Context::AddHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back({++nextHook_, phase, std::make_shared<const std::function<void()>>(std::move(hook))});
  return nextHook_;
}

void Context::RemoveHook(HookId id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Context::RunHooks(FramePhase phase) {
  // In order of id, so a hook removed while the phase runs is skipped and one added waits a frame.
  const HookId last = nextHook_;
  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase || hooks_[i].id > last) continue;
    const HookId id = hooks_[i].id;
    auto run = hooks_[i].run;  // shared: the hook may remove itself
    (*run)();
    // Hooks may have come and gone: go on after this one (ids ascend along the list).
    auto next = std::upper_bound(hooks_.begin(), hooks_.end(), id, [](HookId v, const Hook& h) { return v < h.id; });
    // With ids 1, 2, 3, when hook 2 removes itself, next is index 1 and i becomes 0, so ++i
    // reaches hook 3. If next is the first element, i wraps round and ++i brings it back to 0.
    i = static_cast<std::size_t>(next - hooks_.begin()) - 1;
  }
}

void Context::RegisterScene(int index, std::string name, std::function<void(Scene&)> build) {
  sceneTable_[index] = {std::move(name), std::move(build)};
}

Scene& Context::LoadScene(int index) {
  // Cleared first, so a request made while this load runs is kept for the next ApplyPendingLoad.
  pendingLoad_ = -1;
  auto it = sceneTable_.find(index);
  if (it == sceneTable_.end()) {
    log_.Error("no scene with index " + std::to_string(index));
    if (!active_) return CreateEmptyScene();
    return *active_;
  }
  std::unique_ptr<Scene> old = std::move(active_);
  old.reset();  // the old scene's destroy hooks run before the new one exists
  active_ = std::make_unique<Scene>(*this, index, it->second.name);
  Scene& scene = *active_;
  // A copy, so the running builder stays intact if it registers the same index again.
  auto build = it->second.build;
  scene.Build([&] { build(scene); });
  return scene;
}

Scene& Context::CreateEmptyScene(std::string name) {
  active_.reset();
  active_ = std::make_unique<Scene>(*this, -2, std::move(name));
  return *active_;
}

// The last request before the end of the frame wins, and a negative index cancels it.
void Context::RequestLoadScene(int index) { pendingLoad_ = index; }

void Context::ApplyPendingLoad() {
  if (pendingLoad_ < 0) return;
  LoadScene(pendingLoad_);
}

template <class F>
void Context::ForEachScene(F&& f) {
  if (active_) f(*active_);
  f(*persistent_);
}

void Context::Frame(float realDeltaSeconds) {
  ++frameBoundaries_;
  time_.BeginFrame(realDeltaSeconds);
  RunHooks(FramePhase::Input);
  RunHooks(FramePhase::Deliver);
  ForEachScene([](Scene& s) { s.RunStarts(); });
  for (int steps = time_.TakeFixedSteps(); steps > 0; --steps) {
    time_.SetInFixedStep(true);
    ForEachScene([](Scene& s) { s.RunFixedStep(Time::kFixedDeltaTime); });
    RunHooks(FramePhase::FixedStep);
    time_.SetInFixedStep(false);
  }
  ForEachScene([](Scene& s) { s.RunUpdate(); });
  ForEachScene([](Scene& s) { s.Routines().ResumeFrame(); });
  RunHooks(FramePhase::Tweens);
  ForEachScene([](Scene& s) { s.RunLateUpdate(); });
  RunHooks(FramePhase::Render);
  ForEachScene([](Scene& s) { s.Routines().ResumeEndOfFrame(); });
  RunHooks(FramePhase::EndOfFrame);
  ForEachScene([](Scene& s) { s.FlushDestroyed(); });
  ApplyPendingLoad();
  ++frameBoundaries_;
}

void Context::Quit() {
  if (quitRequested_) return;
  // Set before the pass, so a Quit called from a quit hook returns at once.
  quitRequested_ = true;
  ForEachScene([](Scene& s) { s.RunQuit(); });
}

void Context::SetFocus(bool hasFocus) {
  focus_ = hasFocus;
  ForEachScene([hasFocus](Scene& s) { s.RunFocus(hasFocus); });
}

}  // namespace engine
