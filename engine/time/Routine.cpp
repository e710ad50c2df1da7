/*
 * Drives coroutines through a list of entries. A co_await stores in the promise what is waited for
 * and in which frame; Ready tests that record, and Resume runs the coroutine to its next wait.
 * Stopping an entry only marks it dead, and Collect destroys dead entries once no routine is
 * running, which `depth_` tracks. ResumeFrame and ResumeEndOfFrame are the two passes of a frame,
 * and both end the routines of hosts that are gone or inactive.
 */
#include "engine/time/Routine.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

// Returning normally lets the coroutine go on to its final suspend point, so Resume sees done()
// and marks the entry dead; other routines keep running.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    LogError(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    LogError("routine stopped by an exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = WaitKind::GameSeconds;
  until = time->Now() + w.seconds;
  // Ready compares this with the current frame, so a wait of 0 seconds made in frame 7 ends in
  // frame 8 at the earliest.
  frameRegistered = time->FrameCount();
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = WaitKind::RealSeconds;
  until = time->UnscaledNow() + w.seconds;
  frameRegistered = time->FrameCount();
  return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::NextFrame;
  frameRegistered = time->FrameCount();
  return {};
}
std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  wait = WaitKind::EndOfFrame;
  frameRegistered = time->FrameCount();
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = WaitKind::Until;
  condition = std::move(w.condition);
  frameRegistered = time->FrameCount();
  return {};
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& host, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  // Set before the first resume, because every await_transform reads the clock through it; the
  // initial suspend leaves room for this.
  h.promise().time = &time_;
  // Held by pointer so that `e` stays valid when the routine starts others and entries_
  // reallocates.
  auto entry = std::make_unique<Entry>(Entry{++nextId_, h, Ref<Component>(&host), &host});
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  Resume(e);
  // Read before Collect, which may delete the entry. It is also 0 when the routine stopped itself
  // during this first run.
  RoutineId id = e.dead ? 0 : e.id;
  if (depth_ == 0) Collect();
  return id;
}

void RoutineScheduler::Resume(Entry& e) {
  // While depth_ is above 0, Stop, StopAll and Clear only mark entries, since destroying a
  // coroutine that is still executing is undefined.
  ++depth_;
  e.handle.promise().wait = WaitKind::None;
  e.handle.resume();
  --depth_;
  if (e.handle.done()) e.dead = true;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id) e->dead = true;
  if (depth_ == 0) Collect();
}

void RoutineScheduler::StopAll(const Component& host) {
  for (auto& e : entries_)
    if (e->hostKey == &host) e->dead = true;
  if (depth_ == 0) Collect();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const auto& e : entries_)
    if (e->id == id) return !e->dead;
  return false;
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) e->dead = true;
  if (depth_ == 0) Collect();
}

std::size_t RoutineScheduler::Count() const {
  std::size_t n = 0;
  for (const auto& e : entries_) n += e->dead ? 0 : 1;
  return n;
}

bool RoutineScheduler::Ready(const Routine::promise_type& p, bool endOfFrame) const {
  // A wait for the end of the frame ends in the frame it was made; every other wait lasts at
  // least until the next frame.
  if (p.wait == WaitKind::EndOfFrame) return endOfFrame;
  if (p.frameRegistered >= time_.FrameCount()) return false;
  switch (p.wait) {
    case WaitKind::EndOfFrame: return endOfFrame;
    case WaitKind::NextFrame: return !endOfFrame;
    case WaitKind::GameSeconds: return !endOfFrame && time_.Now() >= p.until;
    case WaitKind::RealSeconds: return !endOfFrame && time_.UnscaledNow() >= p.until;
    // An empty condition counts as met, so the wait ends in the next frame.
    case WaitKind::Until: return !endOfFrame && (!p.condition || p.condition());
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::ResumeFrame() {
  // Routines started while resuming are appended; they wait until a later frame.
  ++depth_;
  // The size is read again each round, so routines appended here are visited too, but their waits
  // carry this frame's number and Ready turns them down.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.dead) continue;
    Component* host = e.host.Get();
    if (!host || !host->GetObject().ActiveInHierarchy()) {
      e.dead = true;
      continue;
    }
    if (Ready(e.handle.promise(), false)) Resume(e);
  }
  --depth_;
  Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
  // Only routines that waited before this phase began; a wait made here ends next frame.
  ++depth_;
  // The fixed count leaves out routines started in this pass, and one visit per entry keeps a
  // routine that awaits EndOfFrame in a loop from running twice.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.dead) continue;
    Component* host = e.host.Get();
    if (!host || !host->GetObject().ActiveInHierarchy()) {
      e.dead = true;
      continue;
    }
    if (e.handle.promise().wait == WaitKind::EndOfFrame && Ready(e.handle.promise(), true)) Resume(e);
  }
  --depth_;
  Collect();
}

// Call only at depth_ 0: it destroys coroutine frames and shifts the vector that the resume passes
// index.
void RoutineScheduler::Collect() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
    if (!e->dead) return false;
    e->handle.destroy();
    return true;
  });
}

}  // namespace engine
