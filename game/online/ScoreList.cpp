#include "game/online/ScoreList.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace scorelist {
namespace {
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
  for (auto& piece : Split(dataScores, '\n'))
    if (!piece.empty()) lines.push_back(std::move(piece));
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
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  auto b = std::find_if_not(s.begin(), s.end(), isSpace);
  auto e = std::find_if_not(s.rbegin(), s.rend(), isSpace).base();
  if (b >= e) return 0;
  std::string t(b, e);
  const char* first = t.data();
  if (*first == '+') ++first;
  std::int32_t value = 0;
  auto [p, ec] = std::from_chars(first, t.data() + t.size(), value);
  return (ec == std::errc() && p == t.data() + t.size()) ? value : 0;
}

std::string Clean(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '/' && c != '|') out += c;
  return out;
}

}  // namespace scorelist
