#pragma once
// The turn screen's panel: the coins and the pot, the pause, the pull slider with shuffle and
// instant, the enter-amount panel with its two faces (the bet and the typing), the tap hint, the
// watch-ads button and the coin labels over the board's colours. Its controls are set when the
// scene is built.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/BasicView.h"

class CoinFlight;
class Cube;

class InGameView : public BasicView {
 public:
  static inline const std::string BUTTON_PAUSE = "Pause";
  static inline const std::string UNLIMITED = "UNLIMITED";
  static constexpr float kTapDrop = 20;            // UI units the hint rises from
  static constexpr float kTapSeconds = 2;          // one rise
  static constexpr int kTapRises = 3;
  static constexpr float kWatchAdsPulse = 1.1f;    // scale at the top of a pulse
  static constexpr float kWatchAdsSeconds = 1;     // one pulse
  static constexpr float kCoinLabelDrop = 100;     // UI units below the colour's screen point
  static constexpr float kPlateHeight = 60;        // UI units
  static constexpr float kPlatePadding = 22;       // UI units on either side of the digits
  static constexpr float kDigitWidth = 0.7f;       // of the font size, a bold digit's advance
  static constexpr float kLabelFadeSeconds = 0.2f;

  // Hides the watch-ads button.
  void Init();
  void ListControls(ControlList& controls) const override;

  // "{0:N0}" of the amount.
  void SetTextCoin(int coins);
  void SetTextAmount(int amount);
  void SetTextCurrentBet(int amount);
  // The pot money shown instead of the unlimited image.
  void SetTextPotMoney(int money);
  // The number hidden; the unlimited image shown for "UNLIMITED".
  void SetTextPotMoney(const std::string& text);

  // Label `index` (a ColorType) shown or hidden with `amount` in plain digits, 100 units below
  // the screen point of `position` (world), on a plate that fits the digits. It keeps to that
  // point when the camera moves.
  void ShowCoin(int index, engine::Vec3 position, int amount, bool show);
  void ResetCoinText();
  // The screen rectangle (pixels) of label `index`'s plate.
  engine::Rect CoinLabelBounds(int index) const;

  // The hint at the viewport point (x, y), rising three times, then hidden.
  void SetTapIcon(float x, float y);
  void ShowTap(bool show);
  // Shown pulsing without end, or hidden.
  void ShowWatchAds(bool show);

  // The enter-amount panel shown on its bet face, or hidden.
  void ShowEnterAmount(bool show);
  // The typing face instead of the bet face, or back.
  void ShowTypingFace(bool typing);
  bool EnterAmountShown() const;

  engine::ui::Button* btnPause = nullptr;
  engine::ui::Slider* pullSlider = nullptr;
  engine::ui::Button* btnBack = nullptr;
  engine::ui::Button* btnNext = nullptr;
  engine::ui::Button* btnShuffle = nullptr;
  engine::ui::Button* btnInstant = nullptr;
  engine::ui::Button* btnWatchAds = nullptr;
  engine::ui::Button* btnOK = nullptr;
  engine::ui::Button* btnCancel = nullptr;
  engine::ui::Button* btnEnterAmount = nullptr;
  engine::ui::Button* btnClear = nullptr;
  engine::ui::Button* btnDoneEnterAmount = nullptr;
  engine::ui::Button* btnAllIn = nullptr;
  engine::ui::Button* btnCancelBet = nullptr;
  engine::ui::RectTransform* rectEnterAmountMainPanel = nullptr;
  engine::ui::RectTransform* rectEnterAmountPanel = nullptr;
  engine::ui::RectTransform* rectBetAmountPanel = nullptr;
  engine::ui::Text* txtCoins = nullptr;
  engine::ui::Text* txtPotMoney = nullptr;
  engine::ui::Image* imgUnlimited = nullptr;
  engine::ui::Text* txtAmount = nullptr;
  engine::ui::Text* txtCurrentBet = nullptr;
  engine::ui::InputField* inputAmount = nullptr;
  engine::ui::Image* imgColorBet = nullptr;
  engine::ui::RectTransform* tapIcon = nullptr;
  std::array<engine::ui::Text*, 6> txtBoardCoins{};
  // The plate behind each coin label: the label fills it, and its group fades them together.
  std::array<engine::ui::Image*, 6> imgBoardCoinPlates{};
  CoinFlight* coinFlight = nullptr;
  // The dice lying at rest after a throw: a coin label over one's top face fades out. Empty
  // while none rest.
  std::vector<const Cube*> diceAtRest;

 protected:
  void LateUpdate() override;

 private:
  void PlaceCoinLabel(std::size_t index);
  // The screen rectangles of the resting dice's top faces, into restingFaces_: once a frame, for
  // every label that may fade.
  void FindRestingFaces();
  bool CoversRestingDie(std::size_t index) const;

  engine::Vec2 tapEndPoint_{0, 0};
  std::vector<engine::Rect> restingFaces_;
  std::array<engine::Vec3, 6> coinAnchors_{};  // world points the labels hang below
};
