#pragma once
// The result screen's panel with its two faces: the history (the history panel and the play-again
// button), then the outcome (the win or the lose panel and the play, main-menu and share buttons).
// All its controls are set when the scene is built.
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BasicView.h"

class GameOverHistoryView;

class GameOverView : public BasicView {
 public:
  static inline const std::string BUTTON_PLAY = "Play";
  static inline const std::string BUTTON_MAINMENU = "MainMenu";
  static inline const std::string BUTTON_STORE = "Share";
  static constexpr float kFlowerTurnSeconds = 2;  // real time for each half turn

  void ListControls(ControlList& controls) const override;
  // Spins the flower half a turn every 2 s of real time, without end.
  void ShowWinAnimation();
  // Plays the win or the lose particles unless they are playing already.
  void PlayParticle(bool win);

  engine::ui::Button* btnPlay = nullptr;
  engine::ui::Button* btnMainMenu = nullptr;
  engine::ui::Button* btnShare = nullptr;
  engine::ui::Button* btnPlayAgain = nullptr;
  engine::ui::RectTransform* rectYouWinPanel = nullptr;
  engine::ui::RectTransform* rectYouLosePanel = nullptr;
  engine::ui::Text* txtPrize = nullptr;
  engine::ui::Text* txtPrizeTaken = nullptr;
  GameOverHistoryView* gameOverHistoryView = nullptr;
  engine::ui::RectTransform* flowerRect = nullptr;
  engine::render::ParticleSystem* winParticle = nullptr;
  engine::render::ParticleSystem* losePartcle = nullptr;
};
