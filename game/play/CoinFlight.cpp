/*
 * Launches pooled coin images from the winning dice towards the balance and keeps the counter in
 * step with them. Fly places the coins and starts their tweens, each finished tween calls Land,
 * and the last landing calls ShowBalance, which writes the final figure. landing_ holds the coins
 * still to land, and Stop ends a flight early by the same final step.
 */
#include "game/play/CoinFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/NumberFormat.h"

namespace {
constexpr const char* kCoinSound = "Audio/SFX/CoinUI";

// The coins of a burst sit around their die on a little spiral (the game's random draws are the
// dice's: a flight takes none of them).
engine::Vec2 Scatter(int wave) {
  const float angle = 2.39996f * float(wave);  // the golden angle, radians
  // The half keeps wave 0 off the centre: of 4 waves at scatter 40, the first sits about 14 units
  // out and the last about 37.
  const float reach = CoinFlight::kScatter * std::sqrt((float(wave) + 0.5f) / float(CoinFlight::kCoinsPerBurst));
  return {std::cos(angle) * reach, std::sin(angle) * reach};
}
}

float CoinFlight::Seconds(int bursts) {
  const int count = bursts * kCoinsPerBurst;
  // The first coin needs no stagger: 2 bursts are 8 coins, so 0.7 + 7 * 0.07 = 1.19 s.
  return count > 0 ? kFlightSeconds + float(count - 1) * kStaggerSeconds : 0;
}

engine::Vec2 CoinFlight::ToPanel(engine::Vec2 screen) const {
  const engine::Screen& size = GetContext().GetScreen();
  const auto* panel = GetComponent<engine::ui::RectTransform>();
  if (!panel || size.width <= 0 || size.height <= 0) return screen;
  const engine::Vec2 units = panel->Size();
  return {screen.x * units.x / float(size.width), screen.y * units.y / float(size.height)};
}

void CoinFlight::Fly(const std::vector<engine::Vec2>& fromScreen, int from, std::function<int()> balance) {
  // Stop must come before balance_ is replaced, so that a flight cut short still settles on its
  // own balance.
  Stop();
  balance_ = std::move(balance);
  if (!target || fromScreen.empty()) return ShowBalance();
  const engine::Vec2 end = ToPanel(target->ScreenBounds().Center());
  std::size_t next = 0;
  // Waves are the outer loop, so every die sends a coin before any sends its second, and a pool
  // that runs out costs the dice nearly evenly.
  for (int wave = 0; wave < kCoinsPerBurst; ++wave)
    for (engine::Vec2 start : fromScreen) {
      if (next == coins.size()) break;
      engine::ui::RectTransform& coin = *coins[next];
      coin.SetAnchoredPosition(ToPanel(start) + Scatter(wave));
      coin.GetObject().SetActive(true);
      // Each coin pops out of its die as it sets off.
      const float delay = float(next) * kStaggerSeconds;
      coin.GetTransform().SetLocalScale(engine::Vec3(0));
      engine::tween::Scale(coin.GetTransform(), 1.0f, kPopSeconds).SetDelay(delay).SetEase(engine::tween::Ease::OutBack);
      engine::tween::AnchorPos(coin, end, kFlightSeconds)
          .SetDelay(delay)
          .SetEase(engine::tween::Ease::InOutQuad)
          .OnComplete([this, &coin] { Land(coin); });
      ++next;
    }
  landing_ = int(next);
  const int to = balance_ ? balance_() : from;
  // The count starts when the first coin lands and, with enough coins in the pool, ends with the
  // last: for 2 bursts, from 0.7 s to 1.19 s. Its target is this component, which is how
  // ShowBalance can stop it.
  if (counter)
    engine::tween::Counter(GetContext(), from, to, Seconds(int(fromScreen.size())) - kFlightSeconds, [this](int value) {
      if (counter) counter->text = FormatN0(value);
    })
        .SetDelay(kFlightSeconds)
        .SetTarget(*this);
  // Shows the old balance through the delay before the count begins.
  if (counter) counter->text = FormatN0(from);
}

void CoinFlight::Land(engine::ui::RectTransform& coin) {
  coin.GetObject().SetActive(false);
  const double now = GetContext().GetTime().Now();
  // Landings 0.07 s apart sound on every second coin, since 0.07 is within the gap of 0.12 and
  // 0.14 is past it. A negative lastSound_ lets the first coin sound at once.
  if (lastSound_ < 0 || now - lastSound_ >= kSoundGapSeconds) {
    AudioManager::Instance().play_sfx(kCoinSound);
    lastSound_ = now;
  }
  if (--landing_ == 0) ShowBalance();
}

void CoinFlight::ShowBalance() {
  // The count is stopped first, or its next step would overwrite the final figure.
  engine::tween::StopTweens(*this);
  if (counter && balance_) counter->text = FormatN0(balance_());
}

void CoinFlight::Stop() {
  for (engine::ui::RectTransform* coin : coins) {
    engine::tween::StopTweens(*coin);
    coin->GetObject().SetActive(false);
    // A coin stopped while popping out would otherwise keep a partial scale.
    coin->GetTransform().SetLocalScale(engine::Vec3(1));
  }
  // Read before landing_ is cleared; with nothing in the air the counter is left untouched.
  const bool wasFlying = landing_ > 0;
  landing_ = 0;
  lastSound_ = -1;
  if (wasFlying) ShowBalance();
}
