// One table of the game's performance figures, each measured in this one run beside its limit:
// the throw simulation, headless frames of the main scene (in the menu and during a throw)
// against the bare physics step of three dice, heap allocations per frame, the robot's turns,
// start to first frame, peak memory, the data file round trip against Mono's serialiser, and
// the processor time of an idle main menu in a window, drawing every frame and drawing only
// changed frames. The game itself is run as a child process where a player would start it.
//   bench_table [--game PATH]
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/table/Child.h"
#include "engine/app/HeadlessServices.h"
#include "engine/core/Context.h"
#include "engine/data/RecordCodec.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Records.h"
#include "game/core/Utils.h"
#include "game/play/Cube.h"
#include "game/play/CubeController.h"
#include "game/play/ThrowSimulation.h"
#include "game/scenes/MainScene.h"
#include "tests/engine/physics/DiceBoard.h"

namespace {
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

struct Row {
  std::string figure;
  std::string now;
  std::string limit;
  std::string verdict;  // "ok", "OVER" or "-" (no limit or not measured)
};

std::vector<Row> rows;

std::string Format(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// `atMost`: the figure must stay at or under the limit; otherwise at or above.
void Add(const std::string& figure, double value, int decimals, const std::string& unit, double limit, bool atMost,
         const std::string& limitText) {
  bool ok = atMost ? value <= limit : value >= limit;
  rows.push_back({figure, Format(value, decimals) + unit, limitText, ok ? "ok" : "OVER"});
}

void Skip(const std::string& figure, const std::string& why, const std::string& limitText) {
  rows.push_back({figure, why, limitText, "-"});
}

std::string TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvella-table-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// A data directory for one child run, removed afterwards.
struct Scratch {
  Scratch() : path(TempDir()) {}
  ~Scratch() { std::filesystem::remove_all(path); }
  std::string path;
};

// The game's main scene, headless, as the simulation and the robot run it.
struct Game {
  Game() {
    ctx.GetLog().SetQuiet(true);
    engine::app::ProvideHeadlessServices(ctx, std::string(QUORVELLA_ASSETS_DIR) + "/Resources");
    ctx.GetRandom().Seed(1);
    ctx.RegisterScene(kMainSceneIndex, "Main", BuildMainScene);
    ctx.LoadScene(kMainSceneIndex);
  }
  engine::Context ctx;
};

struct FrameFigures {
  double medianMicros = 0;
  std::uint64_t allocations = 0;
  std::size_t frames = 0;
};

void AddAllocations(const std::string& figure, const FrameFigures& f) {
  const double perFrame = f.frames ? double(f.allocations) / double(f.frames) : 0;
  rows.push_back({figure, Format(perFrame, 3) + " (" + std::to_string(f.allocations) + " in " + std::to_string(f.frames) + ")",
                  "0", f.allocations == 0 ? "ok" : "OVER"});
}

FrameFigures MenuFrames() {
  Game game;
  for (int i = 0; i < 300; ++i) game.ctx.Frame(ThrowSimulation::kFrameSeconds);
  std::vector<double> micros;
  micros.reserve(3000);  // its growth would count as the frames' allocations
  const std::uint64_t before = bench::Allocations();
  for (int i = 0; i < 3000; ++i) {
    auto start = Clock::now();
    game.ctx.Frame(ThrowSimulation::kFrameSeconds);
    micros.push_back(Micros(Clock::now() - start));
  }
  const std::uint64_t allocations = bench::Allocations() - before;  // before Median copies the list
  return {Median(micros), allocations, micros.size()};
}

// Frames in which a die is awake, over throws of the real table.
FrameFigures ThrowFrames(double& throwsPerSecond) {
  Game game;
  auto* dice = game.ctx.ActiveScene()->FindObjectOfType<CubeController>();
  auto moving = [dice] {
    return std::any_of(dice->cubes.begin(), dice->cubes.end(), [](Cube* c) { return !c->rigidBody->IsSleeping(); });
  };
  std::vector<double> micros;
  std::uint64_t allocations = 0;
  ThrowSimulation simulation(game.ctx, PullKind::Instant, [&](engine::Context& ctx) {
    const std::uint64_t before = bench::Allocations();
    auto start = Clock::now();
    ctx.Frame(ThrowSimulation::kFrameSeconds);
    const double took = Micros(Clock::now() - start);
    const std::uint64_t made = bench::Allocations() - before;
    if (!moving()) return;
    micros.push_back(took);
    allocations += made;
  });
  simulation.Throw();  // the first throw makes what later ones reuse
  micros.clear();
  allocations = 0;
  const int throws = 60;
  auto start = Clock::now();
  for (int i = 0; i < throws; ++i) simulation.Throw();
  throwsPerSecond = throws / (Micros(Clock::now() - start) * 1e-6);
  return {Median(micros), allocations, micros.size()};
}

// One fixed step of three dice tumbling on a walled board, nothing else in the scene, and the
// heap allocations of a step (the steps of a reset left out).
FrameFigures BarePhysicsStep() {
  engine::Context context;
  engine::Scene& scene = context.CreateEmptyScene();
  auto& world = scene.System<engine::physics::PhysicsWorld>();
  physics_test::DiceBoard board(scene);
  engine::Random random(1);
  board.Throw(random);
  constexpr std::size_t kSteps = 20000;
  std::vector<double> micros;
  micros.reserve(kSteps);  // its growth would count as the steps' allocations
  std::uint64_t allocations = 0;
  for (int steps = 0; micros.size() < kSteps; ++steps) {
    const std::uint64_t before = bench::Allocations();
    auto start = Clock::now();
    context.Frame(engine::Time::kFixedDeltaTime);
    micros.push_back(Micros(Clock::now() - start));
    if (steps > 0) allocations += bench::Allocations() - before;
    if (board.AllSleeping() || steps == 1500) {
      steps = 0;
      world.Reset();
      board.Throw(random);
    }
  }
  return {Median(micros), allocations, micros.size()};
}

double PlayerDataRoundTripMicros() {
  const PlayerData player{48250, true, false, true, "Player3071", 17};
  std::vector<double> batches;
  for (int b = 0; b < 50; ++b) {
    auto start = Clock::now();
    for (int i = 0; i < 2000; ++i) {
      PlayerData back;
      std::string error = engine::data::Deserialize(engine::data::Serialize(player, Common::Utils::LIBRARY_NAME).bytes, back);
      if (!error.empty() || !(back == player)) std::abort();
    }
    batches.push_back(Micros(Clock::now() - start) / 2000);
  }
  return Median(batches);
}

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Mono's BinaryFormatter on the same record; nullopt when Mono is absent or fails.
std::optional<double> MonoRoundTripMicros() {
  if (!OnPath("mcs") || !OnPath("mono")) return std::nullopt;
  Scratch dir;
  const std::string exe = dir.path + "/roundtrip.exe";
  const std::string source = std::string(QUORVELLA_SOURCE_DIR) + "/bench/mono/PlayerDataRoundTrip.cs";
  if (bench::RunChild({"/bin/sh", "-c", "mcs -nologo -optimize -out:" + exe + " " + source}).status != 0)
    return std::nullopt;
  bench::ChildRun run = bench::RunChild({"/bin/sh", "-c", "mono " + exe});
  if (run.status != 0) return std::nullopt;
  return std::stod(run.out);
}

std::optional<Json> LastJson(const std::string& out) {
  Json j = Json::parse(out, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

double MinWall(const std::vector<std::string>& args, int runs, double& peakMegabytes) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    Scratch data;
    std::vector<std::string> withData = args;
    withData.insert(withData.end(), {"--data-dir", data.path});
    bench::ChildRun run = bench::RunChild(withData);
    if (run.status != 0) return -1;
    best = std::min(best, run.wallSeconds);
    peakMegabytes = std::max(peakMegabytes, run.peakMegabytes);
  }
  return best;
}

// Processor seconds per second of an idle main menu in a window, once the first day's reward is
// claimed (its badge shakes until then) and the screen is still.
double IdleMenuCpuShare(const std::string& game, bool redrawEveryFrame) {
  Scratch data;
  std::vector<std::string> args{game, "--automation", "--size", "1920x1080", "--data-dir", data.path};
  if (redrawEveryFrame) args.push_back("--redraw-every-frame");
  bench::Conversation talk(args);
  for (const char* request : {R"({"cmd":"step","seconds":2})", R"({"cmd":"click","name":"okButton"})",
                              R"({"cmd":"step","seconds":1})", R"({"cmd":"click","name":"btnDailyReward"})",
                              R"({"cmd":"step","seconds":1})", R"({"cmd":"click","name":"rewardView0/btnClaim"})",
                              R"({"cmd":"step","seconds":2})", R"({"cmd":"click","name":"okButton"})",
                              R"({"cmd":"step","seconds":1})", R"({"cmd":"click","name":"DailyRewardPanel/btnBack"})",
                              R"({"cmd":"step","seconds":3})"}) {
    auto answer = LastJson(talk.Ask(request));
    if (!answer || !(*answer)["ok"].get<bool>()) return -1;
  }
  const double cpu = talk.CpuSeconds();
  auto start = Clock::now();
  talk.Ask(R"({"cmd":"step","seconds":5})");
  const double wall = Micros(Clock::now() - start) * 1e-6;
  const double share = (talk.CpuSeconds() - cpu) / wall;
  talk.Ask(R"({"cmd":"quit"})");
  talk.Finish();
  return share;
}

void ChildFigures(const std::string& game) {
  {
    Scratch data;
    auto run = bench::RunChild({game, "--headless", "--simulate-throws", "300", "--seed", "1", "--data-dir", data.path});
    auto report = LastJson(run.out);
    if (report) Add("--simulate-throws (300, seed 1)", (*report)["throwsPerSecond"].get<double>(), 0, " throws/s", 300, false, ">= 300 throws/s");
    else Skip("--simulate-throws (300, seed 1)", "failed", ">= 300 throws/s");
  }
  {
    Scratch data;
    auto run = bench::RunChild({game, "--headless", "--autoplay", "100", "--seed", "1", "--data-dir", data.path});
    auto summary = LastJson(run.out);
    if (summary && run.status == 0) {
      Add("--autoplay (100 turns, seed 1)", (*summary)["turns"].get<double>() / (*summary)["wallSeconds"].get<double>(), 0, " turns/s", 100, false, ">= 100 turns/s");
      Add("peak memory, headless autoplay", run.peakMegabytes, 1, " MB", 40, true, "<= 40 MB");
    } else {
      Skip("--autoplay (100 turns, seed 1)", "failed", ">= 100 turns/s");
    }
  }
  double peak = 0;
  double headless = MinWall({game, "--headless", "--frames", "1"}, 5, peak);
  Add("start to first frame, headless (best of 5)", headless * 1000, 0, " ms", 50, true, "<= 50 ms");
  if (!getenv("DISPLAY")) {
    Skip("start to first frame, windowed", "no display", "<= 300 ms");
    return;
  }
  peak = 0;
  double windowed = MinWall({game, "--frames", "1", "--size", "1920x1080"}, 3, peak);
  Add("start to first frame, windowed (best of 3)", windowed * 1000, 0, " ms", 300, true, "<= 300 ms");
  peak = 0;
  MinWall({game, "--frames", "600", "--size", "1920x1080"}, 1, peak);
  Add("peak memory, windowed main menu, 600 frames", peak, 1, " MB", 150, true, "<= 150 MB");
  const double forced = IdleMenuCpuShare(game, true);
  const double idle = IdleMenuCpuShare(game, false);
  rows.push_back({"idle main menu CPU, drawing every frame", forced >= 0 ? Format(forced * 100, 1) + " % of a core" : "failed",
                  "", "-"});
  if (forced > 0 && idle >= 0)
    Add("idle main menu CPU, drawing changed frames only", idle * 100, 1, " % of a core", forced * 10, true,
        "<= 1/10 of the line above");
  else
    Skip("idle main menu CPU, drawing changed frames only", "failed", "<= 1/10 of the line above");
}

// From building the headless services and the main scene to the end of the first frame, in this
// process (what a start costs beyond loading the program).
double HeadlessStartMillis() {
  auto start = Clock::now();
  Game game;
  game.ctx.Frame(ThrowSimulation::kFrameSeconds);
  return Micros(Clock::now() - start) / 1000;
}

void InProcessFigures() {
  rows.push_back({"scene built to first frame, headless, in this process", Format(HeadlessStartMillis(), 1) + " ms", "", "-"});
  const FrameFigures bare = BarePhysicsStep();
  const double step = bare.medianMicros;
  rows.push_back({"bare physics step of three dice (physics_bench's board)", Format(step, 2) + " us", "", "-"});
  AddAllocations("heap allocations per bare physics step", bare);
  double throwsPerSecond = 0;
  FrameFigures throwing = ThrowFrames(throwsPerSecond);
  Add("headless frame of the main scene during a throw (median)", throwing.medianMicros, 2, " us", 3 * step, true,
      "<= 3 x bare step = " + Format(3 * step, 2) + " us");
  AddAllocations("heap allocations per frame during a throw", throwing);
  FrameFigures menu = MenuFrames();
  Add("headless frame of the main scene, menu (median)", menu.medianMicros, 2, " us", 5, true, "< 5 us");
  AddAllocations("heap allocations per frame, menu", menu);
  rows.push_back({"throws/s in this process (60 throws)", Format(throwsPerSecond, 0) + " throws/s", "", "-"});
  const double ours = PlayerDataRoundTripMicros();
  if (auto mono = MonoRoundTripMicros()) {
    rows.push_back({"PlayerData round trip, Mono's BinaryFormatter", Format(*mono, 2) + " us", "", "-"});
    Add("PlayerData round trip, ours (times faster than Mono)", *mono / ours, 1, " x (" + Format(ours, 2) + " us)", 20, false, ">= 20 x");
  } else {
    rows.push_back({"PlayerData round trip, ours", Format(ours, 2) + " us", ">= 20 x Mono", "mono absent"});
  }
}

void Print() {
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  std::printf("machine: %ld cores, load %.1f %.1f %.1f (figures of a loaded machine are noisy; limits\n"
              "relative to another figure are measured in this run)\n\n",
              sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2]);
  std::size_t w0 = 6, w1 = 3, w2 = 5;
  for (const Row& r : rows) {
    w0 = std::max(w0, r.figure.size());
    w1 = std::max(w1, r.now.size());
    w2 = std::max(w2, r.limit.size());
  }
  auto line = [&](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    std::printf("| %-*s | %*s | %-*s | %s\n", int(w0), a.c_str(), int(w1), b.c_str(), int(w2), c.c_str(), d.c_str());
  };
  line("figure", "now", "limit", "");
  line(std::string(w0, '-'), std::string(w1, '-'), std::string(w2, '-'), "");
  for (const Row& r : rows) line(r.figure, r.now, r.limit, r.verdict);
}

}  // namespace

int main(int argc, char** argv) {
  std::string game = QUORVELLA_GAME;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--game") game = argv[i + 1];
  InProcessFigures();
  ChildFigures(game);
  Print();
  return 0;
}
