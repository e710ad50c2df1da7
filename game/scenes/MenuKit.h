#pragma once
// Pieces the menu screens share, built from the UI kit: pictures, the wooden heading sign, round
// buttons with a caption, and a coin amount.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MenuKit {
 public:
  // The image at `path` (Icons/..., Sprites/..., Textures/...), `size` UI units; it lets touches
  // through to what lies below.
  static engine::ui::Image* Picture(engine::SceneObject& parent, const std::string& name, const std::string& path,
                                    engine::Vec2 size);
  // A screen's heading: gold letters on a wooden sign at the top centre of `panel`.
  static engine::ui::Text* Heading(engine::SceneObject& panel, const std::string& name, const std::string& text,
                                   float width);
  // A round icon button with a light caption under it; the caption is named `name` + "Caption".
  static engine::ui::Button* CaptionedIcon(engine::SceneObject& parent, const std::string& name,
                                           const std::string& iconPath, const std::string& caption, float diameter,
                                           bool primary = false);
  // A bold amount with a coin before it, `width` UI units in all, centred on its parent; the coin
  // is the label's child, outside its rectangle. Place moves it (mind the coin on the left).
  static engine::ui::Text* CoinAmount(engine::SceneObject& parent, const std::string& name, float fontSize,
                                      engine::Color color, float width);
  // The player's coins, kept current, in a felt badge "rectCoinBalance" placed on `panel` as
  // UiKit::Place does; the amount is "txtCoins".
  static engine::ui::Text* CoinBalance(engine::SceneObject& panel, engine::Vec2 anchor, engine::Vec2 position);
};
