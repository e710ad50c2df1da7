#pragma once
// One value per screen.
#include <string_view>

enum class GameState {
  MainMenu = 0,
  InGame = 1,
  GameOver = 2,
  Pause = 3,
  Store = 4,
  Option = 5,
  LevelMenu = 6,
  Tutorial = 7,
  DailyReward = 8,
  Settings = 9,
  Reward = 10,
  Roll = 11,
  LeaderBoard = 12,
  TapMenu = 13,
  Statistics = 14,  // the player's figures over every throw
};

// The states there are: the last one's value and one.
inline constexpr int kGameStateCount = static_cast<int>(GameState::Statistics) + 1;

constexpr std::string_view GameStateName(GameState s) {
  constexpr std::string_view names[] = {"MainMenu",  "InGame",      "GameOver", "Pause",    "Store",
                                        "Option",    "LevelMenu",   "Tutorial", "DailyReward",
                                        "Settings",  "Reward",      "Roll",     "LeaderBoard", "TapMenu",
                                        "Statistics"};
  auto i = static_cast<int>(s);
  return (i >= 0 && i < kGameStateCount) ? names[i] : "?";
}
