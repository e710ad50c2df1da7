/*
 * Runs the gold-mining screen: it fits a camera and three colliders to the screen, fills the
 * labels, and plays the hint and shake tweens. Awake calls Init, which records the camera position
 * that CameraShake later returns to, so a shake needs Init first. SetOrthographicSize belongs
 * before SetUpColliderBaseOnScreenSize, which takes its bounds from the same camera. Controls left
 * null are skipped.
 */
#include "game/rewards/TapView.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/Utils.h"

void TapView::Awake() {
  BasicView::Awake();
  Init();
}

void TapView::Init() {
  if (tapCamera) startPosition = tapCamera->GetTransform().LocalPosition();
  ShowTap(false);
}

void TapView::ShowTapObjects(bool show) {
  if (tapCamera) tapCamera->GetObject().SetActive(show);
  if (tapObjects) tapObjects->SetActive(show);
}

void TapView::CameraShake() {
  if (!tapCamera) return;
  engine::Transform& camera = tapCamera->GetTransform();
  // Taken from the recorded place, not from the camera as it stands, so a shake begun during
  // another still ends at the same spot.
  const engine::Vec3 rest = startPosition;
  engine::tween::ShakePosition(camera, kShakeSeconds, kShakeStrength, 1, 90).OnComplete([&camera, rest] {
    camera.SetLocalPosition(rest);
  });
}

float TapView::OrthographicSizeFor(int width, int height) {
  if (width <= 0 || height <= 0) return DEFAULT_ORTHO_SIZE;
  const float aspect = float(width) / float(height);
  // 2400 x 1080 gives 1920 / 2400 * 5 = 4, which shows the same width as 1920 x 1080 at size 5.
  // 1440 x 1080 would give 6.67; the clamp holds it at 5, so narrower screens show less width.
  return std::clamp(DEFAULT_SCREEN_WIDTH / (aspect * 1080.0f) * DEFAULT_ORTHO_SIZE, 0.0f, DEFAULT_ORTHO_SIZE);
}

void TapView::SetOrthographicSize() {
  if (!tapCamera) return;
  const engine::Screen& screen = GetContext().GetScreen();
  tapCamera->orthographicSize = OrthographicSizeFor(screen.width, screen.height);
}

void TapView::SetUpColliderBaseOnScreenSize() {
  if (!tapCamera) return;
  const engine::Vec4 bounds = Common::Utils::WorldSpaceScreenBounds(tapCamera);  // left, bottom, right, top
  if (bottomCollider) bottomCollider->GetTransform().SetPosition({0, bounds.y, 0});
  if (leftCollider) leftCollider->GetTransform().SetPosition({bounds.x, kSideWallHeight, 0});
  if (rightCollider) rightCollider->GetTransform().SetPosition({bounds.z, kSideWallHeight, 0});
}

std::string TapView::Unit(int val) { return val >= 1000 ? "kg" : "g"; }

// The division drops the remainder: 2750 becomes 2 and is shown as "2 kg".
int TapView::Amount(int val) { return val >= 1000 ? val / 1000 : val; }

void TapView::SetGoldValue(int val) {
  if (txtGold) txtGold->text = std::to_string(Amount(val)) + " " + Unit(val);
}

void TapView::SetGoldRate(int rate) {
  if (txtGoldRate) txtGoldRate->text = std::to_string(rate) + "/g";
}

void TapView::SetCoin(int coin) {
  if (txtCoin) txtCoin->text = std::to_string(coin);
}

void TapView::ShowTapAnimation() {
  if (!tapHint) return;
  ShowTap(true);
  engine::ui::RectTransform& rect = *tapHint->GetObject().GetComponent<engine::ui::RectTransform>();
  rect.SetAnchoredPosition(kTapHintRest);  // a hint cut short rises again from the start
  engine::tween::AnchorPos(rect, {0, 0}, kTapHintSeconds).SetLoops(kTapHintRises).OnComplete([this, &rect] {
    ShowTap(false);
    rect.SetAnchoredPosition(kTapHintRest);
  });
}

void TapView::ShowTap(bool show) {
  if (!tapHint) return;
  // Done on showing as well as on hiding, so that ShowTapAnimation can reset the position with no
  // earlier rise still moving it.
  engine::tween::StopTweens(*tapHint->GetObject().GetComponent<engine::ui::RectTransform>());
  tapHint->GetObject().SetActive(show);
}
