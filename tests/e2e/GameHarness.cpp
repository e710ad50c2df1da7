/*
 * Starts the main scene in this process, on headless services or in a window, and plays it through
 * an automation server. The constructor fills the context in steps that build on each other:
 * platform services, seed, screen, clock, drawing and sound, then the scene, and last the server.
 * That server's step callback moves the game by one frame, through the window if there is one and
 * by a fixed 1/60 s otherwise. The destructor undoes this starting from the server, and deletes
 * the data folder if it was made here.
 */
#include "GameHarness.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/app/HeadlessServices.h"
#include "engine/app/RunClock.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "game/core/Utils.h"
#include "game/economy/PlayerController.h"
#include "game/scenes/AutomationState.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ShowcaseScene.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Nothing listens there: the internet check answers "no connection" without leaving the machine.
constexpr const char* kClosedPort = "http://127.0.0.1:9/";

std::string MakeTemporaryDirectory() {
  // mkdtemp writes the chosen letters over the six X's in place, so the string returned is the
  // name of the directory it made.
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvella-e2e-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  return pattern;
}

void ProvidePlatform(engine::Context& ctx, const std::string& dataDirectory, const HarnessOptions& options) {
  engine::Paths paths;
  paths.dataDirectory = dataDirectory + "/data";
  paths.configDirectory = dataDirectory + "/config";
  paths.assetsDirectory = QUORVELLA_ASSETS_DIR;
  engine::Settings settings;
  settings.Set("internetCheckUrl", options.internetCheckUrl.empty() ? kClosedPort : options.internetCheckUrl);
  // The caller's settings go in after the check address, so an entry with that key is set second.
  for (const auto& [key, value] : options.settings) settings.Set(key, value);
  // The folder must be there before it is opened and before the preferences get a file path in it.
  // One that already exists is fine, which a restart on the same folder needs.
  std::filesystem::create_directories(paths.dataDirectory);
  ctx.Provide(std::make_unique<engine::Paths>(paths));
  Common::Utils::OpenDataDirectory(engine::files::FileWriter::Mode::Background);  // as the application does
  auto& preferences =
      ctx.Provide(std::make_unique<engine::Preferences>(paths.dataDirectory + "/prefs.json", Common::Utils::SaveFile));
  if (options.welcomeBonusTaken) preferences.SetInt(PlayerController::BONUS_ID, 1);
  ctx.Provide<engine::UrlOpener>(std::make_unique<engine::RecordingUrlOpener>());
  ctx.Provide(std::make_unique<engine::Settings>(std::move(settings)));
}
}  // namespace

GameHarness::GameHarness(HarnessOptions options)
    : dataDirectory_(options.dataDirectory.empty() ? MakeTemporaryDirectory() : options.dataDirectory),
      ownsDataDirectory_(options.dataDirectory.empty()) {
  ctx_.GetLog().SetPrintLevel(engine::LogLevel::Error);  // the scene's known gaps warn at every start
  ProvidePlatform(ctx_, dataDirectory_, options);
  ctx_.GetRandom().Seed(options.seed);
  ctx_.GetScreen() = {options.width, options.height, options.dpi};
  engine::app::UseRunClock(ctx_, !options.windowed, options.clock);
  if (options.windowed) OpenWindow(options);
  else engine::app::ProvideHeadlessServices(ctx_, std::string(QUORVELLA_ASSETS_DIR) + "/Resources");
  // Recording starts before the scene is loaded, so sounds played while it starts can be counted
  // too. With a window this is skipped, because Audio() expects the null backend.
  if (!options.windowed) Audio().Record();
  // `extend` is captured by value: the builder is kept by the context, while `options` ends with
  // this constructor.
  ctx_.RegisterScene(kMainSceneIndex, "Main", [extend = options.extend](engine::Scene& scene) {
    BuildMainScene(scene);
    if (extend) extend(scene);
  });
  if (options.showcase) ctx_.RegisterScene(kShowcaseSceneIndex, "Showcase", BuildShowcaseScene);
  ctx_.LoadScene(kMainSceneIndex);
  server_ = std::make_unique<engine::automation::Server>(ctx_, [this] {
    if (window_) window_->Step();
    else ctx_.Frame(kFrameSeconds);
  });
  AddGameState(*server_);
}

void GameHarness::OpenWindow(const HarnessOptions& options) {
  engine::app::WindowOptions window;
  window.size = {options.width, options.height};
  window.resourcesRoot = std::string(QUORVELLA_ASSETS_DIR) + "/Resources";
  std::string error;
  window_ = engine::app::WindowRunner::Open(ctx_, window, error);
  if (!window_) throw std::runtime_error("no window (run the gl tests under xvfb-run): " + error);
}

GameHarness::~GameHarness() {
  // The server goes first because its step callback reaches into window_ and ctx_.
  server_.reset();
  // The scene goes while the window's drawing and sound are still there.
  ctx_.CreateEmptyScene();
  window_.reset();
  // The writer must not write into a directory being removed.
  if (auto* writer = ctx_.Find<engine::files::FileWriter>()) writer->Flush();
  // With an error code remove_all reports a failure instead of throwing, which a destructor must
  // not let out.
  std::error_code ignored;
  if (ownsDataDirectory_) std::filesystem::remove_all(dataDirectory_, ignored);
}

GameHarness::Json GameHarness::Send(const Json& request) { return server_->HandleRequest(request); }

GameHarness::Json GameHarness::Ok(const Json& request) {
  Json answer = Send(request);
  // A missing "ok" counts as a failure. ADD_FAILURE does not stop the test, so the caller still
  // gets the answer and goes on.
  if (!answer.value("ok", false)) ADD_FAILURE() << request.dump() << " failed: " << answer.dump();
  return answer;
}

engine::audio::NullAudioBackend& GameHarness::Audio() {
  // The cast is to a reference, so another kind of backend throws std::bad_cast here.
  return dynamic_cast<engine::audio::NullAudioBackend&>(ctx_.Find<engine::audio::AudioSystem>()->Backend());
}

int GameHarness::Plays(const std::string& path) {
  int n = 0;
  for (const auto& play : Audio().Plays()) n += play.path == path;
  return n;
}
