#pragma once
// The player's figures over every throw that was paid: how often each colour came up against the
// sixth a fair die gives it, with a plain-words verdict of the chi-square test, the coins staked
// and won against the game's true expectation, the biggest win, and the last throws. Kept in
// the "ThrowStatistics" data file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/ColorType.h"
#include "game/core/Records.h"
#include "game/play/ChiSquare.h"

class ThrowStatistics {
 public:
  static inline const std::string FILE_NAME = "ThrowStatistics";
  static constexpr int kDice = 3;
  static constexpr std::size_t kLastThrows = 20;
  // Below this the test says too little (fewer than 15 dice expected per colour).
  static constexpr std::int64_t kMinimumThrows = 30;
  static constexpr double kUnusualBelow = 0.01;  // the test's level
  // A one-colour stake of one coin returns, on average, this many coins net: -1 when no die
  // shows it (125/216), +1, +2, +3 for one, two, three dice (75, 15, 1 in 216).
  static constexpr double kExpectedReturn = -17.0 / 216.0;

  using Throw = std::array<ColorType, kDice>;

  struct Verdict {
    bool enough = false;   // at least kMinimumThrows
    bool unusual = false;  // p below kUnusualBelow
    ChiSquareResult test;
    std::string text;      // what the player reads
  };

  // One paid throw: the colours the dice read, and the turn's stakes, winnings (without the
  // stakes that came back) and lost stakes.
  void Add(const Throw& dice, std::int64_t staked, std::int64_t won, std::int64_t lost);

  [[nodiscard]] std::int64_t throws() const { return record_.throws; }
  [[nodiscard]] std::int64_t Count(ColorType color) const;
  // The share of all dice that showed `color`; 0 before the first throw.
  [[nodiscard]] double Share(ColorType color) const;
  [[nodiscard]] Verdict Judge() const;
  [[nodiscard]] std::int64_t staked() const { return record_.staked; }
  [[nodiscard]] std::int64_t won() const { return record_.won; }
  [[nodiscard]] std::int64_t lost() const { return record_.lost; }
  [[nodiscard]] std::int64_t ActualNet() const { return record_.won - record_.lost; }
  [[nodiscard]] double ExpectedNet() const { return double(record_.staked) * kExpectedReturn; }
  [[nodiscard]] std::int64_t biggestWin() const { return record_.biggestWin; }
  // Up to kLastThrows throws, oldest first.
  [[nodiscard]] std::vector<Throw> LastThrows() const;

  [[nodiscard]] const SaveThrowStatistics& record() const { return record_; }

  // Reads the data file (a missing or damaged one starts afresh); Save hands it to the writer.
  void Load();
  void Save() const;

 private:
  std::int64_t& CountOf(ColorType color);

  SaveThrowStatistics record_;
};
