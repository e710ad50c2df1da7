#pragma once
#include <cstdint>
#include <string>

// One entry of the leaderboard: a name and its score (the player's coins).
struct UserScore {
  std::string name;
  std::int32_t score = 0;
};
