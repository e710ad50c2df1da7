// quorvella: the game, windowed or headless.
#include <cstdio>
#include <iostream>
#include <random>

#include "app/Options.h"
#include "engine/automation/Serve.h"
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
  ctx.RegisterScene(0, "Main", [](engine::Scene&) {});
  ctx.LoadScene(0);
  if (options->automation) {
    engine::automation::Server server(ctx, [&ctx] { ctx.Frame(kHeadlessFrameSeconds); });
    engine::automation::Serve(server, std::cin, std::cout);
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
