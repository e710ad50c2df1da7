#pragma once
// The main menu's panel: the hub's buttons and the badge on the daily-reward button, all set when
// the scene is built.
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/BasicView.h"

class MainMenuView : public BasicView {
 public:
  static inline const std::string BUTTON_PLAY = "Play";
  static inline const std::string BUTTON_STORE = "Store";
  static inline const std::string BUTTON_SETTINGS = "Settings";
  static constexpr float kBadgeShakeSeconds = 0.3f;

  // Hides the badge.
  void Init();
  void ListControls(ControlList& controls) const override;
  // Shows or hides the badge; a shown badge shakes its position and its rotation without end.
  void ShowDailyNotification(bool show);

  engine::ui::Button* btnPlay = nullptr;
  engine::ui::Button* btnStore = nullptr;
  engine::ui::Button* btnSettings = nullptr;
  engine::ui::Button* btnDailyReward = nullptr;
  engine::ui::Button* btnFacebook = nullptr;  // social login: always hidden on entry
  engine::ui::Button* btnRate = nullptr;
  engine::ui::Button* btnRewardAndCoin = nullptr;
  engine::ui::Button* btnLeaderBoard = nullptr;
  engine::ui::Button* btnProperty = nullptr;
  engine::ui::Button* btnMoreGames = nullptr;
  engine::SceneObject* notifGO = nullptr;  // the daily-reward badge
};
