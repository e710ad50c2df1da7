#pragma once
// The gold-mining screen's view: its labels and buttons, the tap hint, and the mining scene it
// shows and hides (the tap camera, fitted to the screen, and the walls placed at its edges).
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BasicView.h"

class TapView : public BasicView {
 public:
  static constexpr float DEFAULT_ORTHO_SIZE = 5.0f;
  static constexpr float DEFAULT_SCREEN_WIDTH = 1920.0f;
  static constexpr float kSideWallHeight = 2.83f;       // world y of the side walls
  static constexpr engine::Vec2 kTapHintRest{0, -205};  // UI units, where the hint waits
  static constexpr float kTapHintSeconds = 2;           // one rise of the hint
  static constexpr int kTapHintRises = 3;
  static constexpr float kShakeSeconds = 0.1f;
  static constexpr float kShakeStrength = 0.2f;  // world units

  engine::render::Camera* tapCamera = nullptr;
  engine::SceneObject* tapObjects = nullptr;
  engine::ui::Button* btnBack = nullptr;
  engine::ui::Button* btnSell = nullptr;
  engine::ui::Text* txtGoldRate = nullptr;
  engine::ui::Text* txtGold = nullptr;
  engine::ui::Text* txtCoin = nullptr;
  engine::ui::Image* tapGoldIcon = nullptr;
  engine::ui::Image* tapHint = nullptr;
  engine::SceneObject* bottomCollider = nullptr;
  engine::SceneObject* leftCollider = nullptr;
  engine::SceneObject* rightCollider = nullptr;
  engine::Vec3 startPosition{0};  // the tap camera's local position

  void ListControls(ControlList& controls) const override {
    controls.Add("tapCamera", tapCamera)
        .Add("tapObjects", tapObjects)
        .Add("btnBack", btnBack)
        .Add("btnSell", btnSell)
        .Add("txtGoldRate", txtGoldRate)
        .Add("txtGold", txtGold)
        .Add("txtCoin", txtCoin)
        .Add("tapGoldIcon", tapGoldIcon)
        .Add("tapHint", tapHint)
        .Add("bottomCollider", bottomCollider)
        .Add("leftCollider", leftCollider)
        .Add("rightCollider", rightCollider);
  }

  // Records the camera's place and hides the hint.
  void Init();
  // Switches the tap camera and the mining scene on or off.
  void ShowTapObjects(bool show);
  void CameraShake();
  void SetOrthographicSize();
  void SetUpColliderBaseOnScreenSize();
  void SetGoldValue(int val);
  void SetGoldRate(int rate);
  void SetCoin(int coin);
  void ShowTapAnimation();
  void ShowTap(bool show);

  // "kg" from 1000 g up, else "g".
  static std::string Unit(int val);
  // The number shown with Unit: grams below 1000, else whole kilograms.
  static int Amount(int val);
  // The camera size that shows no more width than a 1920 x 1080 screen does at size 5.
  static float OrthographicSizeFor(int width, int height);

 protected:
  void Awake() override;
};
