#pragma once
// The roll screen's panel: the coin label, the roll and back buttons, the number slots, the win
// effect and the guide panel with its close button, all set when the scene is built.
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BasicView.h"

class RandomNumber;

class RollMenuView : public BasicView {
 public:
  static constexpr int kNumberCount = 8;          // the slots draw 0..7
  static constexpr float kGuideSeconds = 0.2f;    // the frame's scale and the backdrop's fade

  // The coins, grouped.
  void SetTextPrice(int coins);
  // Opens (with the popup sound) or closes (with the close sound) the guide panel.
  void ShowGuidLine(bool show);
  // Plays the win effect, or stops it when it is playing.
  void PlayParticle(bool play);

  engine::ui::Text* txtPrice = nullptr;
  engine::ui::Button* btnRoll = nullptr;
  engine::ui::Button* btnBack = nullptr;
  engine::ui::Button* btnClose = nullptr;
  std::vector<engine::render::SpritePtr> numberSprite;  // index = number
  std::vector<RandomNumber*> randomNumbers;             // the slots, in order
  engine::render::ParticleSystem* winParticle = nullptr;
  engine::ui::Image* imgGuidePanel = nullptr;          // the guide's backdrop
  engine::ui::RectTransform* rectGuideFrame = nullptr;  // scaled in and out

  void ListControls(ControlList& controls) const override {
    controls.Add("txtPrice", txtPrice)
        .Add("btnRoll", btnRoll)
        .Add("btnBack", btnBack)
        .Add("btnClose", btnClose)
        .AddEach("randomNumbers", randomNumbers)
        .Add("winParticle", winParticle)
        .Add("imgGuidePanel", imgGuidePanel)
        .Add("rectGuideFrame", rectGuideFrame);
  }
};
