#pragma once
// The automation fields of the screens that add their own to the state answer (the screen table
// puts each under its state's name).
#include <nlohmann/json_fwd.hpp>

class InGameController;
class SettingsController;
class LeaderBoardMenuController;

// {"highlighted": the colours marked on the table as having come up, RED to YELLOW}.
nlohmann::json InGameFields(const InGameController& screen);
// {"toggleBgm", "toggleSfx"}: the switches as shown.
nlohmann::json SettingsFields(const SettingsController& screen);
// {"tabIndex", "status" ("" when hidden), "rows": [{"TxtName", "TxtCoins"}] in list order,
//  "contentHeight" (UI units), "tabsEnabled", "editing"}.
nlohmann::json LeaderBoardFields(const LeaderBoardMenuController& screen);
