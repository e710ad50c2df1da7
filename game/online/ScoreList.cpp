/*
 * Parses the service's text in stages: Split cuts it into lines and each line into fields,
 * ToScoreArray makes entries of them, and Sorted orders those for the two list functions. Nothing
 * is kept between calls, and malformed scores become 0 instead of failing.
 */
#include "game/online/ScoreList.h"

#include <algorithm>
#include <cstdint>

namespace scorelist {
namespace {
// Empty pieces are kept, so "a||b" gives "a", "", "b", and even empty text gives one piece. That
// is why ToScoreArray can read fields[0] unchecked.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

std::vector<UserScore> Sorted(const std::string& dataScores, bool ascending) {
  auto scores = ToScoreArray(dataScores);
  if (!scores) return {};
  // Entries of equal score come in no defined order: the sort need not be stable.
  std::sort(scores->begin(), scores->end(), [ascending](const UserScore& x, const UserScore& y) {
    return ascending ? x.score < y.score : y.score < x.score;
  });
  return *scores;
}
}  // namespace

std::optional<std::vector<std::string>> ToStringArray(const std::string& dataScores) {
  if (dataScores.empty()) return std::nullopt;
  std::vector<std::string> lines;
  for (auto& piece : Split(dataScores, '\n')) {
    if (!piece.empty() && piece.back() == '\r') piece.pop_back();  // lines may end in CR LF
    if (!piece.empty()) lines.push_back(std::move(piece));
  }
  return lines;
}

std::optional<std::vector<UserScore>> ToScoreArray(const std::string& dataScores) {
  auto lines = ToStringArray(dataScores);
  if (!lines || lines->empty()) return std::nullopt;
  std::vector<UserScore> scores;
  for (const auto& line : *lines) {
    auto fields = Split(line, '|');
    UserScore entry{fields[0], 0};
    if (fields.size() > 1) entry.score = CheckInt(fields[1]);
    scores.push_back(std::move(entry));
  }
  return scores;
}

std::vector<UserScore> ToListLowToHigh(const std::string& dataScores) { return Sorted(dataScores, true); }
std::vector<UserScore> ToListHighToLow(const std::string& dataScores) { return Sorted(dataScores, false); }

std::int32_t CheckInt(const std::string& s) {
  std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  // Covers both empty text and a lone sign, so s[0] exists below.
  if (i == s.size()) return 0;
  const bool negative = s[0] == '-';
  std::int64_t value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return 0;
    value = value * 10 + (s[i] - '0');
    // Checked at each digit, so the 64-bit value cannot overflow. One past INT32_MAX is let
    // through for -2147483648; without the minus sign, 2147483648 becomes 0 at the end.
    if (value > std::int64_t{INT32_MAX} + 1) return 0;
  }
  if (negative) value = -value;
  return value > INT32_MAX ? 0 : static_cast<std::int32_t>(value);
}

std::string Clean(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '/' && c != '|') out += c;
  return out;
}

}  // namespace scorelist
