/*
 * Checks how a MonoSingleton class finds, creates and forgets its one instance. A class that
 * leaves Awake alone registers when its component is added, while one that overrides Awake is
 * found by the first instance() call. The registration is reached through static calls on the
 * class, and quitting or loading another scene clears it.
 */
#include <gtest/gtest.h>

#include "engine/core/MonoSingleton.h"

namespace {

struct SelfRegistering : engine::MonoSingleton<SelfRegistering> {
  int inits = 0;
  void Init() override { ++inits; }
};

// Has a creation hook of its own, so it does not register itself.
struct OwnAwake : engine::MonoSingleton<OwnAwake> {
  bool awoken = false;
  void Awake() override { awoken = true; }
};

TEST(MonoSingletonTest, MissingInstanceIsCreatedTemporarilyWithAWarningAndInitialisedOnce) {
  engine::Context ctx;
  ctx.GetLog().StartCapture();
  ctx.GetLog().SetQuiet(true);
  ctx.CreateEmptyScene();
  // The scene is empty, so the search finds nothing and instance() has to build an object itself.
  SelfRegistering* s = SelfRegistering::instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetObject().Name(), "Temp Instance of SelfRegistering");
  EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Warning,
                                    "No instance of SelfRegistering, a temporary one is created."));
  EXPECT_EQ(s->inits, 1);
  EXPECT_EQ(SelfRegistering::instance(), s);
  EXPECT_EQ(s->inits, 1);
}

TEST(MonoSingletonTest, SelfRegistrationKeepsTheFirstAndDestroysANewcomersObject) {
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  auto* first = scene.CreateObject("first")->AddComponent<SelfRegistering>();
  EXPECT_EQ(first->inits, 1);  // registered and initialised at creation
  auto* second = scene.CreateObject("second")->AddComponent<SelfRegistering>();
  // The newcomer's whole object counts as dead as soon as AddComponent returns, without a frame
  // having run.
  EXPECT_FALSE(second->GetObject().IsAlive());
  EXPECT_EQ(SelfRegistering::instance(), first);
}

TEST(MonoSingletonTest, ClassWithItsOwnAwakeIsFoundOnFirstUseAndForgottenAtQuit) {
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  auto* own = scene.CreateObject("own")->AddComponent<OwnAwake>();
  EXPECT_TRUE(own->awoken);
  // Awake has run but registered nothing; HasInstance only reports and does not search, unlike
  // instance() on the next line.
  EXPECT_FALSE(OwnAwake::HasInstance());
  EXPECT_EQ(OwnAwake::instance(), own);
  EXPECT_TRUE(OwnAwake::HasInstance());
  ctx.Quit();
  EXPECT_FALSE(OwnAwake::HasInstance());
}

TEST(MonoSingletonTest, RegistrationDoesNotSurviveASceneLoad) {
  engine::Context ctx;
  ctx.RegisterScene(0, "Main", [](engine::Scene& s) { s.CreateObject("m")->AddComponent<OwnAwake>(); });
  ctx.RegisterScene(1, "Other", [](engine::Scene&) {});
  ctx.LoadScene(0);
  OwnAwake* before = OwnAwake::instance();
  ctx.LoadScene(1);
  EXPECT_FALSE(OwnAwake::HasInstance());
  ctx.LoadScene(0);
  OwnAwake* after = OwnAwake::instance();
  ASSERT_NE(after, nullptr);
  // The name proves that the component of the rebuilt scene was found, not a temporary one created
  // in its place.
  EXPECT_EQ(after->GetObject().Name(), "m");
  (void)before;
}

}  // namespace
