#pragma once
// Where sounds are heard from: spatial sources are quieter far from it and panned to its sides.
// The first enabled listener counts.
#include "engine/core/Component.h"

namespace engine::audio {

class AudioListener : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::audio
