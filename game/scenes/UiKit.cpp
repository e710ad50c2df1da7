/*
 * Makes the interface's basic widgets, so that the layouts share one look and one way of
 * positioning. Each maker creates a child object, adds its image and component and returns that
 * component; the caller then positions the object with Place or Stretch. Child and AddImage do the
 * common part, and AddImage gets its picture from Sprite, which also attaches the stretching
 * borders. Place and Stretch overwrite the same anchors, so the last one called decides what
 * sizeDelta means.
 */
#include "game/scenes/UiKit.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UIObject.h"
#include "game/core/InputFieldHelper.h"

namespace {
using engine::SceneObject;
using engine::Vec2;
using engine::ui::RectTransform;

constexpr float kButtonPadding = 24;  // UI units between a button's label and its ends

// Left, bottom, right, top: the corners that keep their size when an image is stretched.
const std::map<std::string, engine::Vec4>& Borders() {
  // Built once, on first use. The keys must match the paths given to Sprite exactly. The slider
  // pictures have zero bottom and top borders, so only their left and right ends are kept.
  static const std::map<std::string, engine::Vec4> borders = {
      {"Sprites/UI/Button", {44, 48, 44, 44}},        {"Sprites/UI/ButtonPrimary", {44, 48, 44, 44}},
      {"Sprites/UI/ButtonGold", {44, 48, 44, 44}},    {"Sprites/UI/ButtonDisabled", {44, 48, 44, 44}},
      {"Sprites/UI/ButtonRound", {62, 64, 62, 62}},   {"Sprites/UI/ButtonRoundPrimary", {62, 64, 62, 62}},
      {"Sprites/UI/Panel", {64, 64, 64, 64}},         {"Sprites/UI/PanelDark", {64, 64, 64, 64}},
      {"Sprites/UI/SliderTrack", {24, 0, 24, 0}},     {"Sprites/UI/SliderFill", {24, 0, 24, 0}},
      {"Sprites/UI/InputField", {24, 24, 24, 24}},    {"Sprites/UI/Tab", {40, 8, 40, 40}},
      {"Sprites/UI/TabSelected", {40, 8, 40, 40}},
  };
  return borders;
}

struct ButtonLook {
  const char* sprite;
  engine::Color label;
};

ButtonLook LookOf(UiKit::ButtonStyle style) {
  switch (style) {
    case UiKit::ButtonStyle::Primary: return {"Sprites/UI/ButtonPrimary", engine::Color::White()};
    case UiKit::ButtonStyle::Gold: return {"Sprites/UI/ButtonGold", UiKit::kInk};
    case UiKit::ButtonStyle::Disabled: return {"Sprites/UI/ButtonDisabled", UiKit::kMuted};
    // Wood leaves the switch and shares the final return, which also serves a value outside the
    // enumeration.
    case UiKit::ButtonStyle::Wood: break;
  }
  return {"Sprites/UI/Button", UiKit::kCream};
}

SceneObject* Child(SceneObject& parent, const std::string& name, Vec2 size) {
  SceneObject* object = engine::ui::CreateUIObject(parent.GetScene(), name, &parent);
  object->GetComponent<RectTransform>()->sizeDelta = size;
  return object;
}

engine::ui::Image* AddImage(SceneObject& object, const std::string& spritePath) {
  auto* image = object.AddComponent<engine::ui::Image>();
  image->sprite = UiKit::Sprite(object.GetScene().GetContext(), spritePath);
  return image;
}
}  // namespace

// Returns null without a message if the context has no texture cache, and null with a warning if
// the image can't be loaded, so callers must accept a null sprite. The border is written on the
// sprite that the cache returned; the table is constant, so repeated calls for a path write the
// same value. A path without an entry keeps the border it was loaded with.
engine::render::SpritePtr UiKit::Sprite(engine::Context& context, const std::string& path) {
  auto* cache = context.Find<engine::render::TextureCache>();
  if (!cache) return nullptr;
  engine::render::SpritePtr sprite = cache->LoadSprite(path);
  if (!sprite) {
    engine::LogWarning("no interface image at " + path);
    return nullptr;
  }
  if (auto it = Borders().find(path); it != Borders().end()) sprite->border = it->second;
  return sprite;
}

