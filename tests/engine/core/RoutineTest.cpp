/*
 * Checks when routines resume and when they are dropped. Host offers coroutines that record their
 * progress in log and done, and Fixture puts one Host into an empty scene and drives the context
 * frame by frame. A routine runs at once up to its first co_await, and after that it advances only
 * within ctx.Frame, so waits end on frame boundaries and the tests leave a margin around the
 * nominal time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Context.h"

namespace {
using engine::Routine;

constexpr float kFrame = 1.0f / 60.0f;

struct Host : engine::Component {
  std::vector<std::string> log;
  bool done = false;
  Routine WaitGame(float s) {
    log.push_back("begin");
    co_await engine::WaitForSeconds{s};
    done = true;
  }
  Routine WaitReal(float s) {
    co_await engine::WaitForSecondsRealtime{s};
    done = true;
  }
  Routine Steps() {
    log.push_back("0:" + std::to_string(GetContext().GetTime().FrameCount()));
    co_await engine::NextFrame{};
    log.push_back("1:" + std::to_string(GetContext().GetTime().FrameCount()));
    co_await engine::EndOfFrame{};
    log.push_back("end:" + std::to_string(GetContext().GetTime().FrameCount()));
  }
};

struct Fixture {
  engine::Context ctx;
  // Belongs to the scene inside ctx, so it must not be used after its object is destroyed.
  Host* host;
  Fixture() { host = ctx.CreateEmptyScene().CreateObject("h")->AddComponent<Host>(); }
  void Run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.9 s gives 54 frames even if the
    // division falls slightly short of 54.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) ctx.Frame(kFrame);
  }
};

TEST(RoutineTest, GameTimeWaitStandsStillAtTimeScaleZeroAndEndsOneSecondAfterItIsRaised) {
  Fixture f;
  f.host->StartRoutine(f.host->WaitGame(1.0f));
  EXPECT_EQ(f.host->log, std::vector<std::string>{"begin"});  // runs at once up to its wait
  f.ctx.GetTime().SetTimeScale(0);
  f.Run(3.0f);
  EXPECT_FALSE(f.host->done);
  f.ctx.GetTime().SetTimeScale(1);
  f.Run(0.9f);
  EXPECT_FALSE(f.host->done);
  // 54 and 9 frames make 1.05 s of game time; the 3 s at scale zero counted for nothing.
  f.Run(0.15f);
  EXPECT_TRUE(f.host->done);
}

TEST(RoutineTest, RealTimeWaitEndsUnderTimeScaleZero) {
  Fixture f;
  f.ctx.GetTime().SetTimeScale(0);
  f.host->StartRoutine(f.host->WaitReal(0.5f));
  f.Run(0.45f);
  EXPECT_FALSE(f.host->done);
  f.Run(0.1f);
  EXPECT_TRUE(f.host->done);
}

TEST(RoutineTest, NextFrameAndEndOfFrameResumeWhereTheFrameOrderSays) {
  Fixture f;
  f.ctx.Frame(kFrame);  // frame 1
  f.host->StartRoutine(f.host->Steps());
  f.ctx.Frame(kFrame);  // frame 2: resumes after Update, then at the end of the same frame
  EXPECT_EQ(f.host->log, (std::vector<std::string>{"0:1", "1:2", "end:2"}));
}

TEST(RoutineTest, RoutinesEndWithTheirHostsDeactivationOrDestructionAndWhenStopped) {
  Fixture f;
  f.host->StartRoutine(f.host->WaitGame(0.1f));
  f.host->GetObject().SetActive(false);
  // Activating the object again at once does not bring the routine back, although the run below is
  // five times its wait.
  f.host->GetObject().SetActive(true);
  f.Run(0.5f);
  EXPECT_FALSE(f.host->done);
  EXPECT_EQ(f.host->GetScene().Routines().Count(), 0u);

  auto id = f.host->StartRoutine(f.host->WaitGame(0.1f));
  f.host->StopRoutine(id);
  f.Run(0.5f);
  EXPECT_FALSE(f.host->done);

  f.host->StartRoutine(f.host->WaitGame(0.1f));
  f.host->SetEnabled(false);  // a disabled component keeps its routines
  f.Run(0.5f);
  EXPECT_TRUE(f.host->done);

  f.host->done = false;
  f.host->StartRoutine(f.host->WaitGame(0.1f));
  f.host->GetScene().Destroy(&f.host->GetObject());
  f.ctx.Frame(kFrame);
  // The host went with its object, so the scene is reached through the context.
  EXPECT_EQ(f.ctx.ActiveScene()->Routines().Count(), 0u);
}

}  // namespace
