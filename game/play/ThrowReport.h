#pragma once
// The tallies of a run of throws and the figures the throw's fairness is judged by.
//
// Fairness is a family of chi-square tests, each at the family's level divided by the number of
// tests (Bonferroni), so that a fair throw passes them all with probability at least
// 1 - ThrowLimits::kLevel whatever the number of throws: per die, the colours against equal
// chances and the start colour against the end colour; per pair of dice, one die's colour against
// the other's.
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

inline constexpr std::size_t kTallyColors = 7;  // the six colours and NONE
using ColorTable = std::array<std::array<long long, kTallyColors>, kTallyColors>;

struct DieTally {
  std::array<long long, kTallyColors> counts{};  // by the colour read at the end
  ColorTable startTop{};                          // [on top after the reset][at the end]

  void Add(ColorType start, ColorType end);
};

struct ThrowLimits {
  static constexpr double kLevel = 0.01;        // a fair throw fails the family this seldom at most
  static constexpr double kConfidence = 0.99;   // of the pooled shares' intervals
  static constexpr double kMaxUnreadableShare = 0.01;  // of throws with a die read NONE
  static constexpr double kMaxMedianRestSeconds = 3, kMaxP99RestSeconds = 6;
  static constexpr double kRestTimeoutSeconds = 15;  // a throw not at rest by then has failed
};

// A share with its Wilson score interval at ThrowLimits::kConfidence.
struct ShareInterval {
  double share = 0, low = 0, high = 0;
};

struct ThrowReport {
  long long throws = 0;
  std::uint64_t seed = 0;
  PullKind pull = PullKind::Instant;
  std::vector<DieTally> dice;
  std::vector<ColorTable> pairs;  // [PairIndex(i, j)][colour of die i][colour of die j]
  long long unreadableThrows = 0;  // with at least one die read NONE
  long long notAtRest = 0;         // not done within the timeout
  std::vector<double> restSeconds;  // pull to rest, of the throws that came to rest
  double wallSeconds = 0;

  // Sizes the tallies for `count` dice.
  void SetDice(std::size_t count);
  // One throw: each die's colour on top after the reset and at the end.
  void AddThrow(const std::vector<ColorType>& start, const std::vector<ColorType>& end);
  // Adds another run of the same dice (the pooled figures of several seeds).
  void Merge(const ThrowReport& other);

  static std::size_t PairIndex(std::size_t i, std::size_t j, std::size_t dice);

  double Share(std::size_t die, ColorType color) const;
  double StartTopShare(std::size_t die) const;
  // Every die's throws together.
  ShareInterval PooledShare(ColorType color) const;
  ChiSquareResult ColorChiSquare(std::size_t die) const;
  // Start colour against end colour: does the die remember how it was put back?
  ChiSquareResult StartTopChiSquare(std::size_t die) const;
  // Die i's colour against die j's in the same throw.
  ChiSquareResult PairChiSquare(std::size_t i, std::size_t j) const;
  // How many tests the family holds, and the level each is held to.
  std::size_t TestCount() const;
  double TestLevel() const;
  // Of the rest times, q in [0, 1] (linear between order statistics); 0 without any.
  double RestPercentile(double q) const;
  // Each limit by name, the level, and "all", their conjunction.
  nlohmann::json Limits() const;
  nlohmann::json ToJson() const;
  // Reads back what ToJson wrote (rest times as their summary only); nullopt if it is not one.
  static std::optional<ThrowReport> FromJson(const nlohmann::json& json);
};
