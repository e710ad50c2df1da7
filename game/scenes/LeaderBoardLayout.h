#pragma once
// The leaderboard screen on its panel slot: the heading and back button, and a card with the
// three tier tabs over the scrolling list (its status line over it), and beside the list the
// player's coins and name with Edit and Done. Registers the list row's template
// ("LeaderBoardRow": a strip with the labels "TxtName" and "TxtCoins") for the pools.
#include "engine/core/SceneObject.h"

class LeaderBoardMenuController;

inline constexpr const char* kLeaderBoardRowTemplate = "LeaderBoardRow";

LeaderBoardMenuController* BuildLeaderBoard(engine::SceneObject& panel);
