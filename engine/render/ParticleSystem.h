#pragma once
// Simple particle bursts: each cycle of `duration` seconds emits `burstCount` particles at the
// object's position, flying out in random directions and fading from the start colour to the end
// colour over their lifetime. Runs on game time; particles live in world space and are drawn as
// camera-facing squares. The random directions come from the system's own generator, so
// particles never disturb the game's seeded random source.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace engine::render {

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec3 position;
    Vec3 velocity;   // world units per second
    float age = 0;   // seconds
    float lifetime = 1;
    float size = 0.1f;
  };

  float duration = 1;          // seconds of one cycle
  bool loop = false;           // start a new cycle after each one, until stopped
  bool playOnAwake = false;
  int burstCount = 20;         // particles at the start of each cycle
  float startLifetime = 1;     // seconds
  float startSpeed = 3;        // world units per second, scaled by 0.5..1 at random
  float startSize = 0.2f;      // world units
  float endSize = 0.2f;        // world units at the end of a particle's life
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  Vec3 gravity{0, -9.81f, 0};  // world units per second squared
  float spreadAngle = 180;     // degrees around the object's +y the directions may deviate
  TexturePtr texture;          // none: plain squares

  // Starts a cycle unless the system is playing already.
  void Play();
  // Ends emission; living particles finish their lives.
  void Stop();
  void Clear();
  // From Play until Stop, or for a single burst until its cycle ended and its last particle died.
  bool IsPlaying() const { return playing_; }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Colour and size of a particle at its age.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  // Advances the system by `seconds` of game time (the update hook does it each frame).
  void Simulate(float seconds);
  void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Emit();
  Vec3 RandomDirection();

  std::vector<Particle> particles_;
  std::minstd_rand random_{20240917u};
  float cycleTime_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine::render
