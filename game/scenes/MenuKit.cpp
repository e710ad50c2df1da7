#include "game/scenes/MenuKit.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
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
  auto& rect = UiKit::Place(label->GetObject(), {0.5f, 0}, {0, -kCaptionHeight - 4});
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = {diameter * 2, kCaptionHeight};
  rect.Refresh();
  return button;
}

engine::ui::Text* MenuKit::CoinAmount(engine::SceneObject& parent, const std::string& name, float fontSize,
                                      engine::Color color, float width) {
  engine::SceneObject* row = engine::ui::CreateUIObject(parent.GetScene(), name + "Row", &parent);
  row->GetComponent<engine::ui::RectTransform>()->sizeDelta = {width, fontSize * 1.4f};
  float coin = fontSize * 1.15f;
  UiKit::Place(Picture(*row, name + "Coin", "Icons/Coin", {coin, coin})->GetObject(), {0, 0.5f}, {0, 0});
  engine::ui::Text* amount =
      UiKit::Label(*row, name, "", fontSize, color, engine::render::TextAnchor::MiddleLeft);
  amount->bold = true;
  amount->wrap = false;
  auto& rect = UiKit::Stretch(amount->GetObject());
  rect.sizeDelta = {-(coin + 14), 0};
  rect.SetAnchoredPosition({(coin + 14) / 2, 0});
  return amount;
}
