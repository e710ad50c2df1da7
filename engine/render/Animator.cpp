/*
 * Maps integer parameters to clips and plays the chosen one on the component's object. SetInteger
 * picks the state and rewinds, then Update advances the time until the clip's end.
 */
#include "engine/render/Animator.h"

#include "engine/core/Context.h"

namespace engine::render {

void Animator::AddState(std::string parameter, int value, AnimationClip clip) {
  states_.push_back({std::move(parameter), value, std::move(clip)});
}

// Points into states_, so adding a state can invalidate it.
const AnimationClip* Animator::CurrentClip() const {
  return current_ < 0 ? nullptr : &states_[static_cast<std::size_t>(current_)].clip;
}

void Animator::SetInteger(const std::string& name, int value) {
  parameters_[name] = value;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    // The first matching state wins. Without a match the value is stored and the current clip
    // plays on.
    if (states_[i].parameter != name || states_[i].value != value) continue;
    if (static_cast<int>(i) == current_) return;
    current_ = static_cast<int>(i);
    time_ = 0;
    states_[i].clip.Apply(GetObject(), 0);
    return;
  }
}

int Animator::GetInteger(const std::string& name) const {
  auto it = parameters_.find(name);
  return it == parameters_.end() ? 0 : it->second;
}

bool Animator::IsPlaying() const {
  const AnimationClip* clip = CurrentClip();
  return clip && time_ < clip->Length();
}

void Animator::Advance(float seconds) {
  const AnimationClip* clip = CurrentClip();
  if (!clip) return;
  time_ += seconds * speed;
  // The step that passes the end is still applied, so the last keys are reached.
  clip->Apply(GetObject(), time_);
}

void Animator::Update() {
  if (IsPlaying()) Advance(GetContext().GetTime().DeltaTime());
}

}  // namespace engine::render
