/*
 * Hangs a burst of particles under the main camera, so that it moves with the view. The camera is
 * found by its tag, a child object is placed in the camera's local space, and one flag picks
 * between two sets of values for its particle system. Without a tagged camera nothing is created
 * and the result is null, so callers must check it.
 */
#include "game/scenes/CameraParticles.h"

#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureCache.h"

namespace {
engine::render::Camera* MainCamera(engine::Scene& scene) {
  for (engine::render::Camera* camera : scene.FindObjectsOfType<engine::render::Camera>(true))
    if (camera->GetObject().Tag() == "MainCamera") return camera;
  return nullptr;
}
}  // namespace

engine::render::ParticleSystem* BuildCameraParticles(engine::Scene& scene, const char* name, bool win) {
  engine::render::Camera* camera = MainCamera(scene);
  if (!camera) return nullptr;
  engine::SceneObject* object = scene.CreateObject(name, &camera->GetObject());
  // In front of the camera, a little above the middle of the view.
  object->GetTransform().SetLocalPosition({0, win ? 0.2f : 0.9f, 3.2f});
  auto* particles = object->AddComponent<engine::render::ParticleSystem>();
  // The texture cache is optional: when the context has none, the texture stays unset and the
  // system is still built and returned.
  if (auto* textures = scene.GetContext().Find<engine::render::TextureCache>())
    particles->texture = textures->LoadTexture(win ? "Sprites/Particles/Sparkle" : "Sprites/Particles/Puff");
  particles->duration = 2;
  particles->burstCount = win ? 120 : 36;
  particles->startLifetime = win ? 2.2f : 2.4f;
  particles->startSpeed = win ? 4.2f : 0.9f;
  particles->startSize = win ? 0.3f : 0.26f;
  particles->endSize = win ? 0.12f : 0.4f;
  particles->startColor = win ? engine::Color{1, 0.86f, 0.35f, 1} : engine::Color{0.72f, 0.72f, 0.78f, 0.75f};
  // Both end colours have zero opacity, so particles fade out over their life instead of vanishing
  // at once.
  particles->endColor = win ? engine::Color{1, 0.95f, 0.6f, 0} : engine::Color{0.5f, 0.5f, 0.56f, 0};
  particles->gravity = win ? engine::Vec3{0, -3.2f, 0} : engine::Vec3{0, -0.6f, 0};
  particles->spreadAngle = win ? 55 : 180;
  return particles;
}
