#include "game/core/PooledEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void PooledEffect::Awake() { systems_ = GetObject().GetComponentsInChildren<engine::render::ParticleSystem>(true); }

void PooledEffect::Play(engine::Vec3 position) {
  // The particles start where the object stands when they are emitted: place it first.
  GetTransform().SetPosition(position);
  for (engine::render::ParticleSystem* system : systems_) system->Play();
}

void PooledEffect::Update() {
  for (const engine::render::ParticleSystem* system : systems_)
    if (system->IsPlaying()) return;
  GetObject().SetActive(false);
}
