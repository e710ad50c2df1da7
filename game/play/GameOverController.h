#pragma once
// The result screen after every turn: first the history (the dice's colours and each colour's
// stake x dice = result), then, once it is closed, the outcome with its sound and particles.
// From here the next turn starts, or the main menu, or, without coins, the gold mine.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/core/BasicController.h"

class GameOverView;

class GameOverController : public BasicController {
 public:
  static constexpr float kMineDelaySeconds = 0.3f;  // game time between the warning's OK and the mine

  // One colour's line of the history.
  struct ColorHistory {
    std::string computation;  // "{stake:N0} x {dice} = {result:N0}"
    engine::Color color;      // green when won, red when lost, white without a stake
    bool largeScale;          // a won line is drawn larger
  };
  // The line of a colour staked `stake` (0: none) that `dice` dice show.
  static ColorHistory HistoryOf(std::int32_t stake, int dice);

  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void ShowHistory();
  void OnClickHistory();
  void OnClickPlay();
  void OnClickPlayAgain();
  void OnClickHome();
  void OnClickShare() {}
  void OnClickStatistics();

  GameOverView* gameOverView = nullptr;

 protected:
  void Awake() override;

 private:
  void AddListener();
  void ShowOutcome();
  void ZeroTallies();
};
