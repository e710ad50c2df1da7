// The windowed main loop in a real window under the X server.
#include "engine/app/WindowRunner.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>

#include "engine/app/HeadlessServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/ImageFile.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"

namespace engine::app {
namespace {

// Notes the focus and quit messages that reach a component, so the tests can tell that window
// events travel through the context into the scene.
class Watcher : public Component {
 public:
  std::vector<bool> focus;
  int quits = 0;
  void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
  void OnApplicationQuit() override { ++quits; }
};

// A camera clearing to blue under a canvas whose left half is a red image.
void BuildBlueCameraAndRedLeftHalf(Scene& scene) {
  scene.CreateObject("Camera")->AddComponent<render::Camera>()->backgroundColor = {0, 0, 1, 1};
  SceneObject* canvas = ui::CreateUIObject(scene, "Canvas");
  canvas->AddComponent<ui::Canvas>();
  SceneObject* left = ui::CreateUIObject(scene, "Left", canvas);
  auto* rect = left->GetComponent<ui::RectTransform>();
  // Anchors from 0 to half the width, with no extra size, stretch the image over the canvas's left
  // half at any window size: x 0 to 240 in a window 480 wide.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {0.5f, 1};
  rect->sizeDelta = {0, 0};
  left->AddComponent<ui::Image>()->color = {1, 0, 0, 1};
}

// Rows count from the top and each pixel takes four bytes, of which the last is dropped. In a
// frame 480 wide, (120, 135) starts at byte (135 * 480 + 120) * 4 = 259680. The caller keeps x and
// y inside the frame.
std::array<int, 3> PixelFromTop(const render::Texture& frame, int x, int y) {
  const auto& p = frame.Pixels();
  std::size_t i = (static_cast<std::size_t>(y) * frame.Width() + x) * 4;
  return {p[i], p[i + 1], p[i + 2]};
}

// Opens a 480x270 window on a fresh context for each test, with a Watcher in its active scene. A
// failed assertion in SetUp keeps the test body from running, so the tests use runner unchecked.
class WindowRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before Open, since SDL looks at the variable when its audio starts. The dummy driver
    // lets the tests run on a machine without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    WindowOptions options;
    options.size = {480, 270};
    runner = WindowRunner::Open(ctx, options, error);
    ASSERT_NE(runner, nullptr) << error << " (run the gl tests under xvfb-run)";
    watcher = ctx.CreateEmptyScene().CreateObject("Watcher")->AddComponent<Watcher>();
  }
  // Queues an event that the runner picks up in its next Step. SDL_Event is a union, so for other
  // types than SDL_WINDOWEVENT the default 0 merely writes a zero over zeroed memory.
  static void Push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  }
  // Declared before runner, so it is destroyed after it: closing the runner still works on the
  // context's services.
  Context ctx;
  std::unique_ptr<WindowRunner> runner;
  Watcher* watcher = nullptr;
};

TEST_F(WindowRunnerTest, OpensAtTheAskedSizeWithDrawingAndSound) {
  EXPECT_EQ(ctx.GetScreen().width, 480);
  EXPECT_EQ(ctx.GetScreen().height, 270);
  ASSERT_NE(ctx.Find<render::Renderer>(), nullptr);
  // A null result from the cast is the wanted one here: the renderer must not be on the backend
  // that draws nothing.
  EXPECT_EQ(dynamic_cast<render::NullRenderBackend*>(&ctx.Find<render::Renderer>()->Backend()), nullptr);
  ASSERT_NE(ctx.Find<audio::AudioSystem>(), nullptr);
  auto* sound = dynamic_cast<audio::DeferredAudioBackend*>(&ctx.Find<audio::AudioSystem>()->Backend());
  ASSERT_NE(sound, nullptr) << "the device opens while the frames run";
  runner->Step();
  EXPECT_EQ(ctx.GetTime().FrameCount(), 1);
  // Opened() stays null until the device is ready, so frames are stepped until then. The
  // ten-second limit turns a device that never opens into a failure instead of a hang.
  auto start = std::chrono::steady_clock::now();
  while (!sound->Opened() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) runner->Step();
  ASSERT_NE(sound->Opened(), nullptr);
  EXPECT_EQ(dynamic_cast<audio::NullAudioBackend*>(sound->Opened()), nullptr) << "the dummy sound driver opens";
  EXPECT_NE(ctx.Find<render::Renderer>()->Capture(), nullptr);
}

TEST_F(WindowRunnerTest, TheCanvasesAreDrawnOverWhatTheCamerasSee) {
  Scene& scene = *ctx.ActiveScene();
  BuildBlueCameraAndRedLeftHalf(scene);
  runner->Step();
  render::TexturePtr frame = ctx.Find<render::Renderer>()->Capture();
  ASSERT_NE(frame, nullptr);
  // x 120 and 360 are the middles of the left and right halves of the 480-wide window.
  auto pixel = [&](int x, int y) { return PixelFromTop(*frame, x, y); };
  EXPECT_EQ(pixel(120, 135), (std::array<int, 3>{255, 0, 0})) << "the image, over the left half";
  EXPECT_EQ(pixel(360, 135), (std::array<int, 3>{0, 0, 255})) << "the camera's clear colour";
}

