#pragma once
// The drawing components of one scene that are enabled on active objects, in the order they
// were enabled. They add and remove themselves; the renderer and the main-camera lookup read it.
#include <algorithm>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine::render {

class Camera;
class Light;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;

class RenderRegistry : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;

  void Add(Camera* c) { cameras_.push_back(c); }
  void Remove(Camera* c) { std::erase(cameras_, c); }
  void Add(Light* l) { lights_.push_back(l); }
  void Remove(Light* l) { std::erase(lights_, l); }
  void Add(MeshRenderer* m) { meshes_.push_back(m); }
  void Remove(MeshRenderer* m) { std::erase(meshes_, m); }
  void Add(SpriteRenderer* s) { sprites_.push_back(s); }
  void Remove(SpriteRenderer* s) { std::erase(sprites_, s); }
  void Add(ParticleSystem* p) { particles_.push_back(p); }
  void Remove(ParticleSystem* p) { std::erase(particles_, p); }

  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<Light*>& Lights() const { return lights_; }
  const std::vector<MeshRenderer*>& MeshRenderers() const { return meshes_; }
  const std::vector<SpriteRenderer*>& SpriteRenderers() const { return sprites_; }
  const std::vector<ParticleSystem*>& ParticleSystems() const { return particles_; }

 private:
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<SpriteRenderer*> sprites_;
  std::vector<ParticleSystem*> particles_;
};

}  // namespace engine::render
