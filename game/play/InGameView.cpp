#include "game/play/InGameView.h"

#include "engine/render/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameManager.h"
#include "game/core/NumberFormat.h"
#include "game/play/CameracController.h"

namespace {
void SetShown(engine::Component* component, bool shown) {
  if (component) component->GetObject().SetActive(shown);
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
      .AddEach("txtBoardCoins", txtBoardCoins);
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

void InGameView::SetTextPotMoney(const std::string& text) {
  SetShown(txtPotMoney, false);
  if (text == UNLIMITED) SetShown(imgUnlimited, true);
}

void InGameView::ShowCoin(int index, engine::Vec3 position, int amount, bool show) {
  if (index < 0 || index >= int(txtBoardCoins.size()) || !txtBoardCoins[std::size_t(index)]) return;
  engine::ui::Text& label = *txtBoardCoins[std::size_t(index)];
  label.GetObject().SetActive(show);
  label.text = std::to_string(amount);
  GameManager* gameManager = GameManager::instance();
  CameracController* rig = gameManager ? gameManager->cameracController : nullptr;
  engine::render::Camera* camera = engine::render::Camera::Main(GetContext());
  auto* root = rig && rig->mainCanvas ? rig->mainCanvas->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!camera || !root || camera->PixelWidth() <= 0 || camera->PixelHeight() <= 0) return;
  const engine::Vec3 screen = camera->WorldToScreenPoint(position);
  const engine::Vec2 size = root->Size();
  const engine::Vec2 delta = root->sizeDelta;
  label.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(
      {screen.x * size.x / float(camera->PixelWidth()) - delta.x * 0.5f,
       screen.y * size.y / float(camera->PixelHeight()) - kCoinLabelDrop - delta.y * 0.5f});
}

void InGameView::ResetCoinText() {
  for (engine::ui::Text* label : txtBoardCoins) SetShown(label, false);
}

void InGameView::SetTapIcon(float x, float y) {
  if (!tapIcon) return;
  tapIcon->anchorMin = tapIcon->anchorMax = {x, y};
  tapEndPoint_ = tapIcon->AnchoredPosition();
  tapIcon->SetAnchoredPosition(tapEndPoint_ - engine::Vec2(0, kTapDrop));
  ShowTap(true);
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
  if (show) engine::tween::Scale(button, button.LocalScale() * kWatchAdsPulse, kWatchAdsSeconds).SetLoops(-1);
}

void InGameView::ShowEnterAmount(bool show) {
  SetShown(rectEnterAmountMainPanel, show);
  if (show) ShowTypingFace(false);
}

void InGameView::ShowTypingFace(bool typing) {
  SetShown(rectEnterAmountPanel, typing);
  SetShown(rectBetAmountPanel, !typing);
}

bool InGameView::EnterAmountShown() const {
  return rectEnterAmountMainPanel && rectEnterAmountMainPanel->GetObject().ActiveSelf();
}
