/*
 * Runs the roll game from the price to the payout. OnClickRoll takes the price, starts every slot
 * and starts a routine that looks at the slots once a frame. When all have stopped, the routine
 * calls OnRollFinished, which frees the button and pays for matching numbers. The coin label
 * follows through coinBeforeWinning, the value it counts from. isRolling blocks the back button
 * until the reward is paid.
 */
#include "game/rewards/RollMenuController.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/AudioManager.h"
#include "game/core/CoverController.h"
#include "game/core/GameManager.h"
#include "game/core/PopupController.h"
#include "game/core/UIManager.h"
#include "game/economy/PlayerController.h"
#include "game/rewards/RandomNumber.h"
#include "game/rewards/RollMenuView.h"

namespace {
int Coins(const GameManager& gameManager) { return gameManager.playerController->playerData().coins; }
}  // namespace

void RollMenuController::Awake() {
  uiManager = UIManager::instance();
  rollMenuView = GetComponent<RollMenuView>();
}

void RollMenuController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void RollMenuController::Initialize() {
  AudioManager& audio = AudioManager::Instance();
  audio.play_bgm(std::string("Audio/BGM2"), true);
  // Set after play_bgm, because starting a track restores the normal volume and would undo this.
  audio.get_bgm_ausource()->volume = kMusicVolume;
  rollMenuView->Show();
  rollMenuView->ShowGuidLine(true);
  if (gameManager->coverController) gameManager->coverController->OpenHalf();
  rollMenuView->SetTextPrice(Coins(*gameManager));
}

void RollMenuController::AddListener() {
  Listen(rollMenuView->btnBack->onClick, &RollMenuController::OnClickBack);
  Listen(rollMenuView->btnRoll->onClick, &RollMenuController::OnClickRoll);
  Listen(rollMenuView->btnClose->onClick, &RollMenuController::OnClickClose);
}

void RollMenuController::OnExit() {
  BasicController::OnExit();
  rollMenuView->Hide([this] { ShowNextMenu(); });
  // Starting a track gives the music its normal volume back.
  AudioManager::Instance().play_bgm("Audio/BGM" + std::to_string(GetContext().GetRandom().Range(0, 2)), true);
}

void RollMenuController::OnClickRoll() {
  PlayerController& player = *gameManager->playerController;
  if (player.playerData().coins < ROLL_PRICE) {
    PopupController::ShowPopup("WARNING!", "YOU DON'T HAVE ENOUGH COINS!", "OK", "CANCEL", true, false, false, {}, {});
    return;
  }
  // The label's count starts here: with 500 coins it remembers 500, the price leaves 480, and
  // UpdateCoinText counts 500 down to 480.
  coinBeforeWinning = player.playerData().coins;
  player.AddCoin(-ROLL_PRICE);  // saved before any slot moves
  UpdateCoinText();
  coinBeforeWinning = player.playerData().coins;
  // Stays disabled until OnRollFinished, so a second roll cannot be paid for while the slots move.
  EnableButton(rollMenuView->btnRoll, false);
  // The slots must be started before the routine, which takes a lowered startRoll as stopped and
  // would otherwise pay out on the old numbers.
  for (RandomNumber* slot : rollMenuView->randomNumbers) slot->StartRoll();
  StartRoutine(CheckIfRollIsFinished());
}

engine::Routine RollMenuController::CheckIfRollIsFinished() {
  isRolling = true;
  for (;;) {
    UpdateSound();
    std::size_t stopped = 0;
    // Counted afresh each frame, so the slots may stop in any order; without slots, 0 equals 0 and
    // the roll ends at once.
    for (const RandomNumber* slot : rollMenuView->randomNumbers) stopped += !slot->startRoll;
    if (stopped == rollMenuView->randomNumbers.size()) {
      OnRollFinished();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void RollMenuController::UpdateSound() {
  const double now = GetContext().GetTime().Now();
  if (now <= timer + timerDelay) return;
  AudioManager::Instance().play_sfx("Audio/SFX/Roll");
  timer = now;
}

void RollMenuController::OnRollFinished() {
  EnableButton(rollMenuView->btnRoll, true);
  CheckAndGiveReward();
}

void RollMenuController::CheckAndGiveReward() {
  PlayerController& player = *gameManager->playerController;
  AudioManager& audio = AudioManager::Instance();
  // The highest number with a picture is the top prize: with eight pictures, last is 7.
  const int last = int(rollMenuView->numberSprite.size()) - 1;
  for (int v = 0; v <= last; ++v) {
    int matches = 0;
    for (const RandomNumber* slot : rollMenuView->randomNumbers) {
      if (slot->winningNumber != v) continue;
      // Payments add up as the slots are walked. For 3, 3, 3 the first slot sets matches to 1, the
      // second pays RewardRoll(0) for the pair, and the third pays RewardRoll(1) on top. For 7, 7,
      // 7 with last at 7, the third pays RewardRoll(2) instead. Slots showing 1, 4, 6 pay nothing.
      if (matches == 2) {
        if (v == last) audio.play_sfx("Audio/SFX/CoinsPouring");
        rollMenuView->PlayParticle(true);
        player.RewardRoll(v == last ? 2 : 1);
        matches = 3;
      } else if (matches == 1) {
        audio.play_sfx("Audio/SFX/CoinsPouring");
        rollMenuView->PlayParticle(true);
        player.RewardRoll(0);
        matches = 2;
      } else {
        ++matches;  // a fourth slot or more of the same number pays nothing
      }
    }
  }
  UpdateCoinText();
  // Lowered only after the payment, so the player cannot go back with a reward still open.
  isRolling = false;
}

void RollMenuController::UpdateCoinText() {
  engine::Ref<RollMenuController> self(this);
  engine::tween::Counter(GetContext(), coinBeforeWinning, Coins(*gameManager), kCoinCountSeconds, [self](int value) {
    if (!self) return;
    // Keeps the start value in step with the label, so a count begun later continues from the
    // number on show.
    self->coinBeforeWinning = value;
    self->rollMenuView->SetTextPrice(value);
  });
}

void RollMenuController::EnableButton(engine::ui::Button* button, bool enable) {
  if (button) button->interactable = enable;
}

void RollMenuController::OnClickBack() {
  if (isRolling) return;
  OnClickDefault(GameState::Reward, 0.2f);
}

void RollMenuController::OnClickClose() { rollMenuView->ShowGuidLine(false); }
