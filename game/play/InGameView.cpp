/*
 * Writes the turn's numbers into the panel and switches its parts on and off. ShowCoin keeps a
 * world point per colour, and LateUpdate projects it again for a shown label, so that the label
 * stays with its square while the camera moves. The same pass tests the label's plate against the
 * top faces of the dice in diceAtRest and fades the plate's group while they overlap. The tap hint
 * and the watch-ads pulse are tweens, stopped before they start again or are hidden.
 */
#include "game/play/InGameView.h"

#include <algorithm>
#include <limits>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "game/core/NumberFormat.h"
#include "game/play/CameracController.h"
#include "game/play/Cube.h"
#include "game/play/DieTopFace.h"

namespace {
void SetShown(engine::Component* component, bool shown) {
  if (component) component->GetObject().SetActive(shown);
}

// Strict comparisons: rectangles that only share an edge do not overlap, such as one spanning x 0
// to 10 and one starting at x 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The screen rectangle (pixels) the die's top face covers.
engine::Rect TopFaceOnScreen(const Cube& die, const engine::render::Camera& camera) {
  const auto* box = die.GetComponent<engine::physics::BoxCollider>();
  const float size = box ? box->Size().x : 0;
  // The first corner replaces both start values. lowest() is needed for the high end, since min()
  // is a tiny positive number and would win over the negative coordinates of a corner off the
  // screen.
  engine::Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const engine::Vec3& corner : TopFaceCorners(die.GetTransform(), size)) {
    const engine::Vec3 p = camera.WorldToScreenPoint(corner);
    low = glm::min(low, engine::Vec2(p));
    high = glm::max(high, engine::Vec2(p));
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}
}  // namespace

void InGameView::Init() { ShowWatchAds(false); }

void InGameView::ListControls(ControlList& controls) const {
  controls.Add("btnPause", btnPause)
      .Add("pullSlider", pullSlider)
      .Add("btnBack", btnBack)
      .Add("btnNext", btnNext)
      .Add("btnShuffle", btnShuffle)
      .Add("btnInstant", btnInstant)
      .Add("btnWatchAds", btnWatchAds)
      .Add("btnOK", btnOK)
      .Add("btnCancel", btnCancel)
      .Add("btnEnterAmount", btnEnterAmount)
      .Add("btnClear", btnClear)
      .Add("btnDoneEnterAmount", btnDoneEnterAmount)
      .Add("btnAllIn", btnAllIn)
      .Add("btnCancelBet", btnCancelBet)
      .Add("rectEnterAmountMainPanel", rectEnterAmountMainPanel)
      .Add("rectEnterAmountPanel", rectEnterAmountPanel)
      .Add("rectBetAmountPanel", rectBetAmountPanel)
      .Add("txtCoins", txtCoins)
      .Add("txtPotMoney", txtPotMoney)
      .Add("imgUnlimited", imgUnlimited)
      .Add("txtAmount", txtAmount)
      .Add("txtCurrentBet", txtCurrentBet)
      .Add("inputAmount", inputAmount)
      .Add("imgColorBet", imgColorBet)
      .Add("tapIcon", tapIcon)
      .AddEach("txtBoardCoins", txtBoardCoins)
      .AddEach("imgBoardCoinPlates", imgBoardCoinPlates)
      .Add("coinFlight", coinFlight);
}

void InGameView::SetTextCoin(int coins) {
  if (txtCoins) txtCoins->text = FormatN0(coins);
}

void InGameView::SetTextAmount(int amount) {
  if (txtAmount) txtAmount->text = FormatN0(amount);
}

void InGameView::SetTextCurrentBet(int amount) {
  if (txtCurrentBet) txtCurrentBet->text = FormatN0(amount);
}

void InGameView::SetTextPotMoney(int money) {
  SetShown(txtPotMoney, true);
  SetShown(imgUnlimited, false);
  if (txtPotMoney) txtPotMoney->text = FormatN0(money);
}

