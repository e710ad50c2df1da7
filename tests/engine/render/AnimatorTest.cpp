/*
 * Drives an Animator through its integer parameters and checks the object's local x as frames
 * pass. A state belongs to a parameter name and a value, so setting the parameter picks the state
 * and the following frames play its track. The last test evaluates a track directly, without a
 * scene.
 */
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Context.h"

namespace engine::render {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    animator = scene.CreateObject("Curtain")->AddComponent<Animator>();
    animator->AddState("Open", 1, {{AnimationTrack::LocalPosition({{0, {0, 0, 0}}, {1, {-10, 0, 0}}})}});
    animator->AddState("Open", 0, {{AnimationTrack::LocalPosition({{0, {-10, 0, 0}}, {0.5f, {0, 0, 0}}})}});
  }
  void Run(float seconds) {
    // Adding a half rounds to the nearest frame, so 0.3 s is 18 frames even if the product falls
    // just short.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) ctx.Frame(1 / 60.f);
  }
  float X() const { return animator->GetTransform().LocalPosition().x; }

  Context ctx;
  Scene& scene = ctx.CreateEmptyScene();
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, IntegerParametersStartAtZeroAndKeepWhatIsSet) {
  EXPECT_EQ(animator->GetInteger("Open"), 0);
  EXPECT_EQ(animator->GetInteger("Other"), 0);
  animator->SetInteger("Open", 1);
  animator->SetInteger("Other", -3);
  EXPECT_EQ(animator->GetInteger("Open"), 1);
  EXPECT_EQ(animator->GetInteger("Other"), -3);
}

TEST_F(AnimatorTest, SettingAValuePlaysItsStateOverGameTime) {
  animator->SetInteger("Open", 1);
  EXPECT_TRUE(animator->IsPlaying());
  Run(0.5f);
  EXPECT_NEAR(X(), -5, 0.2f);
  Run(0.6f);
  EXPECT_FLOAT_EQ(X(), -10);
  EXPECT_FALSE(animator->IsPlaying());
  animator->SetInteger("Open", 0);
  // Setting the value moves nothing by itself; the object changes with the next frames.
  EXPECT_FLOAT_EQ(X(), -10);
  Run(0.6f);
  EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(AnimatorTest, TheCurrentStateIsNotRestartedAndAPausedGameHoldsIt) {
  animator->SetInteger("Open", 1);
  Run(0.5f);
  float halfway = X();
  animator->SetInteger("Open", 1);
  EXPECT_FLOAT_EQ(X(), halfway);
  ctx.GetTime().SetTimeScale(0);
  Run(1);
  EXPECT_FLOAT_EQ(X(), halfway);
  ctx.GetTime().SetTimeScale(1);
  animator->speed = 2;
  // At double speed 0.3 s plays 0.6 s of the track, which from the middle passes its end. At
  // normal speed x would only reach -8.
  Run(0.3f);
  EXPECT_FLOAT_EQ(X(), -10);
}

TEST_F(AnimatorTest, AValueWithoutAStateLeavesTheObjectAlone) {
  animator->SetInteger("Open", 1);
  Run(1.1f);
  animator->SetInteger("Open", 7);
  Run(0.5f);
  EXPECT_FLOAT_EQ(X(), -10);
  EXPECT_EQ(animator->GetInteger("Open"), 7);
}

TEST(AnimationTrackTest, InterpolatesBetweenKeysAndHoldsOutside) {
  AnimationTrack track{{{1, {0, 0, 0}}, {2, {10, 20, 0}}, {4, {10, 0, 0}}}, nullptr};
  struct Case {
    float t;
    Vec3 expected;
  } cases[] = {{0, {0, 0, 0}}, {1, {0, 0, 0}}, {1.5f, {5, 10, 0}}, {3, {10, 10, 0}}, {9, {10, 0, 0}}};
  // At 3 s, halfway between the keys at 2 and 4, y is halfway from 20 to 0.
  for (const Case& c : cases) EXPECT_EQ(track.Evaluate(c.t), c.expected) << c.t;
  EXPECT_FLOAT_EQ(track.Length(), 4);
  // A track without keys gives zero.
  EXPECT_EQ(AnimationTrack{}.Evaluate(1), Vec3(0));
}

}  // namespace
}  // namespace engine::render
