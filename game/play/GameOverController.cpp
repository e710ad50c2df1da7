/*
 * Runs the screen after a throw in two steps. OnEnter shows the history, where each colour's stake
 * is set against the dice that drew it; closing it leads to the win or lose panel and the buttons
 * for moving on. The bet book and the player's tallies feed these steps, so the tallies are zeroed
 * only after the outcome is shown, and the bets are reset on exit.
 */
#include "game/play/GameOverController.h"

#include <vector>

#include "game/core/AudioManager.h"
#include "game/core/ColorType.h"
#include "game/core/CoverController.h"
#include "game/core/GameManager.h"
#include "game/core/NumberFormat.h"
#include "game/core/PopupController.h"
#include "game/core/SaturatingMath.h"
#include "game/core/UIManager.h"
#include "game/core/Utils.h"
#include "game/economy/PlayerController.h"
#include "game/play/BetController.h"
#include "game/play/CameracController.h"
#include "game/play/Cube.h"
#include "game/play/CubeController.h"
#include "game/play/GameOverHistoryView.h"
#include "game/play/GameOverView.h"

namespace {
constexpr engine::Color kWon{0, 1, 0, 1};
constexpr engine::Color kLost{1, 0, 0, 1};
constexpr engine::Color kNoStake{1, 1, 1, 1};

// The colour each die reads, in the dice's order.
std::vector<ColorType> DrawnColors(const CubeController* dice) {
  std::vector<ColorType> colors;
  if (!dice) return colors;
  // A missing die still takes a slot, so the positions keep matching the history's images.
  for (const Cube* cube : dice->cubes) colors.push_back(cube ? cube->selectedType : ColorType::NONE);
  return colors;
}

void SetShown(engine::ui::Button* button, bool shown) {
  if (button) button->GetObject().SetActive(shown);
}

void SetShown(engine::ui::RectTransform* rect, bool shown) {
  if (rect) rect->GetObject().SetActive(shown);
}
}  // namespace

// Stake 50 with 2 dice gives a result of 100 in green at the large scale; with no dice it gives
// -50 in red, though the line still reads as a product with 0. A stake of 0 gives 0 in white
// whatever the dice. The arithmetic saturates, so a huge stake stops at the limit instead of
// wrapping.
GameOverController::ColorHistory GameOverController::HistoryOf(std::int32_t stake, int dice) {
  bool lost = dice == 0 && stake > 0;
  bool won = dice >= 1 && stake > 0;
  std::int32_t result = lost ? SaturatingSub(0, stake) : SaturatingMul(stake, dice);
  std::string computation = FormatN0(stake) + " x " + std::to_string(dice) + " = " + FormatN0(result);
  if (won) return {computation, kWon, true};
  if (lost) return {computation, kLost, false};
  return {computation, kNoStake, false};
}

void GameOverController::Awake() {
  uiManager = UIManager::instance();
  gameOverView = GetComponent<GameOverView>();
}

void GameOverController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

// The view, its history view and these buttons must be set, as they are dereferenced here; only
// SetShown accepts null.
void GameOverController::AddListener() {
  GameOverView& view = *gameOverView;
  Listen(view.btnPlay->onClick, &GameOverController::OnClickPlay);
  Listen(view.btnPlayAgain->onClick, &GameOverController::OnClickPlayAgain);
  Listen(view.btnMainMenu->onClick, &GameOverController::OnClickHome);
  Listen(view.btnShare->onClick, &GameOverController::OnClickShare);
  Listen(view.gameOverHistoryView->btnCloseButton->onClick, &GameOverController::OnClickHistory);
  Listen(view.gameOverHistoryView->btnStatistics->onClick, &GameOverController::OnClickStatistics);
}

void GameOverController::Initialize() {
  GameOverView& view = *gameOverView;
  view.Show();
  // The outcome panels and the buttons for leaving stay hidden until the history is closed, when
  // OnClickHistory brings them up.
  SetShown(view.rectYouWinPanel, false);
  SetShown(view.rectYouLosePanel, false);
  SetShown(view.btnMainMenu, false);
  SetShown(view.btnPlay, false);
  SetShown(view.btnShare, false);
  ShowHistory();
  if (gameManager->cameracController)
    gameManager->cameracController->SetCameraState(CameracController::CameraState::ZOOMCUBE);
  if (gameManager->coverController) gameManager->coverController->OpenThreeFourth();
  AudioManager::Instance().play_bgm("Audio/BGM1", true);
}

