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
};

constexpr std::string_view GameStateName(GameState s) {
  constexpr std::string_view names[] = {"MainMenu",  "InGame",      "GameOver", "Pause",    "Store",
                                        "Option",    "LevelMenu",   "Tutorial", "DailyReward",
                                        "Settings",  "Reward",      "Roll",     "LeaderBoard", "TapMenu"};
  auto i = static_cast<int>(s);
  return (i >= 0 && i < 14) ? names[i] : "?";
}
