#pragma once
// The history panel of the result screen: the colour each die came up with and, for each of the
// six colours, its computation stake x dice = result in the text child of its image. Its
// controls are set when the scene is built.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ControlList.h"

class GameOverHistoryView : public engine::Component {
 public:
  static constexpr float kLargeScale = 1.2f;

  // Sets the history panel active or not.
  void Show(bool show);
  void SetDrawnColorSprite(int index, engine::render::SpritePtr sprite);
  void SetColorSprite(int index, const std::string& computation, engine::render::SpritePtr sprite);
  // The computation's colour, at 1.2 times its size when `largeScale`.
  void SetTextColor(int index, engine::Color color, bool largeScale);
  void ListControls(ControlList& controls) const;

  engine::ui::RectTransform* rectHistoryPanel = nullptr;
  engine::ui::Button* btnCloseButton = nullptr;
  engine::ui::Button* btnStatistics = nullptr;  // to the player's figures over every throw
  std::vector<engine::ui::Image*> imgDrawnColor;  // one per die
  std::vector<engine::ui::Image*> imgColor;       // one per colour, by ColorType value
};