void GameOverController::ShowHistory() {
  AudioManager::Instance().play_sfx("Audio/SFX/Ding");
  GameOverHistoryView& history = *gameOverView->gameOverHistoryView;
  history.Show(true);
  SetShown(gameOverView->btnPlayAgain, true);
  std::vector<ColorType> drawn = DrawnColors(gameManager->cubeController);
  // Bounded by both lists, so more dice than images, or fewer, is fine.
  for (std::size_t i = 0; i < drawn.size() && i < history.imgDrawnColor.size(); ++i)
    history.SetDrawnColorSprite(int(i), GameManager::GetColorSprite(drawn[i]));
  for (ColorType colour : kAllColors) {
    int dice = 0;
    // Counts the dice showing this colour, and that count is the multiplier of the stake.
    for (ColorType d : drawn) dice += d == colour;
    std::int32_t stake = gameManager->betController->GetBetData(colour).betAmount;
    ColorHistory line = HistoryOf(stake, dice);
    // The colour's numeric value is its row in the history, so the enum's order and the view's
    // rows must agree.
    int index = int(colour);
    history.SetColorSprite(index, line.computation, GameManager::GetColorSprite(colour));
    history.SetTextColor(index, line.color, line.largeScale);
  }
}

// Second step of the screen: the history and its play-again button give way to the outcome and the
// other buttons.
void GameOverController::OnClickHistory() {
  if (gameManager->coverController) gameManager->coverController->OpenHalf();
  GameOverView& view = *gameOverView;
  SetShown(view.btnMainMenu, true);
  SetShown(view.btnPlay, true);
  SetShown(view.btnShare, true);
  view.gameOverHistoryView->Show(false);
  SetShown(view.btnPlayAgain, false);
  // The outcome reads the prize tallies, so zeroing them first would show 0 as the prize.
  ShowOutcome();
  ZeroTallies();
}

void GameOverController::ShowOutcome() {
  GameOverView& view = *gameOverView;
  const PlayerController& player = *gameManager->playerController;
  if (player.win) {
    SetShown(view.rectYouLosePanel, false);
    SetShown(view.rectYouWinPanel, true);
    // Widened before subtracting, so that the difference cannot overflow 32 bits. The net amount
    // is shown: 150 given and 50 taken read as 100.
    view.txtPrize->text = FormatN0(std::int64_t(player.prizeGiven) - player.prizeTaken);
    view.ShowWinAnimation();
    AudioManager::Instance().play_sfx("Audio/SFX/Win");
  } else {
    SetShown(view.rectYouLosePanel, true);
    SetShown(view.rectYouWinPanel, false);
    // The operands are swapped to show a loss as a positive number: 50 taken and 20 given read as
    // 30.
    view.txtPrizeTaken->text = FormatN0(std::int64_t(player.prizeTaken) - player.prizeGiven);
    AudioManager::Instance().play_sfx("Audio/SFX/Lose");
  }
  view.PlayParticle(player.win);
}

// player.win is not touched here; only the amounts start again from 0.
void GameOverController::ZeroTallies() {
  PlayerController& player = *gameManager->playerController;
  player.prizeGiven = 0;
  player.prizeTaken = 0;
  player.totalBetAmount = 0;
}

void GameOverController::OnExit() {
  BasicController::OnExit();
  // ShowNextMenu is passed as a callback, so bringing up the next menu is left to Hide.
  gameOverView->Hide([this] { ShowNextMenu(); });
  // The statistics lead back here, to the same history: the book is still needed for it.
  if (UIType != GameState::Statistics) gameManager->betController->ResetAllBets();
}

void GameOverController::OnClickPlay() { OnClickDefault(GameState::InGame, 0.2f); }

void GameOverController::OnClickPlayAgain() {
  // One coin is enough to play again; with none the player gets the warning popup and stays on
  // this screen for now.
  if (gameManager->playerController->playerData().coins >= 1) {
    OnClickDefault(GameState::InGame, 0.2f);
    ZeroTallies();
    return;
  }
  // The popup and the delayed call may run after this controller is gone, so they hold a Ref,
  // which is tested before use, instead of a bare this.
  engine::Ref<GameOverController> self(this);
  PopupController::ShowPopup("WARNING!", "YOU DON'T HAVE ENOUGH COIN. TRY TO MINE GOLD TO GET COINS", "OK", "", true,
                             false, true,
                             [self] {
                               // The move to gold mining waits kMineDelaySeconds after the popup's
                               // button is pressed.
                               Common::Utils::CallNextMethodOnDelay(
                                   [self] {
                                     if (!self) return;
                                     // Without a gold-mining screen the player stays here.
                                     if (self->uiManager->HasScreen(GameState::TapMenu))
                                       self->OnClickDefault(GameState::TapMenu, 0.2f);
                                     // Runs whether or not there was a screen to go to, so the
                                     // tallies are cleared even when the player stays.
                                     self->ZeroTallies();
                                   },
                                   kMineDelaySeconds);
                             },
                             {});
}

// Leaving this way makes OnExit keep the bets, which ShowHistory reads again on the return.
void GameOverController::OnClickStatistics() { OnClickDefault(GameState::Statistics, 0.2f); }

void GameOverController::OnClickHome() { OnClickDefault(GameState::MainMenu, 0.2f); }
