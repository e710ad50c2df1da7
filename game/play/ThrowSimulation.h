#pragma once
// Throws the real dice of the scene loaded in a context, again and again: each throw starts as a
// fresh turn does (no die valid, every die put back, the pull slider at 0), lets the dice lie in
// the holder, pulls (the slider set to 1, or dragged from 0 to 1 over 0.25 to 1 s, a value each
// frame), reads every frame until all dice are done, and tallies what lies on top. Nothing but
// the physics picks a colour.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Context.h"
#include "game/play/ThrowReport.h"

class BoardController;
class CubeController;
class InGameController;
class InputController;
namespace engine::ui {
class Slider;
}

class ThrowSimulation {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;       // a headless frame
  static constexpr float kMinDragSeconds = 0.25f, kMaxDragSeconds = 1.0f;
  static constexpr float kMaxLieSeconds = 2.0f;  // for the dice to fall asleep in the holder

  // Runs one headless frame of kFrameSeconds (a benchmark wraps it to time each frame).
  using FrameRunner = std::function<void(engine::Context&)>;

  // The context's active scene holds the table and the turn screen; a pull slider is made and
  // bound when the board has none.
  ThrowSimulation(engine::Context& ctx, PullKind pull, FrameRunner frame = {});

  void Throw();
  const ThrowReport& Report() const { return report_; }

 private:
  void Frame();
  void LieInHolder();
  // Pulls and reads; the seconds from the pull to rest, none when not at rest in time.
  std::optional<double> PullAndRead();

  engine::Context& ctx_;
  FrameRunner frame_;
  ThrowReport report_;
  CubeController* dice_ = nullptr;
  InputController* input_ = nullptr;
  InGameController* turn_ = nullptr;
  engine::ui::Slider* slider_ = nullptr;
};

// `throws` throws from the seed, timed.
ThrowReport SimulateThrows(engine::Context& ctx, long long throws, std::uint64_t seed, PullKind pull);
