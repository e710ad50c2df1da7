/*
 * Assembles small widget groups for the menu layouts and returns the part a caller is likely to
 * change: the label for headings and amounts, the button for captioned icons. The groups build on
 * one another: Picture supplies the heading's sign and the coin, and CoinAmount fills CoinBalance.
 * For a heading or a balance the returned label lies inside the sign or badge, so moving the label
 * leaves its background where it is.
 */
#include "game/scenes/MenuKit.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/economy/CoinBalanceLabel.h"
#include "game/scenes/UiKit.h"

namespace {
constexpr float kHeadingHeight = 150;  // UI units
constexpr float kCaptionHeight = 52;
}  // namespace

engine::ui::Image* MenuKit::Picture(engine::SceneObject& parent, const std::string& name, const std::string& path,
                                    engine::Vec2 size) {
  engine::SceneObject* object = engine::ui::CreateUIObject(parent.GetScene(), name, &parent);
  object->GetComponent<engine::ui::RectTransform>()->sizeDelta = size;
  auto* image = object->AddComponent<engine::ui::Image>();
  image->sprite = UiKit::Sprite(parent.GetScene().GetContext(), path);
  image->raycastTarget = false;
  return image;
}

engine::ui::Text* MenuKit::Heading(engine::SceneObject& panel, const std::string& name, const std::string& text,
                                   float width) {
  engine::ui::Image* sign = Picture(panel, name + "Sign", "Sprites/UI/Button", {width, kHeadingHeight});
  // 36 down plus 150 high: the sign takes up the top 186 units of the panel.
  UiKit::Place(sign->GetObject(), {0.5f, 1}, {0, -36});
  engine::ui::Text* label = UiKit::Label(sign->GetObject(), name, text, UiKit::kTitleSize + 8, UiKit::kGold);
  label->bold = true;
  label->wrap = false;
  UiKit::Stretch(label->GetObject(), 16).SetAnchoredPosition({0, 6});
  return label;
}

engine::ui::Button* MenuKit::CaptionedIcon(engine::SceneObject& parent, const std::string& name,
                                           const std::string& iconPath, const std::string& caption, float diameter,
                                           bool primary) {
  engine::ui::Button* button = UiKit::IconButton(parent, name, iconPath, diameter, primary);
  engine::ui::Text* label =
      UiKit::Label(button->GetObject(), name + "Caption", caption, UiKit::kSmallSize, UiKit::kCream);
  label->bold = true;
  label->wrap = false;
  // The caption's foot is 56 below the icon, so at 52 high its top leaves a gap of 4.
  auto& rect = UiKit::Place(label->GetObject(), {0.5f, 0}, {0, -kCaptionHeight - 4});
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = {diameter * 2, kCaptionHeight};
  // Pivot and size are changed after Place has positioned the label, so Refresh has to come last.
  rect.Refresh();
  return button;
}

engine::ui::Text* MenuKit::CoinAmount(engine::SceneObject& parent, const std::string& name, float fontSize,
                                      engine::Color color, float width) {
  float coin = fontSize * 1.15f;
  float gap = fontSize * 0.3f;
  engine::ui::Text* amount = UiKit::Label(parent, name, "", fontSize, color, engine::render::TextAnchor::MiddleLeft);
  amount->bold = true;
  amount->wrap = false;
  // The coin hangs off the label's left edge, so the label stays the amount alone.
  auto& rect = UiKit::Place(amount->GetObject(), {0.5f, 0.5f}, {(coin + gap) / 2, 0});
  // For size 40 and width 380: coin 46, gap 12, label 322 wide and moved right by 29. The label
  // runs from -132 to 190 and the coin from -190 to -144, so the pair is centred as a whole. A
  // caller's later Place replaces the 29.
  rect.sizeDelta = {width - coin - gap, fontSize * 1.4f};
  engine::ui::Image* icon = Picture(amount->GetObject(), name + "Coin", "Icons/Coin", {coin, coin});
  auto& iconRect = UiKit::Place(icon->GetObject(), {0, 0.5f}, {-gap, 0});
  iconRect.pivot = {1, 0.5f};
  return amount;
}

engine::ui::Text* MenuKit::CoinBalance(engine::SceneObject& panel, engine::Vec2 anchor, engine::Vec2 position) {
  constexpr engine::Vec2 kBadge{400, 96};
  engine::SceneObject& badge = UiKit::Panel(panel, "rectCoinBalance", kBadge, UiKit::PanelStyle::Felt)->GetObject();
  UiKit::Place(badge, anchor, position);
  // 80 less than the badge's width leaves 40 clear at either end.
  engine::ui::Text* amount = CoinAmount(badge, "txtCoins", UiKit::kBodySize, UiKit::kGold, kBadge.x - 80);
  badge.AddComponent<CoinBalanceLabel>()->label = amount;
  return amount;
}
