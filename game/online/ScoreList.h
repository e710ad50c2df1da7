#pragma once
// The leaderboard service's pipe text, read: entries split at line feeds (a CR before one is
// dropped), fields at "|".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/online/UserScore.h"

namespace scorelist {

// None when the text is empty; else its non-empty lines.
std::optional<std::vector<std::string>> ToStringArray(const std::string& dataScores);
// None when there is no line; else one entry per line: field 0 the name, field 1 the score (0 when
// absent or not a whole number).
std::optional<std::vector<UserScore>> ToScoreArray(const std::string& dataScores);
std::vector<UserScore> ToListLowToHigh(const std::string& dataScores);
std::vector<UserScore> ToListHighToLow(const std::string& dataScores);

// A decimal whole number: one optional sign, then digits only, within 32 bits; else 0.
std::int32_t CheckInt(const std::string& s);
// s without any "/" or "|".
std::string Clean(const std::string& s);

}  // namespace scorelist
