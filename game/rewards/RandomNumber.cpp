/*
 * Runs one slot of the roll: StartRoll stamps the time and raises startRoll, and Update redraws
 * until timeDelay has passed, then drops that flag, which RollMenuController polls.
 */
#include "game/rewards/RandomNumber.h"

#include "engine/core/Context.h"
#include "game/core/AudioManager.h"
#include "game/rewards/RollMenuView.h"

void RandomNumber::Init() { timer = GetContext().GetTime().Now(); }

void RandomNumber::StartRoll() {
  timer = GetContext().GetTime().Now();
  startRoll = true;
}

void RandomNumber::Update() {
  if (!startRoll) return;
  engine::Context& context = GetContext();
  const double now = context.GetTime().Now();
  // With timer 12 and timeDelay 1, frames before 13 draw; the first one at 13 or later keeps the
  // previous draw as the result.
  if (now < timer + timeDelay) {
    const int count = rollMenuView ? int(rollMenuView->numberSprite.size()) : 0;
    winningNumber = context.GetRandom().Range(0, RollMenuView::kNumberCount);
    if (numberImage && winningNumber < count) numberImage->sprite = rollMenuView->numberSprite[std::size_t(winningNumber)];
    return;
  }
  AudioManager::Instance().play_sfx("Audio/SFX/Ding");
  timer = now;
  startRoll = false;
}
