/*
 * Drives the scene's own dice through whole throws and collects the outcome in a ThrowReport. The
 * constructor finds the scene's controllers, disables the turn, makes sure there is a pull slider
 * and runs one frame. After that each Throw resets, lets the dice settle, notes the start colours,
 * pulls and reads, and tallies. Everything advances through Frame, so a runner passed in sees
 * every frame. SimulateThrows wraps this into a seeded, timed run.
 */
#include "game/play/ThrowSimulation.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIObject.h"
#include "game/play/BoardController.h"
#include "game/play/Cube.h"
#include "game/play/CubeController.h"
#include "game/play/InGameController.h"
#include "game/play/InputController.h"
#include "game/scenes/BoardScene.h"

namespace {

// The colour of the face that points most nearly up.
ColorType TopColor(const engine::Transform& die) {
  struct Face {
    engine::Vec3 localNormal;
    ColorType color;
  };
  // Each face's normal in the die's own space. The colours found here are tallied against each
  // Cube's selectedType, so the two must agree on which face has which colour.
  constexpr Face kFaces[] = {{{0, 1, 0}, ColorType::RED},   {{0, -1, 0}, ColorType::GREEN},
                             {{-1, 0, 0}, ColorType::WHITE}, {{1, 0, 0}, ColorType::BLUE},
                             {{0, 0, -1}, ColorType::PINK},  {{0, 0, 1}, ColorType::YELLOW}};
  const Face* top = &kFaces[0];
  for (const Face& face : kFaces)
    if (die.TransformDirection(face.localNormal).y > die.TransformDirection(top->localNormal).y) top = &face;
  return top->color;
}

}  // namespace

ThrowSimulation::ThrowSimulation(engine::Context& ctx, PullKind pull, FrameRunner frame)
    : ctx_(ctx), frame_(frame ? std::move(frame) : FrameRunner([](engine::Context& c) { c.Frame(kFrameSeconds); })) {
  engine::Scene* scene = ctx.ActiveScene();
  if (!scene) throw std::runtime_error("no scene to throw in");
  dice_ = scene->FindObjectOfType<CubeController>();
  input_ = scene->FindObjectOfType<InputController>();
  auto* board = scene->FindObjectOfType<BoardController>();
  turn_ = scene->FindObjectOfType<InGameController>(true);
  if (!dice_ || !input_ || !board || !turn_) throw std::runtime_error("the scene has no dice, input, board or turn");
  // The dice read through the turn's flag, but no turn is played: its watch would pay these
  // throws and open the result screen.
  turn_->SetEnabled(false);
  if (!board->slider) {
    auto* slider = engine::ui::CreateUIObject(*scene, "pullSlider")->AddComponent<engine::ui::Slider>();
    BindPullSlider(*scene, *slider);
  }
  // Read only after the binding above, which has to have given the board its slider.
  slider_ = board->slider;
  report_.pull = pull;
  report_.SetDice(dice_->cubes.size());
  Frame();  // the table's components start
}

void ThrowSimulation::Frame() { frame_(ctx_); }

void ThrowSimulation::Throw() {
  dice_->Reset();
  input_->OnReset.Invoke();
  // Without the last throw's contact caches each throw replays on its own.
  ctx_.ActiveScene()->System<engine::physics::PhysicsWorld>().Reset();
  LieInHolder();
  std::vector<ColorType> start;
  // Read after the dice have settled, as they may still turn in the holder. The order of cubes is
  // the order of dice in the report, here and for the end colours.
  for (Cube* cube : dice_->cubes) start.push_back(TopColor(cube->GetTransform()));

  const std::optional<double> rest = PullAndRead();
  if (rest) report_.restSeconds.push_back(*rest);
  else ++report_.notAtRest;
  std::vector<ColorType> end;
  for (Cube* cube : dice_->cubes) end.push_back(cube->selectedType);
  // A throw that timed out is tallied too, with whatever colours its dice hold by then.
  report_.AddThrow(start, end);
}

void ThrowSimulation::LieInHolder() {
  auto asleep = [&] {
    return std::all_of(dice_->cubes.begin(), dice_->cubes.end(), [](Cube* c) { return c->rigidBody->IsSleeping(); });
  };
  // Stops after about 120 frames even if a die is still awake; the throw then goes ahead from
  // where the dice are.
  for (float t = 0; t < kMaxLieSeconds && !asleep(); t += kFrameSeconds) Frame();
}

std::optional<double> ThrowSimulation::PullAndRead() {
  const PullKind pull = report_.pull;
  // Only a drag draws a random number; an instant pull leaves the generator untouched.
  const float dragSeconds =
      pull == PullKind::Drag ? ctx_.GetRandom().Range(kMinDragSeconds, kMaxDragSeconds) : 0.0f;
  const double pulledAt = ctx_.GetTime().Now();
  turn_->SetStartGame(true);
  std::optional<double> rest;
  for (int frame = 1; !rest; ++frame) {
    const float elapsed = static_cast<float>(frame) * kFrameSeconds;
    // Frames count from 1, so the first already moves the slider: a drag of 0.5 s reaches 0.5 at
    // frame 15 and 1 at frame 30. The division is reached only for a drag, whose length is at
    // least 0.25 s.
    slider_->SetValue(pull == PullKind::Instant ? 1.0f : std::min(1.0f, elapsed / dragSeconds));
    Frame();
    const double seconds = ctx_.GetTime().Now() - pulledAt;
    // Tested before the timeout, so dice that finish on the very frame that passes the limit still
    // count as at rest.
    if (dice_->IsCubeResultDone()) rest = seconds;
    else if (seconds > ThrowLimits::kRestTimeoutSeconds) break;
  }
  turn_->SetStartGame(false);
  return rest;
}

ThrowReport SimulateThrows(engine::Context& ctx, long long throws, std::uint64_t seed, PullKind pull) {
  // Seeded before the simulation is built, because the constructor already runs a frame.
  ctx.GetRandom().Seed(seed);
  const auto began = std::chrono::steady_clock::now();
  ThrowSimulation simulation(ctx, pull);
  for (long long i = 0; i < throws; ++i) simulation.Throw();
  ThrowReport report = simulation.Report();
  report.seed = seed;
  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return report;
}
