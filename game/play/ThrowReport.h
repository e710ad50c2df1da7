#pragma once
// The tallies of a run of throws and the figures the throw's fairness is judged by.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/ColorType.h"
#include "game/play/ChiSquare.h"

// How the pull slider is moved: set to 1 at once, or dragged from 0 to 1 as a finger would.
enum class PullKind { Instant, Drag };
std::string_view PullName(PullKind pull);
std::optional<PullKind> PullFromName(std::string_view name);

struct DieTally {
  static constexpr std::size_t kColors = 7;  // the six colours and NONE
  std::array<long long, kColors> counts{};   // by the colour read at the end
  std::array<std::array<long long, kColors>, kColors> startTop{};  // [on top after the reset][at the end]

  void Add(ColorType start, ColorType end);
};

// What a fair throw shows over a long run (20000 throws or more).
struct ThrowLimits {
  static constexpr double kMinShare = 0.157, kMaxShare = 0.177;  // of each colour, and of the start colour
  static constexpr double kMaxChiSquare = 15.09;                 // against the uniform law: p 0.01, 5 dof
  static constexpr double kMaxUnreadableShare = 0.01;            // of throws with a die read NONE
  static constexpr double kMaxMedianRestSeconds = 3, kMaxP99RestSeconds = 6;
  static constexpr double kRestTimeoutSeconds = 15;  // a throw not at rest by then has failed
};

struct ThrowReport {
  long long throws = 0;
  std::uint64_t seed = 0;
  PullKind pull = PullKind::Instant;
  std::vector<DieTally> dice;
  long long unreadableThrows = 0;  // with at least one die read NONE
  long long notAtRest = 0;         // not done within the timeout
  std::vector<double> restSeconds;  // pull to rest, of the throws that came to rest
  double wallSeconds = 0;

  // Share of the die's throws ending on the colour.
  double Share(std::size_t die, ColorType color) const;
  // Share of the die's throws ending with the colour that was on top after the reset.
  double StartTopShare(std::size_t die) const;
  // The six colours' counts against the uniform law.
  ChiSquareResult ColorChiSquare(std::size_t die) const;
  // Start colour against end colour: does the die remember how it was put back?
  ChiSquareResult StartTopChiSquare(std::size_t die) const;
  // Of the rest times, q in [0, 1] (linear between order statistics); 0 without any.
  double RestPercentile(double q) const;
  // Each of the limits above, by name.
  nlohmann::json Limits() const;
  nlohmann::json ToJson() const;
};