// A text other than UNLIMITED still hides the number but leaves the image as it was.
void InGameView::SetTextPotMoney(const std::string& text) {
  SetShown(txtPotMoney, false);
  if (text == UNLIMITED) SetShown(imgUnlimited, true);
}

void InGameView::ShowCoin(int index, engine::Vec3 position, int amount, bool show) {
  // A bad index or a colour without a label changes nothing, not even the stored anchor.
  if (index < 0 || index >= int(txtBoardCoins.size()) || !txtBoardCoins[std::size_t(index)]) return;
  const std::size_t i = std::size_t(index);
  engine::ui::Text& label = *txtBoardCoins[i];
  label.GetObject().SetActive(show);
  label.text = std::to_string(amount);
  coinAnchors_[i] = position;
  if (engine::ui::Image* plate = imgBoardCoinPlates[i]) {
    plate->GetObject().SetActive(show);
    const float digits = float(label.text.size());
    // The plate grows with the digits: "250" at font size 40 gives 3 * 0.7 * 40 + 2 * 22 = 128
    // units.
    plate->GetRectTransform()->sizeDelta = {digits * kDigitWidth * label.fontSize + 2 * kPlatePadding, kPlateHeight};
  }
  // Placed at once, since the anchor may have changed and the label should not wait for the next
  // LateUpdate.
  PlaceCoinLabel(i);
}

void InGameView::PlaceCoinLabel(std::size_t i) {
  GameManager* gameManager = GameManager::instance();
  CameracController* rig = gameManager ? gameManager->cameracController : nullptr;
  engine::render::Camera* camera = engine::render::Camera::Main(GetContext());
  auto* root = rig && rig->mainCanvas ? rig->mainCanvas->GetComponent<engine::ui::RectTransform>() : nullptr;
  // Without a camera, a canvas or a pixel size to divide by, the label stays where it was last
  // put.
  if (!camera || !root || camera->PixelWidth() <= 0 || camera->PixelHeight() <= 0) return;
  const engine::Vec3 screen = camera->WorldToScreenPoint(coinAnchors_[i]);
  const engine::Vec2 size = root->Size();
  const engine::Vec2 delta = root->sizeDelta;
  // The plate carries the label (which fills it) when there is one.
  engine::ui::Graphic* placed = imgBoardCoinPlates[i] ? static_cast<engine::ui::Graphic*>(imgBoardCoinPlates[i])
                                                      : txtBoardCoins[i];
  // Pixels become canvas units, then shift by half the root's sizeDelta, which counts from the
  // centre when sizeDelta equals the size. On a 1080 unit canvas over 540 pixels, screen x 135
  // becomes 270, then 270 - 540 = -270.
  placed->GetRectTransform()->SetAnchoredPosition(
      {screen.x * size.x / float(camera->PixelWidth()) - delta.x * 0.5f,
       screen.y * size.y / float(camera->PixelHeight()) - kCoinLabelDrop - delta.y * 0.5f});
}

// The index is not checked here: it must be 0 to 5. A colour with neither plate nor label gives an
// empty rectangle.
engine::Rect InGameView::CoinLabelBounds(int index) const {
  const std::size_t i = std::size_t(index);
  const engine::ui::Graphic* placed = imgBoardCoinPlates[i] ? static_cast<engine::ui::Graphic*>(imgBoardCoinPlates[i])
                                                            : txtBoardCoins[i];
  return placed ? placed->GetRectTransform()->ScreenBounds() : engine::Rect{};
}

void InGameView::FindRestingFaces() {
  // Cleared before the camera check, so without a camera no old face keeps a label faded.
  restingFaces_.clear();
  const engine::render::Camera* camera = engine::render::Camera::Main(GetContext());
  if (!camera) return;
  for (const Cube* die : diceAtRest)
    if (die) restingFaces_.push_back(TopFaceOnScreen(*die, *camera));
}

bool InGameView::CoversRestingDie(std::size_t i) const {
  if (restingFaces_.empty()) return false;
  const engine::Rect label = CoinLabelBounds(int(i));
  return std::any_of(restingFaces_.begin(), restingFaces_.end(), [&](const engine::Rect& face) { return Overlap(label, face); });
}

