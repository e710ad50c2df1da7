/*
 * Checks how queued events become the state a game reads during a frame. A test queues events,
 * runs a frame of the Context, which applies them through the hook of Input, and then asks the
 * getters. A press and release of one button, or the begin and end of one touch, are spread over
 * two frames, and what was queued after the held-back event waits with it. The first touch also
 * drives mouse button 0 and the mouse position.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace engine::input {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void Frame() { ctx.Frame(1.0f / 60); }
  Context ctx;
  // Initialised from ctx, so ctx has to be declared before it. Nothing else provides an Input
  // here, so this call creates it.
  Input& input = Input::Of(ctx);
};

TEST_F(InputTest, OfProvidesOneServicePerContext) {
  EXPECT_EQ(&Input::Of(ctx), &input);
  EXPECT_EQ(ctx.Find<Input>(), &input);
}

// Both events are queued before the first frame. Frame one shows the press at (10, 20), frame two
// the release at (12, 22), and frame three neither. If both were applied at once, a quick click
// would go unseen by code that polls once a frame.
TEST_F(InputTest, PressAndReleaseEachTakeAFrame) {
  input.QueueMouseButton(0, true, {10, 20});
  input.QueueMouseButton(0, false, {12, 22});
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  // The position belongs to the press; that of the release must wait along with it.
  EXPECT_EQ(input.MousePosition(), Vec2(10, 20));
  Frame();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.MousePosition(), Vec2(12, 22));
  Frame();
  EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(InputTest, HeldButtonStaysHeldWithoutEvents) {
  input.QueueMouseButton(1, true, {0, 0});
  Frame();
  Frame();
  EXPECT_TRUE(input.GetMouseButton(1));
  // Down is true only in the frame of the press, while the held state lasts until a release.
  EXPECT_FALSE(input.GetMouseButtonDown(1));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButton(7));  // no such button
}

TEST_F(InputTest, EventsAfterADeferredOneKeepTheirOrder) {
  input.QueueMouseButton(0, true, {1, 1});
  input.QueueMouseButton(0, false, {2, 2});
  input.QueueText("a");
  Frame();
  // Letting the text overtake the release would change the order in which the user did things.
  EXPECT_EQ(input.InputString(), "");  // the text came after the release
  Frame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.InputString(), "a");
}

TEST_F(InputTest, TouchGoesThroughItsPhases) {
  input.QueueTouch(7, TouchPhase::Began, {100, 100});
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
  input.QueueTouch(7, TouchPhase::Moved, {110, 95});
  Frame();
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
  // The change since the frame before: 110 - 100 = 10 and 95 - 100 = -5.
  EXPECT_EQ(input.Touches()[0].deltaPosition, Vec2(10, -5));
  // A frame with no event for the finger turns it Stationary and clears the delta, so an old
  // movement is not counted twice.
  Frame();
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(input.Touches()[0].deltaPosition, Vec2(0, 0));
  input.QueueTouch(7, TouchPhase::Ended, {110, 95});
  Frame();
  // An ended touch stays in the list for one frame, so that its last phase can be read, and is
  // gone in the next.
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, TouchThatBeginsAndEndsBeforeAFrameShowsBothPhases) {
  // Cancelling is held back just as ending is; otherwise the touch would vanish without its Began
  // being seen.
  input.QueueTouch(1, TouchPhase::Began, {5, 5});
  input.QueueTouch(1, TouchPhase::Canceled, {5, 5});
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Canceled);
}

TEST_F(InputTest, FirstTouchDrivesTheMouseAndASecondDoesNot) {
  input.QueueTouch(1, TouchPhase::Began, {50, 60});
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.MousePosition(), Vec2(50, 60));
  input.QueueTouch(2, TouchPhase::Began, {300, 300});
  // Queued in the same frame as the start of finger 2. Events of different fingers do not hold
  // each other back, so both show after one frame.
  input.QueueTouch(1, TouchPhase::Moved, {55, 65});
  Frame();
  EXPECT_EQ(input.TouchCount(), 2);
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.MousePosition(), Vec2(55, 65));
  input.QueueTouch(2, TouchPhase::Ended, {300, 300});
  Frame();
  EXPECT_TRUE(input.GetMouseButton(0)) << "the second finger leaving does not release the mouse";
  input.QueueTouch(1, TouchPhase::Ended, {56, 66});
  Frame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.MousePosition(), Vec2(56, 66));
}

// Moved or Ended without an earlier Began must neither create a touch nor release the mouse button
// that touches drive.
TEST_F(InputTest, EventsForAFingerThatIsNotDownAreIgnored) {
  input.QueueTouch(3, TouchPhase::Moved, {1, 1});
  input.QueueTouch(3, TouchPhase::Ended, {1, 1});
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysAndTypedText) {
  input.QueueKey(Key::Escape, true);
  input.QueueText("ab");
  input.QueueText("\b");
  input.QueueText("\xC3\xA9");
  Frame();
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  EXPECT_TRUE(input.GetKey(Key::Escape));
  // Pieces of text are joined in the order queued, with backspace kept as a character and not
  // applied. The last two bytes are one character in UTF-8. The next frame starts with an empty
  // string.
  EXPECT_EQ(input.InputString(), "ab\b\xC3\xA9");
  input.QueueKey(Key::Escape, false);
  Frame();
  EXPECT_TRUE(input.GetKeyUp(Key::Escape));
  EXPECT_FALSE(input.GetKey(Key::Escape));
  EXPECT_EQ(input.InputString(), "");
}

TEST_F(InputTest, ServiceEndsItsHookWhenReplaced) {
  // After this line the fixture's input refers to a destroyed object, so the test goes on with
  // fresh alone.
  ctx.Provide(std::make_unique<Input>(ctx));  // the old one is destroyed; its hook must go too
  Input& fresh = Input::Of(ctx);
  fresh.QueueMouseButton(0, true, {1, 2});
  Frame();
  EXPECT_TRUE(fresh.GetMouseButtonDown(0));
}

}  // namespace
}  // namespace engine::input
