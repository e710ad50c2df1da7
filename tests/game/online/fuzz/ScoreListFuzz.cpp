// libFuzzer target for the leaderboard service's reply. Any text reads without a crash; every
// non-empty line is one entry, the sorted lists hold the same entries in order, and a score is
// only ever read from a field of one sign and digits.
#include <algorithm>
#include <cstddef>
#include <climits>
#include <cstdint>
#include <string>

#include "game/online/ScoreList.h"

namespace {
bool SignAndDigits(const std::string& s) {
  const std::size_t start = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  return s.size() > start && std::all_of(s.begin() + static_cast<std::ptrdiff_t>(start), s.end(),
                                         [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto lines = scorelist::ToStringArray(text);
  const auto scores = scorelist::ToScoreArray(text);
  if (text.empty() != !lines) __builtin_trap();
  if (scores && scores->size() != lines->size()) __builtin_trap();
  for (const std::string& line : lines.value_or(std::vector<std::string>{}))
    if (line.empty() || line.find('\n') != std::string::npos) __builtin_trap();
  const auto up = scorelist::ToListLowToHigh(text);
  const auto down = scorelist::ToListHighToLow(text);
  if (up.size() != (scores ? scores->size() : 0) || down.size() != up.size()) __builtin_trap();
  for (std::size_t i = 1; i < up.size(); ++i)
    if (up[i - 1].score > up[i].score || down[i - 1].score < down[i].score) __builtin_trap();
  const std::int32_t value = scorelist::CheckInt(text);
  if (value != 0 && !SignAndDigits(text)) __builtin_trap();
  if (SignAndDigits(text) && text.size() <= 18) {
    const long long exact = std::stoll(text);
    const bool fits = exact >= INT32_MIN && exact <= INT32_MAX;
    if (value != (fits ? exact : 0)) __builtin_trap();
  }
  return 0;
}
