/*
 * Queues mouse and touch events, runs single frames and compares the ordered list of events the
 * InputController raises. Four listeners write what they hear as text into heard, which Frame()
 * empties before stepping and hands back, so an expected list covers exactly one frame, both what
 * was raised and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "game/play/InputController.h"

namespace {

struct InputTest : ::testing::Test {
  InputTest() {
    controller = ctx.CreateEmptyScene().CreateObject("Input")->AddComponent<InputController>();
    controller->OnClickDown.AddListener(controller, [this] { heard.push_back("down"); });
    controller->OnClickUp.AddListener(controller, [this] { heard.push_back("up"); });
    controller->OnReset.AddListener(controller, [this] { heard.push_back("reset"); });
    controller->OnTap.AddListener(controller, [this](engine::Vec3 p) {
      heard.push_back("tap " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "," + std::to_string(int(p.z)));
    });
  }
  std::vector<std::string> Frame() {
    heard.clear();
    ctx.Frame(1.0f / 60);
    return heard;
  }

  engine::Context ctx;
  engine::input::Input& input = engine::input::Input::Of(ctx);
  InputController* controller = nullptr;
  std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(InputTest, ThePrimaryButtonGoingDownIsAClickAndATapWhereThePointerIs) {
  input.QueuePointerMove({120, 340});
  input.QueueMouseButton(0, true, {120, 340});
  EXPECT_EQ(Frame(), (Heard{"down", "tap 120,340,0"}));
  EXPECT_EQ(Frame(), Heard{}) << "held: nothing more";
  input.QueueMouseButton(0, false, {120, 340});
  EXPECT_EQ(Frame(), Heard{"up"});
  input.QueueMouseButton(1, true, {10, 10});
  EXPECT_EQ(Frame(), Heard{}) << "other buttons are not clicks";
}

TEST_F(InputTest, AQuickClickStillGoesDownInOneFrameAndUpInTheNext) {
  input.QueueMouseButton(0, true, {5, 6});
  input.QueueMouseButton(0, false, {5, 6});
  // Both events were queued before the same frame, yet the release is held back until the next
  // one, so a click shorter than a frame is not lost.
  EXPECT_EQ(Frame(), (Heard{"down", "tap 5,6,0"}));
  EXPECT_EQ(Frame(), Heard{"up"});
}

TEST_F(InputTest, EveryTouchThatBeginsIsATapInIndexOrder) {
  // The first touch also drives the primary button, as on a phone: it clicks and taps as the
  // mouse, then taps as a touch.
  input.QueueTouch(7, engine::input::TouchPhase::Began, {100, 200});
  input.QueueTouch(9, engine::input::TouchPhase::Began, {300, 400});
  EXPECT_EQ(Frame(), (Heard{"down", "tap 100,200,0", "tap 100,200,0", "tap 300,400,0"}));
  input.QueueTouch(9, engine::input::TouchPhase::Moved, {310, 410});
  EXPECT_EQ(Frame(), Heard{}) << "a touch that moves does not tap again";
  // Touch 7 drives the button, so its end alone gives the up while touch 9 is still on the screen.
  input.QueueTouch(7, engine::input::TouchPhase::Ended, {100, 200});
  EXPECT_EQ(Frame(), Heard{"up"});
}

TEST_F(InputTest, ResetIsNeverRaisedByInputAndEventsWithoutListenersAreSkipped) {
  input.QueueMouseButton(0, true, {1, 1});
  EXPECT_EQ(Frame(), (Heard{"down", "tap 1,1,0"}));
  controller->OnClickDown.RemoveAllListeners();
  controller->OnTap.RemoveAllListeners();
  input.QueueMouseButton(0, false, {1, 1});
  // The press is queued as before, but with down and tap unheard only the release leaves a trace.
  input.QueueMouseButton(0, true, {2, 2});
  EXPECT_EQ(Frame(), Heard{"up"});
  controller->OnReset.Invoke();
  // Invoke reaches the listener directly, without a Frame() that would clear heard, so the up of
  // the last frame is still in it.
  EXPECT_EQ(heard, (Heard{"up", "reset"}));
}

}  // namespace
