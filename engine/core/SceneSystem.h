#pragma once
// A per-scene service made on first use (the physics world, for instance). The scene calls it
// after the components' FixedUpdate of every fixed step.
namespace engine {

class Scene;

class SceneSystem {
 public:
  explicit SceneSystem(Scene& scene) : scene_(scene) {}
  virtual ~SceneSystem() = default;
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;

  virtual void FixedStep(float /*seconds*/) {}

  Scene& GetScene() const { return scene_; }

 private:
  Scene& scene_;
};

}  // namespace engine
