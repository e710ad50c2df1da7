/*
 * Packs what the play, settings, leaderboard and statistics screens hold into JSON objects.
 * Settings and leaderboard values are read from the widgets themselves, such as a toggle's
 * position or a label's text, while the statistics come from the ThrowStatistics figures, apart
 * from the verdict's wording. View pointers are followed without a check, so a screen must be
 * fully built before its function is called.
 */
#include "game/scenes/ScreenFields.h"

#include <nlohmann/json.hpp>

#include "game/core/UIHelper.h"
#include "game/play/InGameController.h"
#include "game/play/ResultHighlight.h"
#include "game/menus/SettingsController.h"
#include "game/menus/SettingsView.h"
#include "game/online/LeaderBoardMenuController.h"
#include "game/online/LeaderBoardMenuView.h"
#include "game/play/StatisticsController.h"
#include "game/play/StatisticsView.h"

using Json = nlohmann::json;

namespace {
// Gives an empty string when the row has no text of that name, so an incomplete row still yields
// both of its fields.
std::string TextOf(engine::SceneObject& row, const char* label) {
  const auto* text = UIHelper::FindObject<engine::ui::Text>(row, label);
  return text ? text->text : std::string();
}
}  // namespace

Json InGameFields(const InGameController& screen) {
  Json highlighted = Json::array();
  // Without a highlight the array stays empty, so the field is present either way.
  if (const ResultHighlight* highlight = screen.Highlight())
    for (ColorType colour : kAllColors)
      if (highlight->Marks(colour)) highlighted.push_back(std::string(ColorTypeName(colour)));
  return {{"highlighted", highlighted}};
}

Json SettingsFields(const SettingsController& screen) {
  const SettingsView& view = *screen.settingsView;
  return {{"toggleBgm", view.toggleBgm->IsOn()}, {"toggleSfx", view.toggleSfx->IsOn()}};
}

Json LeaderBoardFields(const LeaderBoardMenuController& screen) {
  const LeaderBoardMenuView& view = *screen.leaderBoardView;
  Json rows = Json::array();
  for (const engine::Transform* child : view.content->GetObject().GetTransform().Children()) {
    engine::SceneObject& row = child->GetObject();
    // Rows that are switched off are passed over, so the array can be shorter than the list of
    // children.
    if (row.ActiveSelf()) rows.push_back({{"TxtName", TextOf(row, "TxtName")}, {"TxtCoins", TextOf(row, "TxtCoins")}});
  }
  const bool status = view.txtStatus->GetObject().ActiveSelf();
  return {{"tabIndex", screen.tabIndex},
          {"status", status ? view.txtStatus->text : std::string()},
          {"rows", rows},
          {"contentHeight", float(view.content->sizeDelta.y)},
          {"tabsEnabled", view.btnAlipinClub->interactable},
          {"editing", view.btnDone->GetObject().ActiveSelf()}};
}

Json StatisticsFields(const StatisticsController& screen) {
  const ThrowStatistics& figures = screen.statistics();
  Json counts = Json::object();
  // Each colour gets its key whatever its count, so a reader need not handle missing ones.
  for (ColorType color : kAllColors) counts[std::string(ColorTypeName(color))] = figures.Count(color);
  Json last = Json::array();
  for (const ThrowStatistics::Throw& dice : figures.LastThrows()) {
    Json colors = Json::array();
    for (ColorType color : dice) colors.push_back(std::string(ColorTypeName(color)));
    last.push_back(colors);
  }
  // While the verdict says there is not enough data, "p" is written as a JSON null, which a reader
  // can tell apart from a very small probability.
  const ThrowStatistics::Verdict verdict = figures.Judge();
  return {{"throws", figures.throws()},
          {"counts", counts},
          {"p", verdict.enough ? Json(verdict.test.p) : Json()},
          {"verdict", screen.statisticsView->txtVerdict->text},
          {"staked", figures.staked()},
          {"won", figures.won()},
          {"lost", figures.lost()},
          {"net", figures.ActualNet()},
          {"expectedNet", figures.ExpectedNet()},
          {"biggestWin", figures.biggestWin()},
          {"lastThrows", last}};
}
