// The frames of a headless robot's turns, saves on: how long each frame takes (median, p99 and
// worst), the frames that hand a save over apart from the others, and what the saves cost where
// they are written. Run with the saves written on the main thread and with the writer thread, so
// the figures show the disk's cost taken off the frames.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/HeadlessServices.h"
#include "engine/automation/Server.h"
#include "engine/core/Context.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/Utils.h"
#include "game/scenes/AutomationState.h"
#include "game/scenes/MainScene.h"

namespace {
using Mode = engine::files::FileWriter::Mode;
constexpr int kTurns = 60;
constexpr float kFrameSeconds = 1.0f / 60.0f;

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(p * double(values.size())))];
}

// The application's set-up, in a data directory of its own.
struct Game {
  // Follows the order of the application: paths, data directory, preferences, settings, headless
  // services, then the scene. Only the writer mode varies between runs; the random seed is fixed,
  // so both modes start from the same state.
  explicit Game(Mode mode) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvella-frames-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    ctx.GetLog().SetQuiet(true);
    ctx.Provide(std::make_unique<engine::Paths>(engine::Paths{root, root + "/config", QUORVELLA_ASSETS_DIR}));
    // A plain pointer to a writer owned elsewhere, kept so that the benchmark can read its figures
    // around each frame.
    writer = &Common::Utils::OpenDataDirectory(mode);
    ctx.Provide(std::make_unique<engine::Preferences>(root + "/prefs.json", Common::Utils::SaveFile));
    auto settings = std::make_unique<engine::Settings>();
    settings->Set("internetCheckUrl", "http://127.0.0.1:9/");  // nothing listens: no connection
    ctx.Provide(std::move(settings));
    ctx.Provide<engine::UrlOpener>(std::make_unique<engine::RecordingUrlOpener>());
    engine::app::ProvideHeadlessServices(ctx, std::string(QUORVELLA_ASSETS_DIR) + "/Resources");
    ctx.GetRandom().Seed(7);
    ctx.RegisterScene(kMainSceneIndex, "Main", BuildMainScene);
    ctx.LoadScene(kMainSceneIndex);
  }
  ~Game() { std::filesystem::remove_all(root); }

  engine::Context ctx;
  std::string root;
  engine::files::FileWriter* writer = nullptr;
};

// Each pass of the state loop plays a whole new game. Frame times gather in two lists across
// passes, and the server's frame callback sorts each frame into one of them.
void BM_AutoplayFrames(benchmark::State& state) {
  const auto mode = static_cast<Mode>(state.range(0));
  std::vector<double> plain, saving;  // milliseconds per frame
  double writerMs = 0, longestCommitMs = 0;
  long long commits = 0, turns = 0;
  for (auto _ : state) {
    Game game(mode);
    engine::automation::Server server(game.ctx, [&] {
      // A frame counts as saving when handedOver has grown across it. Both reads of the figures
      // lie outside the timed span, so they add nothing to the frame's time.
      const long long before = game.writer->GetFigures().handedOver;
      const auto start = std::chrono::steady_clock::now();
      game.ctx.Frame(kFrameSeconds);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      (game.writer->GetFigures().handedOver > before ? saving : plain).push_back(ms);
    });
    AddGameState(server);
    const AutoplaySummary summary = Autoplay(server, kTurns, 3);
    if (!summary.error.empty() || !summary.booksBalanced) state.SkipWithError(summary.ToJson().dump().c_str());
    // In background mode saves may still be queued when the last turn ends. Flushing before the
    // figures are read counts their disk time and commits too.
    game.writer->Flush();
    const auto figures = game.writer->GetFigures();
    writerMs += figures.busySeconds * 1000;
    longestCommitMs = std::max(longestCommitMs, figures.longestSeconds * 1000);
    commits += figures.transactions;
    turns += summary.turns;
  }
  // The overall percentiles need both kinds of frame together; the joined order does not matter,
  // since Percentile sorts.
  std::vector<double> all = plain;
  all.insert(all.end(), saving.begin(), saving.end());
  state.counters["frames"] = double(all.size());
  state.counters["frame_median_ms"] = Percentile(all, 0.5);
  state.counters["frame_p99_ms"] = Percentile(all, 0.99);
  state.counters["frame_worst_ms"] = Percentile(all, 1.0);
  state.counters["saving_frames"] = double(saving.size());
  state.counters["saving_frame_median_ms"] = Percentile(saving, 0.5);
  state.counters["saving_frame_worst_ms"] = Percentile(saving, 1.0);
  state.counters["other_frame_worst_ms"] = Percentile(plain, 1.0);
  // Divides by the turns really played, not by kTurns, so a run that stopped early is not
  // understated: 120 ms over 60 turns gives 2, over 30 turns 4. The test avoids dividing by zero
  // when no turn was finished.
  state.counters["disk_ms_per_turn"] = turns ? writerMs / double(turns) : 0;
  state.counters["longest_commit_ms"] = longestCommitMs;
  state.counters["commits"] = double(commits);
  state.SetLabel(mode == Mode::Background ? "saves on the writer thread" : "saves on the main thread");
}
// One iteration is already 60 turns with many frames to sample. Fixing the count keeps the library
// from repeating the whole game to fill its minimum time.
BENCHMARK(BM_AutoplayFrames)
    ->Arg(static_cast<int>(Mode::Immediate))
    ->Arg(static_cast<int>(Mode::Background))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
