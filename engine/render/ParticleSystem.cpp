/*
 * Runs bursts of particles in world space on the CPU. Play emits a burst at once; Update then
 * feeds the frame time to Simulate, which moves and ages the particles, drops expired ones and
 * emits again each cycle while looping. Particles in flight keep moving after Stop, since Simulate
 * doesn't ask whether the system plays.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine::render {
namespace {
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { GetScene().System<RenderRegistry>().Add(this); }
void ParticleSystem::OnDisable() { GetScene().System<RenderRegistry>().Remove(this); }

void ParticleSystem::Update() { Simulate(GetContext().GetTime().DeltaTime()); }

void ParticleSystem::Play() {
  // Ignored while playing, which for a one-shot system lasts until its last particle is gone.
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  Emit();
}

void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

Vec3 ParticleSystem::RandomDirection() {
  // Uniform on the spherical cap around +y whose half-angle is the spread.
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
  // Equal steps of the cosine cover equal areas of a sphere, so directions don't crowd at the
  // pole. At a spread of 0 cosMax is 1 and the result is +y; at 180 it is -1 and the whole sphere
  // is open.
  float cosTheta = 1 - unit(random_) * (1 - cosMax);
  float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  float phi = unit(random_) * 6.2831853f;
  Vec3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
  return GetTransform().Rotation() * local;
}

void ParticleSystem::Emit() {
  std::uniform_real_distribution<float> speedScale(0.5f, 1.0f);
  Vec3 origin = GetTransform().Position();
  for (int i = 0; i < burstCount; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = RandomDirection() * (startSpeed * speedScale(random_));
    // Kept above zero because ColorOf and SizeOf divide by it.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  for (Particle& p : particles_) {
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    p.age += seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    cycleTime_ += seconds;
    // A long step may span several cycles: with duration 1, a cycle time of 2.5 emits two bursts
    // and leaves 0.5. The floor of 1e-3 lets the loop end even when the duration is 0.
    while (emitting_ && cycleTime_ >= duration) {
      if (!loop) {
        emitting_ = false;
        break;
      }
      cycleTime_ -= std::max(duration, 1e-3f);
      Emit();
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::ColorOf(const Particle& p) const { return Lerp(startColor, endColor, p.age / p.lifetime); }

// Shifts the size given at birth, so a particle ends at endSize if startSize hasn't changed since.
float ParticleSystem::SizeOf(const Particle& p) const {
  float t = p.age / p.lifetime;
  return p.size + (endSize - startSize) * t;
}

}  // namespace engine::render
