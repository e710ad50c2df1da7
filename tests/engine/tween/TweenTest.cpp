/*
 * Runs tweens on a real scene by stepping the context in frames of a sixtieth of a second, then
 * looks at the animated values and the callbacks. Shortcuts such as Fade or MoveLocal start a
 * tween and return a handle for setting ease, delay, loops and callbacks. Tweens belong to a
 * target, through which StopTweens finds them and with whose destruction they end. Expected values
 * follow from the frame count, so durations are best read as multiples of 60 frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"

namespace engine::tween {
namespace {

constexpr float kFrame = 1.0f / 60;

class TweenTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ctx.Frame(kFrame);
  }
  // Must stay the first member: the ones below are initialised from it in order of declaration.
  Context ctx;
  Scene& scene = ctx.CreateEmptyScene();
  SceneObject* object = ui::CreateUIObject(scene, "Panel");
  Transform& transform = object->GetTransform();
  ui::CanvasGroup* group = object->AddComponent<ui::CanvasGroup>();
};

TEST_F(TweenTest, FadeStoppedHalfwayStaysAndRunsNoCompletion) {
  bool completed = false;
  Fade(*group, 0, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  // 30 frames are half of the one-second fade, so linear easing from 1 to 0 gives 0.5.
  Frames(30);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-3);
  float stoppedAt = group->alpha;
  // The return value is the number of tweens stopped. Without the second argument the value stays
  // where it is and the completion is skipped.
  EXPECT_EQ(StopTweens(*group), 1);
  Frames(60);
  EXPECT_EQ(group->alpha, stoppedAt);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweener::Of(ctx).RunningCount(), 0);
}

TEST_F(TweenTest, StoppingWithCompleteJumpsToTheEndAndRunsTheCompletion) {
  int completed = 0;
  auto handle = Fade(*group, 0.25f, 1).OnComplete([&] { ++completed; });
  Frames(10);
  // Passing true sets the end value exactly and runs the completion before returning.
  EXPECT_EQ(StopTweens(*group, true), 1);
  EXPECT_EQ(group->alpha, 0.25f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(handle.IsActive());
  handle.Kill(true);  // over already: nothing happens
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, UnscaledFadeCompletesWhileTheTimeScaleIsZero) {
  ctx.GetTime().SetTimeScale(0);
  auto* other = ui::CreateUIObject(scene, "Other")->AddComponent<ui::CanvasGroup>();
  bool completed = false;
  Fade(*group, 0, 0.2f).SetUnscaled().OnComplete([&] { completed = true; });
  Fade(*other, 0, 0.2f);
  // 0.2 s is 12 frames. After 11 the fade must still be running; the two that follow take it past
  // the end with a frame to spare for rounding.
  Frames(11);
  EXPECT_FALSE(completed);
  EXPECT_GT(group->alpha, 0);
  Frames(2);
  EXPECT_TRUE(completed);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(other->alpha, 1) << "a scaled fade waits for game time";
}

TEST_F(TweenTest, LoopingTweenRestartsFromItsStart) {
  transform.SetLocalPosition({2, 0, 0});
  int completed = 0;
  // Three loops of 60 frames end at frame 180, so the 200 frames below show two jumps back to the
  // start and one completion. The start value of 2 is kept for each loop, not read again from
  // where the last one ended.
  MoveLocal(transform, {12, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completed; });
  std::vector<float> xs;
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    xs.push_back(transform.LocalPosition().x);
  }
  int restarts = 0;
  for (std::size_t i = 1; i < xs.size(); ++i) {
    EXPECT_LE(xs[i], 12.0f);
    EXPECT_GE(xs[i], 2.0f);
    if (xs[i] < xs[i - 1]) {
      ++restarts;
      // One linear frame covers 10 / 60, about 0.17, so the first value after a restart lies close
      // to 2.
      EXPECT_LT(xs[i], 2.5f) << "back at the start value, frame " << i;
    }
  }
  EXPECT_EQ(restarts, 2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(xs.back(), 12.0f);
}

TEST_F(TweenTest, EndlessLoopKeepsGoing) {
  auto handle = RotateLocal(transform, {0, 0, 180}, 2, RotateMode::Beyond360).SetEase(Ease::Linear).SetLoops(-1);
  Frames(60 * 7);  // 3.5 loops
  EXPECT_TRUE(handle.IsActive());
  // Half of a loop remains after three full ones, and half of 180 degrees is 90.
  EXPECT_NEAR(transform.LocalEulerAngles().z, 90, 0.5f);
}

TEST_F(TweenTest, IntegerCounterStepsThroughIntegersAndEndsAtItsEnd) {
  std::vector<int> steps;
  bool completed = false;
  Counter(ctx, 0, 10, 0.5f, [&](int v) { steps.push_back(v); }).OnComplete([&] { completed = true; });
  Frames(40);
  ASSERT_TRUE(completed);
  // Half a second is 30 frames; rounding in the summed frame times may add one more.
  EXPECT_GE(steps.size(), 30u);
  EXPECT_LE(steps.size(), 31u) << "one step a frame";
  EXPECT_EQ(steps.back(), 10);
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
  // The first step already counts one frame of the half second (out-quad: 0.66 rounds to 1);
  // from there every integer up to 10 shows, none skipped.
  std::set<int> distinct(steps.begin(), steps.end());
  EXPECT_EQ(distinct, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(TweenTest, CounterRoundsToTheNearestInteger) {
  std::vector<int> steps;
  Counter(ctx, 0, 3, 1, [&](int v) { steps.push_back(v); }).SetEase(Ease::Linear);
  Frames(9);  // 0.15 s: 0.45 rounds down
  EXPECT_EQ(steps.back(), 0);
  Frames(1);  // 0.1667 s: 0.5 rounds up
  EXPECT_EQ(steps.back(), 1);
}

TEST_F(TweenTest, ShakeEndsExactlyAtItsStart) {
  Vec3 start{3, 4, 5};
  transform.SetLocalPosition(start);
  Quat turn = EulerToQuat({10, 20, 30});
  transform.SetLocalRotation(turn);
  bool moved = false, turned = false;
  // Both shakes run on the same transform at once, one on position and one on rotation, so neither
  // may disturb the other.
  ShakePosition(transform, 0.5f, 2, 30, 90);
  ShakeRotation(transform, 0.5f, 25, 30, 90);
  for (int i = 0; i < 29; ++i) {
    Frames(1);
    Vec3 offset = transform.LocalPosition() - start;
    // A strength of 2 on each of three axes limits the offset to 2 times the square root of 3,
    // about 3.46.
    EXPECT_LE(glm::length(offset), 2 * std::sqrt(3.0f) + 1e-4f);
    moved = moved || glm::length(offset) > 0.1f;
    turned = turned || glm::angle(transform.LocalRotation() * glm::inverse(turn)) > 0.01f;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(turned);
  // The loop stopped one frame short of the 30 that the shakes last; these frames take them over
  // the end, where the start values must be back exactly.
  Frames(3);
  EXPECT_EQ(transform.LocalPosition(), start);
  EXPECT_EQ(transform.LocalRotation(), glm::normalize(turn));
  EXPECT_EQ(Tweener::Of(ctx).RunningCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  MoveLocal(transform, {100, 0, 0}, 1);
  Frames(30);
  // Half way through, out-quad has covered 1 - 0.5² = 0.75 of the distance.
  EXPECT_NEAR(transform.LocalPosition().x, 75, 0.1f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
  transform.SetLocalScale(Vec3(1));
  Scale(transform, 3, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(15);
  EXPECT_EQ(transform.LocalScale(), Vec3(1));
  transform.SetLocalScale(Vec3(2));  // changed during the delay
  // 15 frames use up the delay and 30 are half of the tween. Starting from 2, the scale is then
  // 2.5; had the start been read when the tween was created, it would be 2.
  Frames(15 + 30);
  EXPECT_NEAR(transform.LocalScale().x, 2.5f, 0.02f);
}

TEST_F(TweenTest, RotationTakesTheShortWayOrTurnsBeyond360) {
  struct Case {
    RotateMode mode;
    Vec3 end;
    float halfway;  // z in degrees
  } cases[] = {{RotateMode::Shortest, {0, 0, 270}, 315}, {RotateMode::Beyond360, {0, 0, 270}, 135},
               {RotateMode::Beyond360, {0, 0, 720}, 0}};
  // The short way from 0 to 270 goes back by 90, so half way is -45, or 315. Going the full way
  // gives 135 instead, and half of 720 is one whole turn, which reads as 0.
  for (const Case& c : cases) {
    transform.SetLocalEulerAngles({0, 0, 0});
    RotateLocal(transform, c.end, 1, c.mode).SetEase(Ease::Linear);
    Frames(30);
    float z = transform.LocalEulerAngles().z;
    // Adding 720 keeps the argument of fmod positive, and the remainder compares the angles
    // without regard to whole turns.
    EXPECT_NEAR(std::fmod(z - c.halfway + 720, 360), 0, 0.5f) << z;
    Frames(31);
    EXPECT_NEAR(glm::angle(transform.LocalRotation() * glm::inverse(EulerToQuat(c.end))), 0, 1e-3f);
  }
}

TEST_F(TweenTest, TweenEndsQuietlyWhenItsTargetDies) {
  int calls = 0;
  Move(transform, {10, 0, 0}, 1).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
  Frames(5);
  // The update callback has already run by now, so the test compares with this count and not with
  // 0.
  int before = calls;
  scene.Destroy(object);
  Frames(120);
  EXPECT_EQ(calls, before);
  EXPECT_EQ(Tweener::Of(ctx).RunningCount(), 0);
}

TEST_F(TweenTest, RectAndTransformShareTheirTweensButGraphicsDoNot) {
  auto* rect = object->GetComponent<ui::RectTransform>();
  auto* image = object->AddComponent<ui::Image>();
  AnchorPos(*rect, {100, 0}, 1);
  Scale(transform, 0, 1);
  Fade(*image, 0, 1);
  Frames(10);
  // The anchor move and the scale count as tweens of one target, so stopping through the rect ends
  // both and leaves none for the transform. The image's fade is on the same object but has the
  // image as its target, so it goes on.
  EXPECT_EQ(StopTweens(*rect), 2);
  Vec2 at = rect->AnchoredPosition();
  Frames(10);
  EXPECT_EQ(rect->AnchoredPosition(), at);
  EXPECT_LT(image->Alpha(), 1);
  EXPECT_EQ(StopTweens(transform), 0);
  EXPECT_EQ(StopTweens(*image), 1);
}

TEST_F(TweenTest, ColourAndGraphicFade) {
  auto* image = object->AddComponent<ui::Image>();
  ColorTo(*image, {0, 0.5f, 1, 0.5f}, 0.5f).SetEase(Ease::Linear);
  Frames(15);
  // 15 of 30 frames are half way: red goes from 1 to 0 and reads 0.5, alpha goes from 1 to 0.5 and
  // reads 0.75.
  EXPECT_NEAR(image->color.r, 0.5f, 1e-3);
  EXPECT_NEAR(image->color.a, 0.75f, 1e-3);
  Frames(16);
  EXPECT_EQ(image->color, (Color{0, 0.5f, 1, 0.5f}));
  Fade(*image, 1, 0);
  Frames(1);
  EXPECT_EQ(image->Alpha(), 1) << "a zero-length tween ends in its first frame";
}

TEST_F(TweenTest, TweenStartedByACompletionRunsFromTheNextFrame) {
  std::vector<float> seen;
  Fade(*group, 0, 0.1f).OnComplete([&] {
    Fade(*group, 1, 0.1f).SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(group->alpha); });
  });
  // The first fade takes 6 frames, so the seventh is the first step of the one its completion
  // started: one sixth of the way from 0 to 1.
  Frames(7);
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.front(), 1.0f / 6, 1e-3) << "the first step is one whole frame";
  Frames(10);
  EXPECT_EQ(group->alpha, 1);
}

TEST_F(TweenTest, TargetlessTweenCanBeGivenATarget) {
  float value = 0;
  // The getter and setter say nothing about an owner; SetTarget is what lets StopTweens find this
  // tween through the group.
  To(ctx, [&] { return value; }, [&](float v) { value = v; }, 10, 1).SetTarget(*group);
  Frames(5);
  EXPECT_EQ(StopTweens(*group), 1);
  float at = value;
  Frames(5);
  EXPECT_EQ(value, at);
}

}  // namespace
}  // namespace engine::tween