engine::ui::Image* UiKit::Panel(SceneObject& parent, const std::string& name, Vec2 size, PanelStyle style) {
  SceneObject* panel = Child(parent, name, size);
  return AddImage(*panel, style == PanelStyle::Card ? "Sprites/UI/Panel" : "Sprites/UI/PanelDark");
}

// A plain coloured rectangle without a sprite, covering its parent. It keeps the image's default
// raycastTarget, which lets a shade catch touches; callers that want pure decoration switch it
// off.
engine::ui::Image* UiKit::Fill(SceneObject& parent, const std::string& name, engine::Color color) {
  SceneObject* fill = Child(parent, name, {0, 0});
  Stretch(*fill);
  auto* image = fill->AddComponent<engine::ui::Image>();
  image->color = color;
  return image;
}

// The label covers its parent at first. A caller that then uses Place must also set sizeDelta,
// because Stretch has left it at zero.
engine::ui::Text* UiKit::Label(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                               engine::Color color, engine::render::TextAnchor alignment) {
  SceneObject* object = Child(parent, name, {0, 0});
  Stretch(*object);
  auto* label = object->AddComponent<engine::ui::Text>();
  label->text = text;
  SetFontSize(*label, fontSize);
  label->color = color;
  label->alignment = alignment;
  label->raycastTarget = false;  // a label never takes a press from the control under it
  return label;
}

// Best fit may shrink a long text down to kSmallestShare of the size but never enlarge it, as the
// maximum is the size itself. Use this instead of setting fontSize alone, or the old limits would
// stay in force.
void UiKit::SetFontSize(engine::ui::Text& label, float fontSize) {
  label.fontSize = fontSize;
  label.resizeTextForBestFit = true;
  label.resizeTextMaxSize = fontSize;
  label.resizeTextMinSize = fontSize * kSmallestShare;
}

engine::ui::Button* UiKit::SpriteButton(SceneObject& parent, const std::string& name, const std::string& labelName,
                                        const std::string& label, Vec2 size, ButtonStyle style) {
  ButtonLook look = LookOf(style);
  SceneObject* object = Child(parent, name, size);
  AddImage(*object, look.sprite);
  auto* button = object->AddComponent<engine::ui::Button>();
  engine::ui::Text* text = Label(*object, labelName, label, kButtonSize, look.label);
  text->bold = true;
  text->wrap = false;
  // The rim at the bottom of the image is thicker: centre the label on the face above it, clear
  // of the rounded ends.
  auto& rect = Stretch(text->GetObject());
  // The side margin is a quarter of the height but at least 24 units, the two being equal at a
  // height of 96. A button of 320 by 112 has margins of 28, so its label is 264 wide and 88 high.
  rect.sizeDelta = {-2 * std::max(kButtonPadding, size.y * 0.25f), -24};
  // The label is 24 units shorter than the button, so this lift leaves 16 units below it and 8
  // above.
  rect.SetAnchoredPosition({0, 4});
  return button;
}

engine::ui::Button* UiKit::IconButton(SceneObject& parent, const std::string& name, const std::string& iconPath,
                                      float diameter, bool primary) {
  SceneObject* object = Child(parent, name, {diameter, diameter});
  AddImage(*object, primary ? "Sprites/UI/ButtonRoundPrimary" : "Sprites/UI/ButtonRound");
  auto* button = object->AddComponent<engine::ui::Button>();
  SceneObject* icon = Child(*object, "Icon", {diameter * 0.6f, diameter * 0.6f});
  // The icon lies over the button, so it must let presses through to the round image behind it. It
  // takes 60% of the diameter: 72 units on a button of 120.
  AddImage(*icon, iconPath)->raycastTarget = false;
  return button;
}

