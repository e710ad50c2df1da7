/*
 * Keeps the running record of paid throws: counts per colour, coin totals, the best win and the
 * latest dice as a string of digits. Add is the one way a throw gets in, and the shares, the
 * fairness verdict and the list of last throws are worked out from the record when asked for. Load
 * and Save move the whole record to and from its file, and Add doesn't save by itself.
 */
#include "game/play/ThrowStatistics.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "game/core/Utils.h"

namespace {
// A figure read from an old file may stand near the end of the range: it stops there.
std::int64_t AddCapped(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  // On overflow the wrapped sum is dropped and the largest value returned, so a full total stays
  // full and doesn't turn negative.
  return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<std::int64_t>::max() : sum;
}

// The record's count of a real colour (const or not).
template <class Record>
auto& CountIn(Record& record, ColorType color) {
  switch (color) {
    case ColorType::RED: return record.red;
    case ColorType::GREEN: return record.green;
    case ColorType::WHITE: return record.white;
    case ColorType::BLUE: return record.blue;
    case ColorType::PINK: return record.pink;
    // NONE would land on yellow here, so callers have to keep it out: Count answers 0 for it and
    // Add returns early.
    default: return record.yellow;
  }
}

std::string FormatP(double p) {
  // Also keeps %.2g out of exponent form, which it would use below this bound; 0.03456 prints as
  // "p = 0.035".
  if (p < 0.0001) return "p < 0.0001";
  char text[32];
  std::snprintf(text, sizeof text, "p = %.2g", p);
  return text;
}
}  // namespace

std::int64_t& ThrowStatistics::CountOf(ColorType color) { return CountIn(record_, color); }

std::int64_t ThrowStatistics::Count(ColorType color) const {
  return color == ColorType::NONE ? 0 : CountIn(record_, color);
}

void ThrowStatistics::Add(const Throw& dice, std::int64_t staked, std::int64_t won, std::int64_t lost) {
  // A throw with a die unread is never paid; one that came here anyway would break the counts.
  if (std::any_of(dice.begin(), dice.end(), [](ColorType c) { return c == ColorType::NONE; })) return;
  for (ColorType color : dice) {
    CountOf(color) = AddCapped(CountOf(color), 1);
    // One character per die, the colour's number as a digit. The numbers are saved this way, so
    // they must stay single digits and keep their meaning.
    record_.lastThrows.push_back(char('0' + int(color)));
  }
  record_.throws = AddCapped(record_.throws, 1);
  record_.staked = AddCapped(record_.staked, staked);
  record_.won = AddCapped(record_.won, won);
  record_.lost = AddCapped(record_.lost, lost);
  // Measured net of the same throw's loss: 500 won and 200 lost count as 300. A losing throw
  // leaves the best as it is.
  record_.biggestWin = std::max(record_.biggestWin, won - lost);
  const std::size_t keep = kLastThrows * kDice;
  // Cuts from the front, where the oldest throws are.
  if (record_.lastThrows.size() > keep) record_.lastThrows.erase(0, record_.lastThrows.size() - keep);
}

double ThrowStatistics::Share(ColorType color) const {
  return record_.throws > 0 ? double(Count(color)) / double(record_.throws * kDice) : 0;
}

ThrowStatistics::Verdict ThrowStatistics::Judge() const {
  Verdict verdict;
  // Returns before the test is run, so verdict.test holds a result only when enough is set.
  if (record_.throws < kMinimumThrows) {
    verdict.text = "Not enough throws yet\n(" + std::to_string(record_.throws) + " of " +
                   std::to_string(kMinimumThrows) + ")";
    return verdict;
  }
  std::vector<long long> counts;
  for (ColorType color : kAllColors) counts.push_back(Count(color));
  verdict.enough = true;
  verdict.test = UniformChiSquare(counts);
  // A p exactly at the bound still counts as consistent.
  verdict.unusual = verdict.test.p < kUnusualBelow;
  // The figure on a line of its own, under the words.
  verdict.text = std::string(verdict.unusual ? "Unusual: fair dice stray this far in under 1 of 100 runs"
                                             : "Consistent with fair dice") +
                 "\n(" + FormatP(verdict.test.p) + ")";
  return verdict;
}

std::vector<ThrowStatistics::Throw> ThrowStatistics::LastThrows() const {
  std::vector<Throw> last;
  const std::string& digits = record_.lastThrows;
  const std::size_t keep = kLastThrows * kDice;
  // Starts at the newest kLastThrows throws and goes forward, so the oldest of them comes first. A
  // leftover of fewer than kDice digits at the end is ignored.
  for (std::size_t i = digits.size() > keep ? digits.size() - keep : 0; i + kDice <= digits.size(); i += kDice) {
    Throw dice{};
    for (int d = 0; d < kDice; ++d) dice[std::size_t(d)] = ColorType(digits[i + std::size_t(d)] - '0');
    last.push_back(dice);
  }
  return last;
}

void ThrowStatistics::Load() {
  // Cleared first, so nothing from an earlier record survives in a field the load doesn't fill.
  record_ = {};
  Common::Utils::Load(FILE_NAME, record_);
}

void ThrowStatistics::Save() const { Common::Utils::Save(FILE_NAME, record_); }
