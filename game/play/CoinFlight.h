#pragma once
// Coins that fly across the interface when a throw pays: a small burst from each winning die to
// the coin of the balance, landing one after another with a coin sound, while the balance counts
// up to what the books hold.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class CoinFlight : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 0.7f;    // one coin from its die to the balance
  static constexpr float kStaggerSeconds = 0.07f;  // between two coins setting off
  static constexpr float kPopSeconds = 0.15f;      // a coin growing out of its die
  static constexpr float kSoundGapSeconds = 0.12f; // coins landing closer together share a sound
  static constexpr int kCoinsPerBurst = 4;
  static constexpr float kScatter = 40;            // UI units a burst spreads around its die

  // Coin images on the turn screen's panel, anchored to its bottom-left corner; hidden when idle.
  std::vector<engine::ui::RectTransform*> coins;
  engine::ui::RectTransform* target = nullptr;  // where they land
  engine::ui::Text* counter = nullptr;          // the balance, counting as they land

  // A burst of coins from each screen point (pixels); the counter goes from `from` to what
  // `balance` says, and ends on what it says when the last coin has landed.
  void Fly(const std::vector<engine::Vec2>& fromScreen, int from, std::function<int()> balance);
  bool Flying() const { return landing_ > 0; }
  // Every coin hidden and the counter on the balance at once.
  void Stop();
  // The seconds from Fly to the last landing for that many bursts.
  static float Seconds(int bursts);

 private:
  engine::Vec2 ToPanel(engine::Vec2 screen) const;
  void Land(engine::ui::RectTransform& coin);
  void ShowBalance();

  int landing_ = 0;  // coins still in the air
  double lastSound_ = -1;
  std::function<int()> balance_;
};