engine::ui::Slider* UiKit::Slider(SceneObject& parent, const std::string& name, Vec2 size) {
  SceneObject* object = Child(parent, name, size);
  AddImage(*object, "Sprites/UI/SliderTrack");
  auto* slider = object->AddComponent<engine::ui::Slider>();
  SceneObject* fill = Child(*object, "Fill", {0, 0});
  Stretch(*fill);
  AddImage(*fill, "Sprites/UI/SliderFill")->raycastTarget = false;
  float grip = size.y * 1.7f;
  SceneObject* handle = Child(*object, "Handle", {grip, grip});
  // Unlike the fill, the handle stays a raycast target, and its image becomes the slider's
  // targetGraphic below.
  AddImage(*handle, "Sprites/UI/SliderHandle");
  auto* handleRect = handle->GetComponent<RectTransform>();
  handleRect->anchorMin.y = 0;
  handleRect->anchorMax.y = 1;
  // The anchors stretch the handle over the track's height, so sizeDelta.y is only the excess. For
  // a track 40 high the grip is 68, the excess 28, and 40 + 28 gives 68 again; using the grip
  // itself here would make the handle too tall.
  handleRect->sizeDelta = {grip, grip - size.y};
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->handleRect = handleRect;
  slider->targetGraphic = handle->GetComponent<engine::ui::Image>();
  return slider;
}

engine::ui::Toggle* UiKit::Toggle(SceneObject& parent, const std::string& name, Vec2 size) {
  SceneObject* object = Child(parent, name, size);
  AddImage(*object, "Sprites/UI/ToggleOff");
  auto* toggle = object->AddComponent<engine::ui::Toggle>();
  SceneObject* on = Child(*object, "On", {0, 0});
  Stretch(*on);
  // The off picture stays on the parent and this one covers it, so the toggle has only one graphic
  // to show or hide.
  engine::ui::Image* look = AddImage(*on, "Sprites/UI/ToggleOn");
  look->raycastTarget = false;
  toggle->graphic = look;
  return toggle;
}

engine::ui::InputField* UiKit::InputField(SceneObject& parent, const std::string& name, const std::string& hint,
                                          Vec2 size) {
  SceneObject* object = Child(parent, name, size);
  AddImage(*object, "Sprites/UI/InputField");
  auto* field = object->AddComponent<engine::ui::InputField>();
  engine::ui::Text* text = Label(*object, "Text", "", kBodySize, kInk, engine::render::TextAnchor::MiddleLeft);
  engine::ui::Text* placeholder =
      Label(*object, "Placeholder", hint, kBodySize, kMuted, engine::render::TextAnchor::MiddleLeft);
  // The typed text and the hint occupy the same rectangle with the same alignment, so the first
  // character appears where the hint began. The inset of 28 keeps both clear of the sprite's
  // 24-unit border.
  for (engine::ui::Text* t : {text, placeholder}) {
    t->wrap = false;
    Stretch(t->GetObject(), 28);
  }
  field->textComponent = text;
  field->placeholder = placeholder;
  // Added after the field has its text and placeholder.
  object->AddComponent<InputFieldHelper>();
  return field;
}

// Pins one point of the object to the same point of its parent: `anchor` serves as both anchors
// and the pivot, and `position` is the offset between the two. With {1, 1} and {-40, -40} the
// object's top-right corner lies 40 units left of and below its parent's. The size isn't touched,
// and the returned rect lets a caller set it, or another pivot, in the same statement.
RectTransform& UiKit::Place(SceneObject& object, Vec2 anchor, Vec2 position) {
  auto* rect = object.GetComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = anchor;
  rect->pivot = anchor;
  rect->SetAnchoredPosition(position);
  return *rect;
}

RectTransform& UiKit::Stretch(SceneObject& object, float inset) {
  auto* rect = object.GetComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  // With the anchors on opposite corners sizeDelta is the difference from the parent's size: an
  // inset of 16 in a frame of 1320 by 730 gives 1288 by 698. The pivot is left as it was, and the
  // margins are equal only if it is in the middle, so an inset after Place with a corner anchor
  // would come out lopsided.
  rect->sizeDelta = {-2 * inset, -2 * inset};
  rect->SetAnchoredPosition({0, 0});
  return *rect;
}
