/*
 * Runs delays and internet checks as routines that advance with the frames, against a local HTTP
 * server where one is needed. A routine belongs to a host component, or to the GameManager when
 * none is given, and ends with it without calling back. The delay tests step the game in fixed
 * slices of 1/60 s; the network tests keep running frames until the awaited event arrives.
 */
#include <gtest/gtest.h>

#include <optional>

#include "FrameLoop.h"
#include "LocalHttpServer.h"
#include "engine/core/Context.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Settings.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"

namespace {
using Common::Utils;
using testing_http::LocalHttpServer;
using testing_http::RunFrames;
using testing_http::RunFramesUntil;

// Empty because it only has to own routines; destroying its object is how tests end them early.
class Host : public engine::Component {};

class UtilsRoutine : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
    host = scene.CreateObject("GameManager")->AddComponent<Host>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ctx.Frame(1.0f / 60);
  }
  void UseCheckAddress(const std::string& url) {
    auto& settings = ctx.Provide(std::make_unique<engine::Settings>());
    settings.Set("internetCheckUrl", url);
  }
  // Runs one check and returns its answer and the frame it came in.
  std::optional<std::pair<bool, int>> Check() {
    std::optional<std::pair<bool, int>> answer;
    int calls = 0;
    Utils::CheckInternetConnection([&](bool connected) { answer = {connected, ctx.GetTime().FrameCount()}; ++calls; }, host);
    // The callback must not run inside the call itself; the answer comes in a later frame.
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(RunFramesUntil(ctx, [&] { return answer.has_value(); }));
    // Three more frames give an unwanted second callback the chance to show in the count.
    RunFrames(ctx, 3);
    EXPECT_EQ(calls, 1);
    return answer;
  }

  engine::Context ctx;
  // Initialised from ctx, so it must stay declared after it.
  engine::Scene& scene = ctx.CreateEmptyScene();
  Host* host = nullptr;
};

TEST_F(UtilsRoutine, ADelayWaitsForGameTimeAndSleepsWhileTheScaleIsZero) {
  ctx.GetTime().SetTimeScale(0);
  std::optional<double> calledAt;
  Utils::CallNextMethodOnDelay([&] { calledAt = ctx.GetTime().Now(); }, 1.0f, host);
  Frames(300);  // five real seconds of paused game
  EXPECT_FALSE(calledAt.has_value());
  ctx.GetTime().SetTimeScale(1);
  const double raisedAt = ctx.GetTime().Now();
  // 59 frames are 59/60 s, about 0.983, just short of the delay; the next 3 make 62/60 s, which
  // fits the upper bound of 1 + 2/60.
  Frames(59);
  EXPECT_FALSE(calledAt.has_value());
  Frames(3);
  ASSERT_TRUE(calledAt.has_value());
  EXPECT_GE(*calledAt - raisedAt, 1.0 - 1e-6);
  EXPECT_LE(*calledAt - raisedAt, 1.0 + 2.0 / 60);
  const double first = *calledAt;
  Frames(120);
  EXPECT_EQ(*calledAt, first);  // once only
}

TEST_F(UtilsRoutine, ADelayNeverCallsWhenItsHostGoesFirst) {
  bool called = false;
  Utils::CallNextMethodOnDelay([&] { called = true; }, 0.5f, host);
  Frames(10);
  scene.Destroy(&host->GetObject());
  Frames(60);
  EXPECT_FALSE(called);
}

TEST_F(UtilsRoutine, WithoutAHostTheGameManagerRunsTheRoutineAndItsSceneEndsIt) {
  auto* manager = scene.CreateObject("Managers")->AddComponent<GameManager>();
  bool called = false;
  Utils::CallNextMethodOnDelay([&] { called = true; }, 0.1f);
  Frames(20);
  EXPECT_TRUE(called);

  // The first call proved that the manager does run the routine, so silence now comes from its
  // destruction.
  called = false;
  Utils::CallNextMethodOnDelay([&] { called = true; }, 0.1f);
  scene.Destroy(&manager->GetObject());
  Frames(20);
  EXPECT_FALSE(called);
}

TEST_F(UtilsRoutine, TheInternetCheckIsTrueWhenTheCheckAddressAnswers) {
  LocalHttpServer server;
  server.Route("/generate_204", {200, "", false});
  UseCheckAddress(server.Url("/generate_204"));
  const int started = ctx.GetTime().FrameCount();
  auto answer = Check();
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->first);
  EXPECT_GT(answer->second, started);
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/generate_204"});  // one request, no retry
}

TEST_F(UtilsRoutine, TheInternetCheckIsFalseWithoutAServer) {
  UseCheckAddress("http://127.0.0.1:" + std::to_string(testing_http::ClosedPort()) + "/");
  auto answer = Check();
  // Tests that an answer came at all; the answer itself, false, is checked next.
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->first);
}

TEST_F(UtilsRoutine, TheInternetCheckIsFalseOnAnErrorStatus) {
  LocalHttpServer server;
  server.Route("/", {500, "down", false});
  UseCheckAddress(server.Url("/"));
  auto answer = Check();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->first);
}

TEST_F(UtilsRoutine, TheInternetCheckIsFalseWithoutSettings) {
  auto answer = Check();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->first);
  EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Error, "no settings"));
}

TEST_F(UtilsRoutine, TheInternetCheckEndsSilentlyWithItsHost) {
  LocalHttpServer server;
  server.Route("/", {200, "", true});
  UseCheckAddress(server.Url("/"));
  bool called = false;
  Utils::CheckInternetConnection([&](bool) { called = true; }, host);
  // Waits until the server has seen the request, so the host goes after the check has started and
  // not before.
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return !server.Requests().empty(); }));
  scene.Destroy(&host->GetObject());
  RunFrames(ctx, 10);
  EXPECT_FALSE(called);
  // The request must be dropped along with the callback.
  EXPECT_EQ(engine::net::HttpClient::In(ctx).PendingCount(), 0u);
}

}  // namespace