TEST_F(WindowRunnerTest, AnIdleWindowDrawsNothingUntilWhatIsOnScreenChanges) {
  Scene& scene = *ctx.ActiveScene();
  scene.CreateObject("Camera")->AddComponent<render::Camera>();
  SceneObject* canvas = ui::CreateUIObject(scene, "Canvas");
  canvas->AddComponent<ui::Canvas>();
  auto* image = ui::CreateUIObject(scene, "Image", canvas)->AddComponent<ui::Image>();
  // The handler recolours the image while Step is handling events, so the change is there before
  // that same Step decides whether to draw.
  runner->SetEventHandler([&](const SDL_Event& e) {
    if (e.type == SDL_MOUSEBUTTONDOWN) image->color = {0, 1, 0, 1};
  });
  auto& renderer = *ctx.Find<render::Renderer>();
  int still = 0;  // the window server's first events (exposure) may ask for a few frames
  // Ten undrawn frames in a row are needed, as a drawn one sets the count back to 0. The cap of
  // 300 ends the loop if the window never settles.
  for (int i = 0; i < 300 && still < 10; ++i) {
    runner->Step();
    still = renderer.Drew() ? 0 : still + 1;
  }
  EXPECT_EQ(still, 10) << "unchanged frames are not drawn";
  long long frames = ctx.GetTime().FrameCount();

  image->color = {1, 0, 0, 1};
  runner->Step();
  EXPECT_TRUE(renderer.Drew()) << "drawn in the frame it changed";
  // One change costs one drawn frame: with nothing new since, this Step must not draw.
  runner->Step();
  EXPECT_FALSE(renderer.Drew());
  Push(SDL_MOUSEBUTTONDOWN);
  runner->Step();
  EXPECT_TRUE(renderer.Drew()) << "a press answered in its own frame";
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED);
  runner->Step();
  EXPECT_TRUE(renderer.Drew()) << "the window lost its contents";
  // Four Steps were run since frames was read, one of them undrawn, and all four count.
  EXPECT_EQ(ctx.GetTime().FrameCount(), frames + 4) << "the game runs every frame, drawn or not";
}

// An upright window shows the game at 4:3 across its width, with black bars above and below.
TEST(LetterboxTest, AWindowNarrowerThan4To3ShowsTheGameAt4To3BetweenBlackBars) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Context ctx;
  std::string error;
  WindowOptions options;
  options.size = {240, 400};
  auto runner = WindowRunner::Open(ctx, options, error);
  ASSERT_NE(runner, nullptr) << error;
  EXPECT_EQ(ctx.GetScreen().width, 240);
  // 240 wide at 4:3 gives 240 * 3 / 4 = 180 rows, and the 220 left over are split into two bars of
  // 110. The game therefore covers rows 110 to 289.
  EXPECT_EQ(ctx.GetScreen().height, 180);
  EXPECT_EQ(ctx.GetScreen().originY, 110);
  BuildBlueCameraAndRedLeftHalf(ctx.CreateEmptyScene());
  runner->Step();
  render::TexturePtr frame = ctx.Find<render::Renderer>()->Capture();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->Height(), 400) << "the whole window";
  auto pixel = [&](int x, int y) { return PixelFromTop(*frame, x, y); };
  // Rows 105 and 294 lie just outside the game's area, and 115 and 285 below lie just inside it. x
  // 180 is in the camera's half and x 60 in the image's, so a bar is told apart from both.
  for (int y : {5, 105, 294, 395}) EXPECT_EQ(pixel(180, y), (std::array<int, 3>{0, 0, 0})) << "a bar at " << y;
  EXPECT_EQ(pixel(180, 200), (std::array<int, 3>{0, 0, 255})) << "the camera, between the bars";
  EXPECT_EQ(pixel(60, 115), (std::array<int, 3>{255, 0, 0})) << "the canvas, top of the game's area";
  EXPECT_EQ(pixel(60, 285), (std::array<int, 3>{255, 0, 0})) << "and its bottom";
}

TEST_F(WindowRunnerTest, FocusAndCloseReachTheContextAndEveryEventTheInputHandler) {
  // Let the window server's own events about the new window pass first.
  int quiet = 0;
  // Each event sets the count back, and the loop adds one after every Step. A Step with events
  // thus leaves quiet at 1, and nine more without any must follow before the loop ends.
  runner->SetEventHandler([&](const SDL_Event&) { quiet = 0; });
  for (int i = 0; i < 300 && quiet < 10; ++i, ++quiet) runner->Step();
  std::vector<Uint32> seen;
  runner->SetEventHandler([&](const SDL_Event& e) { seen.push_back(e.type); });
  // Both events are queued before a single Step, which has to work through the whole queue and not
  // just its first entry.
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  Push(SDL_MOUSEBUTTONDOWN);
  runner->Step();
  EXPECT_FALSE(ctx.HasFocus());
  ASSERT_FALSE(watcher->focus.empty());
  // Only the last message is checked, because opening the window may have brought focus messages
  // of its own.
  EXPECT_FALSE(watcher->focus.back());
  EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32(SDL_MOUSEBUTTONDOWN)), seen.end());
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  runner->Step();
  EXPECT_TRUE(ctx.HasFocus());
  // Has to be queued before Run, which without a frame count goes on until a quit is requested.
  Push(SDL_QUIT);
  runner->Run();  // returns once the window is closed
  EXPECT_TRUE(ctx.QuitRequested());
  EXPECT_EQ(watcher->quits, 1);
}

