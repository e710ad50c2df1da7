// quorvella: the game, windowed or headless.
#include <SDL2/SDL.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "app/Options.h"
#include "engine/app/HeadlessServices.h"
#include "engine/app/Letterbox.h"
#include "engine/app/RunClock.h"
#include "engine/app/WindowRunner.h"
#include "engine/automation/Serve.h"
#include "engine/core/Context.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Renderer.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/Utils.h"
#include "game/play/ThrowSimulation.h"
#include "game/scenes/AutomationState.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ShowcaseScene.h"

namespace {
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

// Registers the platform services in ctx, which keeps them for the rest of the run. The paths come
// first, and the data directory is opened before the preferences and settings are created from
// their files. Testing the width alone is enough for the screen size, as ParseSize accepts only a
// pair of positive sides.
void SetUpPlatform(engine::Context& ctx, const app::Options& options) {
  engine::Paths paths;
  paths.dataDirectory = engine::ResolveDataDirectory(options.dataDir);
  paths.configDirectory = engine::ResolveConfigDirectory();
  paths.assetsDirectory = QUORVELLA_ASSETS_DIR;
  ctx.Provide(std::make_unique<engine::Paths>(paths));
  // Before any file is read: a save a crash interrupted is completed or rolled back.
  Common::Utils::OpenDataDirectory(engine::files::FileWriter::Mode::Background);
  ctx.Provide(std::make_unique<engine::Preferences>(paths.dataDirectory + "/prefs.json", Common::Utils::SaveFile));
  ctx.Provide(std::make_unique<engine::Settings>(engine::Settings::Load(paths.configDirectory + "/settings.json")));
  // Headless runs only note the pages they would open.
  if (options.headless) ctx.Provide<engine::UrlOpener>(std::make_unique<engine::RecordingUrlOpener>());
  else ctx.Provide<engine::UrlOpener>(std::make_unique<engine::DesktopUrlOpener>());
  // Dereferenced without a test: main must have filled in the seed before this call.
  ctx.GetRandom().Seed(*options.seed);
  engine::app::UseRunClock(ctx, options.headless, options.clock);
  // Headless, the screen is what a window of that size would show.
  if (options.width > 0) engine::app::FitScreenToWindow(ctx.GetScreen(), options.width, options.height);
}

// Returns null after printing the reason, which main turns into exit status 1. Without --size the
// window size is passed on as 0 by 0. The renderer is looked up only after a successful open and
// used unchecked, so Open has to have put one into ctx.
std::unique_ptr<engine::app::WindowRunner> OpenWindow(engine::Context& ctx, const app::Options& options) {
  engine::app::WindowOptions window;
  window.size = {options.width, options.height};
  window.resourcesRoot = std::string(QUORVELLA_ASSETS_DIR) + "/Resources";
  window.screenshotPath = options.screenshotPath;
  window.screenshotAtSeconds = options.screenshotAt;
  window.mixFile = options.mixFile;
  std::string error;
  auto runner = engine::app::WindowRunner::Open(ctx, window, error);
  if (!runner) std::fprintf(stderr, "quorvella: %s (try --headless)\n", error.c_str());
  else if (options.redrawEveryFrame) ctx.Find<engine::render::Renderer>()->redraw = engine::render::Renderer::Redraw::EveryFrame;
  return runner;
}

// The handler keeps references to ctx, its input and the window, so they must outlive the last
// event. main declares ctx before the window, so the window is destroyed first.
void FeedInput(engine::Context& ctx, engine::app::WindowRunner& window) {
  engine::input::Input& input = engine::input::Input::Of(ctx);
  SDL_Window* handle = window.GetWindow().Handle();
  window.SetEventHandler([&ctx, &input, &window, handle](const SDL_Event& event) {
    // Both sizes are read again for each event, so a resize takes effect at once. They can differ:
    // on a high-density display a window 1280 units wide may have 2560 pixels, and SDL gives mouse
    // positions in window units.
    int w = 0, h = 0;
    SDL_GetWindowSize(handle, &w, &h);
    auto pixels = window.GetWindow().DrawableSize();
    engine::input::QueueSdlEvent(input, event,
                                 {{float(w), float(h)},
                                  {float(pixels.width), float(pixels.height)},
                                  float(ctx.GetScreen().originY)});
  });
}

// Serves the automation protocol on standard input and output; windowed, each frame is a window
// step (drawn and paced), headless a virtual 1/60 s.
void Automate(engine::Context& ctx, engine::app::WindowRunner* window) {
  // Each lambda has a type of its own; wrapping both in std::function gives the conditional
  // operator one common type.
  auto frame = window ? std::function<void()>([window] { window->Step(); })
                      : std::function<void()>([&ctx] { ctx.Frame(kHeadlessFrameSeconds); });
  engine::automation::Server server(ctx, frame);
  AddGameState(server);
  // Problems leave the handler as a thrown Failure. SaveScreenshot reports its own as a returned
  // text, empty on success, which is passed on in the same way.
  server.AddCommand("screenshot", [&ctx, window](const engine::automation::Json& request) {
    auto* renderer = ctx.Find<engine::render::Renderer>();
    if (!window || !renderer) throw engine::automation::Failure("screenshot needs a window (run without --headless)");
    if (!request.contains("path") || !request["path"].is_string())
      throw engine::automation::Failure("screenshot needs a \"path\"");
    std::string error = renderer->SaveScreenshot(request["path"].get<std::string>());
    if (!error.empty()) throw engine::automation::Failure(error);
    return engine::automation::Json{{"ok", true}};
  });
  engine::automation::Serve(server, std::cin, std::cout);
}

// Plays the turns and prints the summary; fails when a turn went wrong or did not keep the books.
int RunAutoplay(engine::Context& ctx, long long turns, std::uint64_t seed, const std::string& ledgerPath) {
  engine::automation::Server server(ctx, [&ctx] { ctx.Frame(kHeadlessFrameSeconds); });
  AddGameState(server);
  std::ofstream ledger;
  if (!ledgerPath.empty()) {
    // Append mode keeps the lines of earlier runs. A ledger that cannot be opened ends the run
    // with status 2 before a turn is played.
    ledger.open(ledgerPath, std::ios::app);
    if (!ledger) {
      std::fprintf(stderr, "quorvella: cannot open the ledger %s\n", ledgerPath.c_str());
      return 2;
    }
  }
  AutoplaySummary summary = Autoplay(server, static_cast<int>(turns), seed, ledger.is_open() ? &ledger : nullptr);
  std::cout << summary.ToJson().dump(2) << std::endl;
  // The summary is printed in either case, so a caller that sees status 1 can still read the error
  // from the JSON.
  return summary.error.empty() && summary.booksBalanced ? 0 : 1;
}

// A robot's turns must not touch the player's own files: without --data-dir it plays in a
// directory of its own, removed afterwards.
struct ScratchDataDirectory {
  // Writes the new directory into options, so it has to run before SetUpPlatform resolves the data
  // directory. mkdtemp replaces the X characters in place, which is why pattern holds the real
  // name afterwards.
  explicit ScratchDataDirectory(app::Options& options) {
    if (!options.autoplay || !options.dataDir.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvella-autoplay-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = options.dataDir = pattern;
  }
  // path is set only for a directory created here, so one named with --data-dir is never deleted.
  // The error_code overload reports a failed removal through the code instead of throwing from a
  // destructor.
  ~ScratchDataDirectory() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "quorvella: %s\n%s", error.c_str(), app::UsageText());
    return 2;
  }
  // Comes after a successful parse, so a bad option elsewhere on the line wins over --help. It
  // also comes before any directory is created or opened.
  if (options->help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  // Settled once here, so the context's random source and the simulation or autoplay below start
  // from the same number.
  if (!options->seed) options->seed = std::random_device{}();
  // Declared before ctx and so destroyed after it: the temporary directory goes only when the
  // services using it are gone.
  ScratchDataDirectory scratch(*options);
  engine::Context ctx;
  SetUpPlatform(ctx, *options);
  std::unique_ptr<engine::app::WindowRunner> window;
  // From here on window is non-null exactly when the run is not headless; the later branches rely
  // on that.
  if (options->headless) {
    error = engine::app::ProvideHeadlessServices(ctx, std::string(QUORVELLA_ASSETS_DIR) + "/Resources", options->mixFile);
    if (!error.empty()) {
      std::fprintf(stderr, "quorvella: %s\n", error.c_str());
      return 1;
    }
  } else if (!(window = OpenWindow(ctx, *options))) {
    return 1;
  }
  if (window) FeedInput(ctx, *window);
  ctx.RegisterScene(kMainSceneIndex, "Main", BuildMainScene);
  ctx.RegisterScene(kShowcaseSceneIndex, "Showcase", BuildShowcaseScene);
  ctx.LoadScene(kMainSceneIndex);
  // The first mode that matches takes the run and returns, so --autoplay wins over --automation,
  // and --frames counts only in the plain runs at the end.
  if (options->simulateThrows) {
    auto report = SimulateThrows(ctx, *options->simulateThrows, *options->seed, *PullFromName(options->pull));
    std::cout << report.ToJson().dump(2) << std::endl;
    return 0;
  }
  if (options->autoplay) return RunAutoplay(ctx, *options->autoplay, *options->seed, options->ledger);
  if (options->automation) {
    Automate(ctx, window.get());
    return 0;
  }
  if (window) {
    window->Run(options->frames);
    return 0;
  }
  long long frame = 0;
  // With --frames 3 the passes for frame 0, 1 and 2 each run a frame, and the pass with frame at 3
  // asks to quit instead. Without a limit the loop lasts until something else asks to quit.
  while (!ctx.QuitRequested()) {
    if (options->frames && frame >= *options->frames) ctx.Quit();
    else ctx.Frame(kHeadlessFrameSeconds);
    ++frame;
  }
  return 0;
}
