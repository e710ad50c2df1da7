#pragma once
// The statistics screen, reached from the result screen's history and from the settings: the
// player's figures over every paid throw (ThrowStatistics), which this controller keeps and
// saves. Its back button returns to the screen it came from.
#include <cstdint>
#include <string>

#include "game/core/BasicController.h"
#include "game/play/ThrowStatistics.h"

class StatisticsView;

class StatisticsController : public BasicController {
 public:
  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void OnClickBack();
  // A paid throw, saved at once (with the turn's other saves when their batch is open).
  void RecordThrow(const ThrowStatistics::Throw& dice, std::int64_t staked, std::int64_t won, std::int64_t lost);

  const ThrowStatistics& statistics() const { return statistics_; }

  // "+1,200", "-300", "0".
  static std::string SignedCoins(std::int64_t coins);
  // "312 (16.9%)".
  static std::string CountAndShare(std::int64_t count, double share);

  StatisticsView* statisticsView = nullptr;

 protected:
  void Awake() override;

 private:
  void ShowFigures();
  void ShowLastThrows();

  ThrowStatistics statistics_;
  GameState backTo_ = GameState::MainMenu;
};