TEST_F(WindowRunnerTest, RunningAFixedNumberOfFramesEndsAsTheApplicationQuits) {
  // Reaching the frame count ends the run the same way as closing the window: the quit is
  // requested and components hear of it once.
  runner->Run(3);
  EXPECT_EQ(ctx.GetTime().FrameCount(), 3);
  EXPECT_TRUE(ctx.QuitRequested());
  EXPECT_EQ(watcher->quits, 1);
}

TEST_F(WindowRunnerTest, FramesArePacedAtTheTargetFrameRate) {
  ctx.GetTime().SetTargetFrameRate(20);
  // The first Step starts the schedule, so the time spent opening the window stays out of the
  // measurement.
  runner->Step();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 6; ++i) runner->Step();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Six frames at 20 per second take 0.3 s, less 0.02 for timer slack. There is no upper bound,
  // since a busy machine may take longer.
  EXPECT_GE(seconds, 6 / 20.0 - 0.02);
  // The game sees the real time that passed, not a fixed step.
  EXPECT_GE(ctx.GetTime().UnscaledDeltaTime(), 0.04f);
}

TEST_F(WindowRunnerTest, ClosingTheRunnerLeavesBackendsThatNeedNoWindow) {
  // The renderer and audio system belong to the context and outlive the runner, so closing it must
  // swap their backends for null ones. The frame run at the end shows the context still works
  // without a window.
  runner.reset();
  auto* renderer = ctx.Find<render::Renderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_NE(dynamic_cast<render::NullRenderBackend*>(&renderer->Backend()), nullptr);
  EXPECT_NE(dynamic_cast<audio::NullAudioBackend*>(&ctx.Find<audio::AudioSystem>()->Backend()), nullptr);
  ctx.Frame(1 / 60.f);
}

TEST(WindowScreenshotTest, TheAskedScreenshotIsWrittenOnceItsTimeHasCome) {
  std::string path = ::testing::TempDir() + "/runner-shot.png";
  // A file left by an earlier run would pass for the new screenshot.
  std::filesystem::remove(path);
  Context ctx;
  WindowOptions options;
  options.size = {320, 200};
  options.screenshotPath = path;
  options.screenshotAtSeconds = 0.15;
  std::string error;
  auto runner = WindowRunner::Open(ctx, options, error);
  ASSERT_NE(runner, nullptr) << error;
  runner->Step();
  // The first frame comes before the 0.15 s are up, so nothing may be written yet.
  EXPECT_FALSE(std::filesystem::exists(path));
  auto start = std::chrono::steady_clock::now();
  // Steps until the file appears, for five seconds at most.
  while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    runner->Step();
  render::TexturePtr shot = render::LoadImageFile(path);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Width(), 320);
  EXPECT_EQ(shot->Height(), 200);
}

TEST(QuorvellaWindowTest, TheProgramOpensItsWindowAndWritesTheScreenshot) {
  std::string path = ::testing::TempDir() + "/quorvella-shot.png";
  std::filesystem::remove(path);
  // Runs the built program as a separate process through the shell, with the sound driver set for
  // that command alone. The frame count makes it end by itself, and a nonzero result fails the
  // test.
  std::string command = std::string("SDL_AUDIODRIVER=dummy ") + QUORVELLA_BINARY_DIR +
                        "/app/quorvella --size 400x300 --frames 20 --screenshot " + path + " --screenshot-at 0.05";
  ASSERT_EQ(std::system(command.c_str()), 0);
  render::TexturePtr shot = render::LoadImageFile(path);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Width(), 400);
  EXPECT_EQ(shot->Height(), 300);
}

TEST(HeadlessServicesTest, HeadlessRunsDrawNothingAndOpenNoSoundDevice) {
  Context ctx;
  ProvideHeadlessServices(ctx, "/nowhere");
  ASSERT_NE(ctx.Find<render::Renderer>(), nullptr);
  EXPECT_NE(dynamic_cast<render::NullRenderBackend*>(&ctx.Find<render::Renderer>()->Backend()), nullptr);
  EXPECT_NE(dynamic_cast<audio::NullAudioBackend*>(&ctx.Find<audio::AudioSystem>()->Backend()), nullptr);
  // SDL_WasInit returns the subsystems that are running, so 0 means neither sound nor video was
  // started. When other tests share the process, it also relies on their runners having shut SDL
  // down.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO | SDL_INIT_VIDEO), 0u);
  ctx.Frame(1 / 60.f);
}

}  // namespace
}  // namespace engine::app
