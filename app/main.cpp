// quorvella: the game, windowed or headless.
#include <cstdio>
#include <random>

#include "app/Options.h"
#include "engine/app/HeadlessServices.h"
#include "engine/app/WindowRunner.h"
#include "engine/core/Context.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"

namespace {
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

void SetUpPlatform(engine::Context& ctx, const app::Options& options) {
  engine::Paths paths;
  paths.dataDirectory = engine::ResolveDataDirectory(options.dataDir);
  paths.configDirectory = engine::ResolveConfigDirectory();
  paths.assetsDirectory = QUORVELLA_ASSETS_DIR;
  ctx.Provide(std::make_unique<engine::Preferences>(paths.dataDirectory + "/prefs.json"));
  ctx.Provide(std::make_unique<engine::Settings>(engine::Settings::Load(paths.configDirectory + "/settings.json")));
  ctx.Provide(std::make_unique<engine::Paths>(paths));
  ctx.GetRandom().Seed(options.seed ? *options.seed : std::random_device{}());
  if (options.width > 0) {
    ctx.GetScreen().width = options.width;
    ctx.GetScreen().height = options.height;
  }
}

std::unique_ptr<engine::app::WindowRunner> OpenWindow(engine::Context& ctx, const app::Options& options) {
  engine::app::WindowOptions window;
  window.size = {options.width, options.height};
  window.resourcesRoot = std::string(QUORVELLA_ASSETS_DIR) + "/Resources";
  window.screenshotPath = options.screenshotPath;
  window.screenshotAtSeconds = options.screenshotAt;
  std::string error;
  auto runner = engine::app::WindowRunner::Open(ctx, window, error);
  if (!runner) std::fprintf(stderr, "quorvella: %s (try --headless)\n", error.c_str());
  return runner;
}
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "quorvella: %s\n%s", error.c_str(), app::UsageText());
    return 2;
  }
  if (options->help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  engine::Context ctx;
  SetUpPlatform(ctx, *options);
  std::unique_ptr<engine::app::WindowRunner> window;
  if (options->headless) engine::app::ProvideHeadlessServices(ctx, std::string(QUORVELLA_ASSETS_DIR) + "/Resources");
  else if (!(window = OpenWindow(ctx, *options))) return 1;
  ctx.RegisterScene(0, "Main", [](engine::Scene&) {});
  ctx.LoadScene(0);
  if (window) {
    window->Run(options->frames);
    return 0;
  }
  long long frame = 0;
  while (!ctx.QuitRequested()) {
    if (options->frames && frame >= *options->frames) ctx.Quit();
    else ctx.Frame(kHeadlessFrameSeconds);
    ++frame;
  }
  return 0;
}
