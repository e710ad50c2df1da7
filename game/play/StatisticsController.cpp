/*
 * Shows the player's figures over the paid throws and keeps the record they come from. The record
 * is loaded once in Awake, grown and saved by RecordThrow, and only read by the drawing methods.
 * On entry OnEnter notes where to go back to, wires the back button and calls Initialize, which
 * shows the view and fills it from the record. The figures are drawn at that moment only, so a
 * throw recorded later shows at the next Initialize.
 */
#include "game/play/StatisticsController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/GameManager.h"
#include "game/core/NumberFormat.h"
#include "game/core/UIManager.h"
#include "game/play/StatisticsView.h"

void StatisticsController::Awake() {
  uiManager = UIManager::instance();
  statisticsView = GetComponent<StatisticsView>();
  // This must come before the first RecordThrow: that saves the whole record, so an unloaded one
  // would replace the stored figures.
  statistics_.Load();
}

void StatisticsController::OnEnter() {
  BasicController::OnEnter();
  backTo_ = gameManager->previousState();
  Listen(statisticsView->btnBack->onClick, &StatisticsController::OnClickBack);
  Initialize();
}

void StatisticsController::Initialize() {
  statisticsView->Show();
  ShowFigures();
  ShowLastThrows();
}

void StatisticsController::OnExit() {
  BasicController::OnExit();
  statisticsView->Hide([this] { ShowNextMenu(); });
}

void StatisticsController::OnClickBack() { OnClickDefault(backTo_, 0.2f); }

void StatisticsController::RecordThrow(const ThrowStatistics::Throw& dice, std::int64_t staked, std::int64_t won,
                                       std::int64_t lost) {
  statistics_.Add(dice, staked, won, lost);
  statistics_.Save();
}

std::string StatisticsController::SignedCoins(std::int64_t coins) {
  // Only a gain gets its sign here; the minus comes from FormatN0, and zero stays bare.
  return coins > 0 ? "+" + FormatN0(coins) : FormatN0(coins);
}

std::string StatisticsController::CountAndShare(std::int64_t count, double share) {
  char percent[32];
  // The share is a fraction of 1: 0.169 becomes " (16.9%)".
  std::snprintf(percent, sizeof percent, " (%.1f%%)", share * 100);
  return FormatN0(count) + percent;
}

void StatisticsController::ShowFigures() {
  StatisticsView& view = *statisticsView;
  const ThrowStatistics& s = statistics_;
  view.txtThrows->text =
      FormatN0(s.throws()) + " THROWS, " + FormatN0(s.throws() * ThrowStatistics::kDice) + " DICE";
  for (ColorType color : kAllColors) {
    const auto i = std::size_t(color);
    view.imgColor[i]->sprite = GameManager::GetColorSprite(color);
    view.txtColorCount[i]->text = CountAndShare(s.Count(color), s.Share(color));
    // Three times the share fills the bar: 0.25 gives 0.75 of 240, so 180 units. Anything above a
    // third is held at the full width.
    view.rectShareBar[i]->sizeDelta.x = StatisticsView::kShareBarWidth * float(std::min(1.0, 3 * s.Share(color)));
  }
  view.txtVerdict->text = s.Judge().text;
  view.txtStaked->text = FormatN0(s.staked());
  view.txtWon->text = FormatN0(s.won());
  view.txtLost->text = FormatN0(s.lost());
  view.txtNet->text = SignedCoins(s.ActualNet());
  view.txtExpectedNet->text = SignedCoins(std::llround(s.ExpectedNet()));
  view.txtBiggestWin->text = FormatN0(s.biggestWin());
}

void StatisticsController::ShowLastThrows() {
  const std::vector<ThrowStatistics::Throw> last = statistics_.LastThrows();
  std::vector<engine::ui::Image*>& slots = statisticsView->imgLastThrow;
  for (std::size_t slot = 0; slot < slots.size(); ++slot) {
    // Slots run throw by throw: with three dice, slot 7 is throw 2, die 1. Slots past the recorded
    // throws are hidden and must not index into `last`.
    const std::size_t t = slot / ThrowStatistics::kDice;
    const bool shown = t < last.size();
    slots[slot]->GetObject().SetActive(shown);
    if (shown) slots[slot]->sprite = GameManager::GetColorSprite(last[t][slot % ThrowStatistics::kDice]);
  }
}
