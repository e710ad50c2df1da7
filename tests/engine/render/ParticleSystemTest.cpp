/*
 * Drives a particle system through its life in a bare scene: bursts, looping, stopping, fading and
 * random directions. Play emits the first burst at once, and later changes come from running
 * frames of 1/60 s or from calling Simulate directly. The fixture's short cycle and longer
 * particle life keep the end of emission apart from the death of the last particle.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Context.h"

namespace engine::render {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem& Make() {
    auto* p = scene.CreateObject("Burst")->AddComponent<ParticleSystem>();
    p->duration = 0.5f;
    p->startLifetime = 1;
    p->burstCount = 12;
    return *p;
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number doesn't lose
    // one: 0.6 s gives 36 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) ctx.Frame(1 / 60.f);
  }
  Context ctx;
  Scene& scene = ctx.CreateEmptyScene();
};

TEST_F(ParticleSystemTest, OneBurstPlaysUntilItsLastParticleDies) {
  ParticleSystem& p = Make();
  p.GetTransform().SetPosition({2, 3, 4});
  EXPECT_FALSE(p.IsPlaying());
  p.Play();
  EXPECT_TRUE(p.IsPlaying());
  ASSERT_EQ(p.Particles().size(), 12u);
  for (const auto& particle : p.Particles()) EXPECT_EQ(particle.position, Vec3(2, 3, 4));
  Run(0.6f);  // the cycle is over, the particles live on
  EXPECT_TRUE(p.IsPlaying());
  EXPECT_EQ(p.Particles().size(), 12u);
  for (const auto& particle : p.Particles()) EXPECT_NE(particle.position, Vec3(2, 3, 4));
  // Now 1.1 s in all, past the one-second lifetime.
  Run(0.5f);
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_TRUE(p.Particles().empty());
}

TEST_F(ParticleSystemTest, PlayWhilePlayingDoesNotBurstAgain) {
  ParticleSystem& p = Make();
  p.Play();
  p.Play();
  EXPECT_EQ(p.Particles().size(), 12u);
}

TEST_F(ParticleSystemTest, LoopBurstsEachCycleUntilStopped) {
  ParticleSystem& p = Make();
  p.loop = true;
  // Outlives the 2.6 s this test runs, so the count is bursts times 12 with no deaths mixed in.
  p.startLifetime = 10;
  p.Play();
  Run(1.6f);  // bursts at 0, 0.5, 1.0, 1.5
  EXPECT_EQ(p.Particles().size(), 48u);
  p.Stop();
  // Stop ends playing at once even with particles alive, whereas a burst that runs out by itself
  // counts as playing until the last one dies.
  EXPECT_FALSE(p.IsPlaying());
  Run(1);
  EXPECT_EQ(p.Particles().size(), 48u);  // no new bursts; the living ones finish
  p.Clear();
  EXPECT_TRUE(p.Particles().empty());
}

TEST_F(ParticleSystemTest, RunsOnGameTimeAndFadesToTheEndColour) {
  ParticleSystem& p = Make();
  p.startColor = {1, 0, 0, 1};
  p.endColor = {1, 0, 0, 0};
  p.startSize = 0.2f;
  p.endSize = 0.6f;
  p.Play();
  ctx.GetTime().SetTimeScale(0);
  Run(2);
  EXPECT_TRUE(p.IsPlaying());
  EXPECT_FLOAT_EQ(p.Particles()[0].age, 0);
  ctx.GetTime().SetTimeScale(1);
  // Half of the one-second life: alpha goes from 1 to 0.5 and size from 0.2 to 0.4, halfway to
  // 0.6.
  p.Simulate(0.5f);
  EXPECT_NEAR(p.ColorOf(p.Particles()[0]).a, 0.5f, 1e-5f);
  EXPECT_NEAR(p.SizeOf(p.Particles()[0]), 0.4f, 1e-5f);
}

TEST_F(ParticleSystemTest, DirectionsStayInsideTheSpreadAndLeaveTheGameRandomAlone) {
  ParticleSystem& p = Make();
  p.spreadAngle = 30;
  p.gravity = {0, 0, 0};
  p.burstCount = 200;
  Random reference;
  reference.Seed(7);
  ctx.GetRandom().Seed(7);
  p.Play();
  // Both generators share a seed, so their next numbers agree only if Play drew nothing from the
  // game's own.
  EXPECT_EQ(ctx.GetRandom().Range(0, 1000000), reference.Range(0, 1000000));
  for (const auto& particle : p.Particles()) {
    Vec3 dir = glm::normalize(particle.velocity);
    // The burst's axis is +y. A direction within 30 degrees of it has a y of at least cos 30,
    // about 0.866.
    EXPECT_GE(dir.y, std::cos(glm::radians(30.0f)) - 1e-4f);
    float speed = glm::length(particle.velocity);
    EXPECT_GE(speed, p.startSpeed * 0.5f - 1e-4f);
    EXPECT_LE(speed, p.startSpeed + 1e-4f);
  }
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenCreated) {
  SceneObject* object = nullptr;
  scene.Build([&] {
    object = scene.CreateObject("Auto");
    // Set after AddComponent, so the test relies on Build waking the objects only once the
    // callback has finished.
    object->AddComponent<ParticleSystem>()->playOnAwake = true;
  });
  EXPECT_TRUE(object->GetComponent<ParticleSystem>()->IsPlaying());
}

}  // namespace
}  // namespace engine::render
