#pragma once
// An animation player driven by integer parameters: each state names a parameter and a value;
// setting the parameter to that value plays the state's clip from its start on this object (game
// time, times `speed`), unless that state is the current one already.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"

namespace engine::render {

class Animator : public Component {
 public:
  float speed = 1;

  void AddState(std::string parameter, int value, AnimationClip clip);
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;  // 0 for a parameter never set
  // True while the clip of the current state has not reached its end.
  bool IsPlaying() const;
  // Advances the current clip by `seconds` of game time (the update hook does it each frame).
  void Advance(float seconds);

 protected:
  void Update() override;

 private:
  struct State {
    std::string parameter;
    int value;
    AnimationClip clip;
  };
  const AnimationClip* CurrentClip() const;

  std::vector<State> states_;
  std::map<std::string, int, std::less<>> parameters_;
  int current_ = -1;  // index into states_
  float time_ = 0;
};

}  // namespace engine::render
