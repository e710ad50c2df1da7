#pragma once
// The game's one message box: a title, a message, and OK, CANCEL and close buttons, any of which
// can be hidden. A message shown while another is up replaces the texts and the buttons' places
// and adds its actions beside the old ones; only HidePopup removes actions. The animations never
// stop each other: a later one runs on top of an earlier one.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class PopupController final : public engine::Component {
 public:
  using Callback = std::function<void()>;

  static constexpr float kAnimationSeconds = 0.1f;
  static constexpr float kButtonRow = -322;     // UI units below the box's centre
  static constexpr float kButtonOffset = 150;   // UI units left and right of it, for two buttons

  // Shows the box of the game manager's popup controller. Absent callbacks are skipped.
  static void ShowPopup(const std::string& title, const std::string& description, const std::string& ok,
                        const std::string& cancel, bool showOk, bool showCancel, bool showClose,
                        Callback OnClickOk, Callback OnClickCancel);
  // OK and CANCEL with all three buttons shown.
  static void ShowCommonPopup(const std::string& title, const std::string& description, Callback OnClickOk,
                              Callback OnClickCancel);

  // Appears: the "Ding", the layer fades in over 0.1 s of real time, then catches touches and the
  // box scales up over 0.1 s of game time.
  void ShowPopup();
  // Vanishes: the "Close", every action is unsubscribed at once, the box scales down over 0.1 s of
  // real time, then the layer lets touches through and fades out over 0.1 s of game time.
  void HidePopup();

  engine::ui::RectTransform* rectPopupPanel = nullptr;
  engine::ui::Button* okButton = nullptr;
  engine::ui::Button* cancelButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Text* txtTitle = nullptr;
  engine::ui::Text* txtDescription = nullptr;
  engine::ui::Text* txtOk = nullptr;
  engine::ui::Text* txtCancel = nullptr;
  engine::ui::CanvasGroup* canvasGroup = nullptr;

 private:
  void Fill(const std::string& title, const std::string& description, const std::string& ok,
            const std::string& cancel, bool showOk, bool showCancel, bool showClose);
  void PlaceButtons(bool showOk, bool showCancel);
  void Subscribe(Callback OnClickOk, Callback OnClickCancel);
};
