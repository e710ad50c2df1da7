/*
 * Pins down when a Context calls the hooks of its components and in what order. Recorder
 * components write the hooks they get to the log of the running test, reached through gLog; a test
 * moves the scene on, takes the log and compares it. Take also empties the log, so an expectation
 * covers just the calls since the last Take. Within a frame the order is starts, fixed steps,
 * updates, late updates and then pending destructions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Context.h"

namespace {
using engine::Component;

// Set by the fixture for the length of one test, because a component is built with only its own
// arguments. Each Context is a local of a test body and so is gone before TearDown sets this back
// to null, which Note does not check for.
std::vector<std::string>* gLog = nullptr;

// Records every hook it receives as "<name>.<Hook>".
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }

 private:
  void Note(const char* hook) { gLog->push_back(tag_ + "." + hook); }
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  std::vector<std::string> log;
  std::vector<std::string> Take() {
    auto out = log;
    log.clear();
    return out;
  }
};

TEST_F(LifecycleTest, LoadedSceneWakesEveryObjectBeforeAnyStartThenStartsBeforeFirstUpdate) {
  engine::Context ctx;
  ctx.RegisterScene(0, "Main", [](engine::Scene& scene) {
    scene.CreateObject("a")->AddComponent<Recorder>("a");
    gLog->push_back("built a");
    scene.CreateObject("b")->AddComponent<Recorder>("b");
    gLog->push_back("built b");
  });
  ctx.LoadScene(0);
  // Creation hooks wait for the whole build, so a builder can wire references first.
  EXPECT_EQ(Take(), (std::vector<std::string>{"built a", "built b", "a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
  // Each pass covers all components before the next begins, so b.Start comes before a.Update. The
  // 0.01 s is carried over towards the next fixed step.
  ctx.Frame(0.01f);  // below a fixed step
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  ctx.Frame(0.01f);  // 0.02 s accumulated: one fixed step before the updates
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                              "b.LateUpdate"}));
}

// Frames shorter than a fixed step, so that no FixedUpdate interleaves.
constexpr float kShortFrame = 0.001f;

TEST_F(LifecycleTest, ObjectMadeAtRunTimeWakesAtOnceAndStartsNextFrame) {
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  ctx.Frame(kShortFrame);
  scene.CreateObject("late")->AddComponent<Recorder>("late");
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  ctx.Frame(kShortFrame);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndDeactivationDisables) {
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  auto* parent = scene.CreateObject("parent");
  parent->SetActive(false);
  auto* child = scene.CreateObject("child", parent);
  // The child itself was never switched off; its inactive parent alone holds back even Awake.
  child->AddComponent<Recorder>("c");
  ctx.Frame(kShortFrame);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  ctx.Frame(kShortFrame);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}));
  // OnDisable comes from within SetActive, without waiting for a frame.
  parent->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
  ctx.Frame(kShortFrame);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesButObjectStaysAlive) {
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  auto* r = scene.CreateObject("o")->AddComponent<Recorder>("o");
  ctx.Frame(kShortFrame);
  Take();
  r->SetEnabled(false);
  ctx.Frame(kShortFrame);
  EXPECT_EQ(Take(), (std::vector<std::string>{"o.OnDisable"}));
  // Enabling again brings OnEnable but neither Awake nor Start, which have already run.
  r->SetEnabled(true);
  ctx.Frame(kShortFrame);
  EXPECT_EQ(Take(), (std::vector<std::string>{"o.OnEnable", "o.Update", "o.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameButRefsEmptyAtOnce) {
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", parent);
  child->AddComponent<Recorder>("c");
  engine::Ref<engine::SceneObject> ref(child);
  ctx.Frame(kShortFrame);
  Take();
  // Destroying the parent takes the child with it. Refs and lookups lose the child here, but its
  // last hooks wait for the end of the next frame, which gives it no Update.
  scene.Destroy(parent);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Take().empty());  // no hook until the end of the frame
  EXPECT_EQ(scene.FindObject("child"), nullptr);
  ctx.Frame(kShortFrame);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

// The hook a class inherits from a class between it and Component is its own.
TEST_F(LifecycleTest, HooksInheritedFromAnIntermediateClassAreCalled) {
  class Ticker : public Component {
   protected:
    void Update() override { gLog->push_back("tick"); }
    void FixedUpdate() override { gLog->push_back("fixed tick"); }
  };
  // Declares no hook itself, so an engine that looked only at the class's own members for hooks to
  // call would miss both ticks.
  class QuietTicker : public Ticker {};
  class StartsOnly : public Component {
    void Start() override { gLog->push_back("starts only"); }
  };
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  scene.CreateObject("quiet")->AddComponent<QuietTicker>();
  scene.CreateObject("starts")->AddComponent<StartsOnly>();
  // As long as one fixed step, so a single frame shows all the passes. StartsOnly was made second
  // but logs first, since starts come before fixed steps for the whole scene.
  ctx.Frame(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"starts only", "fixed tick", "tick"}));
}

// Shown while the starts of a frame run, a component made before the one that shows it waits for
// the next frame; one made after it starts in the same frame, as creation order has it.
TEST_F(LifecycleTest, ComponentsEnabledDuringTheStartsFollowCreationOrder) {
  class Shower : public Component {
   public:
    std::vector<engine::SceneObject*> shows;
    void Start() override {
      gLog->push_back("shower.Start");
      // SetActive runs Awake and OnEnable inside this loop, while the pass of starts is still
      // under way.
      for (auto* o : shows) o->SetActive(true);
    }
  };
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  auto* before = scene.CreateObject("before");
  before->SetActive(false);
  before->AddComponent<Recorder>("before");
  auto* shower = scene.CreateObject("shower")->AddComponent<Shower>();
  auto* after = scene.CreateObject("after");
  after->SetActive(false);
  after->AddComponent<Recorder>("after");
  // Can be filled in this late because Start waits for the first frame. The shower has to be made
  // between the two objects for the test to cover both cases.
  shower->shows = {before, after};
  // The pass has gone by the place of "before" when it is shown, so it gets no Start and hence no
  // Update or LateUpdate in this frame; "after" is still ahead and gets all three.
  ctx.Frame(kShortFrame);
  EXPECT_EQ(Take(), (std::vector<std::string>{"shower.Start", "before.Awake", "before.OnEnable", "after.Awake",
                                              "after.OnEnable", "after.Start", "after.Update", "after.LateUpdate"}));
  ctx.Frame(kShortFrame);
  EXPECT_EQ(Take(), (std::vector<std::string>{"before.Start", "before.Update", "after.Update", "before.LateUpdate",
                                              "after.LateUpdate"}));
}

TEST_F(LifecycleTest, QuitAndFocusReachEveryComponent) {
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  scene.CreateObject("o")->AddComponent<Recorder>("o");
  // Drops Awake and OnEnable. No frame follows, so the calls below reach the component directly,
  // even before its Start.
  Take();
  ctx.SetFocus(false);
  ctx.SetFocus(true);
  ctx.Quit();
  EXPECT_EQ(Take(), (std::vector<std::string>{"o.Blur", "o.Focus", "o.Quit"}));
  EXPECT_TRUE(ctx.QuitRequested());
}

}  // namespace
