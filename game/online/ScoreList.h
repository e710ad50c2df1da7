#pragma once
// The leaderboard service's pipe text, read: entries split at line feeds, fields at "|".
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

// The standard decimal parse: optional sign and surrounding white space; 0 when it fails.
std::int32_t CheckInt(const std::string& s);
// s without any "/" or "|".
std::string Clean(const std::string& s);

}  // namespace scorelist
