/*
 * Lays out the daily reward screen on the panel it is given: heading, back button, countdown badge
 * and a row of cards, one per configured reward. The reward table is loaded first, because the
 * number of rewards decides where each card stands. The view collects the controls as they are
 * built, and the controller then takes over the reward data, so card i and reward i belong
 * together. Titles, descriptions and the countdown start out empty.
 */
#include "game/scenes/DailyRewardLayout.h"

#include <string>

#include "game/rewards/DailyRewardController.h"
#include "game/rewards/DailyRewardView.h"
#include "game/rewards/RewardTable.h"
#include "game/rewards/RewardView.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"

namespace {
using engine::SceneObject;

// Five cards with four gaps take 5 * 250 + 4 * 20 = 1330 units.
constexpr engine::Vec2 kCardSize{250, 560};  // UI units: five fit a 4:3 screen's 1440 units
constexpr float kCardGap = 20;
constexpr engine::Vec2 kTimerBadge{560, 110};

RewardView* BuildRow(SceneObject& panel, int index, int count) {
  SceneObject& card = UiKit::Panel(panel, "rewardView" + std::to_string(index), kCardSize)->GetObject();
  const float span = count * kCardSize.x + (count - 1) * kCardGap;
  // Centres the whole row on the panel: with five cards span is 1330, so card 0 stands at -665 +
  // 125 = -540, card 2 at 0 and card 4 at 540.
  UiKit::Place(card, {0.5f, 0.5f}, {-span / 2 + kCardSize.x / 2 + index * (kCardSize.x + kCardGap), -110});
  auto* row = card.AddComponent<RewardView>();
  row->txtTitle = UiKit::Label(card, "txtTitle", "", UiKit::kSmallSize, UiKit::kInk);
  row->txtTitle->bold = true;
  row->txtTitle->wrap = false;
  UiKit::Place(row->txtTitle->GetObject(), {0.5f, 1}, {0, -34}).sizeDelta = {kCardSize.x - 30, 56};
  // The last reward gets the trophy, the others the gift.
  row->imgIcon = MenuKit::Picture(card, "imgIcon", index + 1 == count ? "Icons/Trophy" : "Icons/Gift", {128, 128});
  row->imgIcon->color = UiKit::kGold;
  UiKit::Place(row->imgIcon->GetObject(), {0.5f, 1}, {0, -110});
  row->txtDescription = UiKit::Label(card, "txtDescription", "", UiKit::kSmallSize + 4, UiKit::kInk);
  row->txtDescription->bold = true;
  UiKit::Place(row->txtDescription->GetObject(), {0.5f, 1}, {0, -270}).sizeDelta = {kCardSize.x - 30, 110};
  row->btnClaim = UiKit::SpriteButton(card, "btnClaim", "txtClaim", "CLAIM", {214, 100}, UiKit::ButtonStyle::Primary);
  UiKit::SetFontSize(*row->btnClaim->GetObject().GetComponentInChildren<engine::ui::Text>(), UiKit::kSmallSize + 2);
  UiKit::Place(row->btnClaim->GetObject(), {0.5f, 0}, {0, 36});
  row->imgClaimed = MenuKit::Picture(card, "imgClaimed", "Icons/Check", {100, 100});
  row->imgClaimed->color = {0.22f, 0.6f, 0.25f, 1};
  // Same anchor and offset as the claim button: the tick takes the button's place at the foot of
  // the card.
  UiKit::Place(row->imgClaimed->GetObject(), {0.5f, 0}, {0, 36});
  // Set only once both the button and the tick exist, so that a new card starts out unclaimed.
  row->SetButtonClaimed(false);
  return row;
}

void BuildTimer(SceneObject& panel, DailyRewardView& view) {
  SceneObject& badge = UiKit::Panel(panel, "rectTimer", kTimerBadge, UiKit::PanelStyle::Felt)->GetObject();
  UiKit::Place(badge, {0.5f, 1}, {0, -200});
  engine::ui::Text* caption = UiKit::Label(badge, "txtTimerCaption", "NEXT IN", UiKit::kSmallSize, UiKit::kCream);
  caption->wrap = false;
  UiKit::Place(caption->GetObject(), {0, 0.5f}, {40, 2}).sizeDelta = {170, 60};
  view.txtTimer = UiKit::Label(badge, "txtTimer", "", UiKit::kBodySize, UiKit::kGold);
  view.txtTimer->bold = true;
  view.txtTimer->wrap = false;
  UiKit::Place(view.txtTimer->GetObject(), {1, 0.5f}, {-40, 2}).sizeDelta = {320, 70};
}
}  // namespace

DailyRewardController* BuildDailyReward(SceneObject& panel) {
  auto* view = panel.AddComponent<DailyRewardView>();
  MenuKit::Heading(panel, "txtHeading", "DAILY REWARD", 860);
  view->btnBack = UiKit::IconButton(panel, "btnBack", "Icons/Back", 120);
  UiKit::Place(view->btnBack->GetObject(), {0, 1}, {46, -44});
  BuildTimer(panel, *view);
  std::vector<RewardData> rows = RewardTable::LoadConfigured(panel.GetScene().GetContext());
  // Cards are added in table order, which keeps their indices in step with rewardDatas. An empty
  // table gives a screen without cards.
  for (int i = 0; i < int(rows.size()); ++i) view->rewardViews.push_back(BuildRow(panel, i, int(rows.size())));
  auto* controller = panel.AddComponent<DailyRewardController>();
  // Moving the rows empties the local list, so this has to come after the loop that reads its
  // size.
  controller->rewardDatas = std::move(rows);
  return controller;
}
