#pragma once
// On a pooled particle effect: once every particle system on its object and below has played
// out, the object is switched off, which hands it back to its pool for the next use.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

class PooledEffect : public engine::Component {
 public:
  // Places the effect and starts all its particle systems.
  void Play(engine::Vec3 position);

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::vector<engine::render::ParticleSystem*> systems_;
};