void InGameView::LateUpdate() {
  // Labels follow their squares as the camera moves, and make way for a die at rest.
  const float step = GetContext().GetTime().DeltaTime() / kLabelFadeSeconds;
  // The faces are projected at the first label that can fade and then reused for the rest of the
  // frame; with no such label shown the work is skipped.
  bool facesFound = false;
  for (std::size_t i = 0; i < txtBoardCoins.size(); ++i) {
    if (!txtBoardCoins[i] || !txtBoardCoins[i]->GetObject().ActiveSelf()) continue;
    // Moved before the overlap test, which reads the plate's bounds and would otherwise judge last
    // frame's place.
    PlaceCoinLabel(i);
    auto* group = imgBoardCoinPlates[i] ? imgBoardCoinPlates[i]->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    // A label without a plate, or whose plate has no group, still follows its square but does not
    // fade.
    if (!group) continue;
    if (!facesFound) FindRestingFaces();
    facesFound = true;
    const float target = CoversRestingDie(i) ? 0.0f : 1.0f;
    // Moves by one step and stops exactly at the target. With a frame of 0.05 s the step is 0.25,
    // so a full fade takes four frames.
    group->alpha = group->alpha < target ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
  }
}

void InGameView::ResetCoinText() {
  for (engine::ui::Text* label : txtBoardCoins) SetShown(label, false);
  for (engine::ui::Image* plate : imgBoardCoinPlates) {
    SetShown(plate, false);
    // Back to full alpha, or a label that was faded over a die would start out invisible the next
    // time it is shown.
    if (auto* group = plate ? plate->GetComponent<engine::ui::CanvasGroup>() : nullptr) group->alpha = 1;
  }
}

void InGameView::SetTapIcon(float x, float y) {
  if (!tapIcon) return;
  tapIcon->anchorMin = tapIcon->anchorMax = {x, y};
  tapEndPoint_ = tapIcon->AnchoredPosition();
  tapIcon->SetAnchoredPosition(tapEndPoint_ - engine::Vec2(0, kTapDrop));
  // Has to come before the new tween, because ShowTap stops the tweens running on the icon.
  ShowTap(true);
  // Three rises of 2 s each keep the hint up for 6 s before the callback hides it.
  engine::tween::AnchorPos(*tapIcon, tapEndPoint_, kTapSeconds).SetLoops(kTapRises).OnComplete([this] {
    ShowTap(false);
  });
}

void InGameView::ShowTap(bool show) {
  if (!tapIcon) return;
  // A rise cut short would leave the hint lower each time it comes back.
  if (engine::tween::StopTweens(*tapIcon) > 0 && !show) tapIcon->SetAnchoredPosition(tapEndPoint_);
  tapIcon->GetObject().SetActive(show);
}

void InGameView::ShowWatchAds(bool show) {
  if (!btnWatchAds) return;
  engine::Transform& button = btnWatchAds->GetTransform();
  btnWatchAds->GetObject().SetActive(show);
  // A pulse cut short would make the next one start larger.
  if (engine::tween::StopTweens(button) > 0) button.SetLocalScale(engine::Vec3(1));
  // Loops until a later call stops it. The target is relative to the current scale, so a repeated
  // call depends on the reset above: 1 goes to 1.1, not 1.1 to 1.21.
  if (show) engine::tween::Scale(button, button.LocalScale() * kWatchAdsPulse, kWatchAdsSeconds).SetLoops(-1);
}

void InGameView::ShowEnterAmount(bool show) {
  SetShown(rectEnterAmountMainPanel, show);
  // Opens on the bet face even if the panel was last closed while typing.
  if (show) ShowTypingFace(false);
}

void InGameView::ShowTypingFace(bool typing) {
  SetShown(rectEnterAmountPanel, typing);
  SetShown(rectBetAmountPanel, !typing);
}

// Reads the panel's own active flag, so a hidden parent does not count.
bool InGameView::EnterAmountShown() const {
  return rectEnterAmountMainPanel && rectEnterAmountMainPanel->GetObject().ActiveSelf();
}
