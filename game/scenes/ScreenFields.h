#pragma once
// The automation fields of the screens that add their own to the state answer (the screen table
// puts each under its state's name).
#include <nlohmann/json_fwd.hpp>

class SettingsController;
class LeaderBoardMenuController;
class StatisticsController;

// {"toggleBgm", "toggleSfx"}: the switches as shown.
nlohmann::json SettingsFields(const SettingsController& screen);
// {"tabIndex", "status" ("" when hidden), "rows": [{"TxtName", "TxtCoins"}] in list order,
//  "contentHeight" (UI units), "tabsEnabled", "editing"}.
nlohmann::json LeaderBoardFields(const LeaderBoardMenuController& screen);
// The figures the statistics screen shows: {"throws", "counts": {colour: dice}, "p" (null below
// the minimum), "verdict" (as shown), "staked", "won", "lost", "net", "expectedNet" (coins,
// unrounded), "biggestWin", "lastThrows": [[three colours]] oldest first}.
nlohmann::json StatisticsFields(const StatisticsController& screen);
