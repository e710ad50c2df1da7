/*
 * Runs a turn of the dice game from staking to result. ShowEnterAmount opens the entry for the
 * selected colour, and an accepted stake moves coins from the purse to that colour's bet. The
 * first pull of the slider closes the stakes; Update then waits for the dice and starts the
 * routine that pays, moves the pot, saves and leads to the game-over screen. SetInGameState fits
 * controls and camera to each step, while _startGame, endTurn and _stakesClosed keep a turn from
 * being started twice or its stakes from changing after the pull.
 */
#include "game/play/InGameController.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/AudioManager.h"
#include "game/core/CoverController.h"
#include "game/core/GameManager.h"
#include "game/core/NumberFormat.h"
#include "game/core/PopupController.h"
#include "game/core/SaturatingMath.h"
#include "game/core/SaveBatch.h"
#include "game/core/UIManager.h"
#include "game/core/UsableButton.h"
#include "game/economy/LevelMenuController.h"
#include "game/economy/MarketData.h"
#include "game/economy/MarketDataController.h"
#include "game/economy/PlayerController.h"
#include "game/online/AdManager.h"
#include "game/online/LeaderboardManager.h"
#include "game/play/BetController.h"
#include "game/play/BoardController.h"
#include "game/play/CameracController.h"
#include "game/play/Cube.h"
#include "game/play/CubeController.h"
#include "game/play/InGameView.h"
#include "game/play/StatisticsController.h"
#include "game/play/InputController.h"
#include "game/rewards/RewardedCoins.h"

namespace {
using State = InGameController::InGameState;
using CameraState = CameracController::CameraState;

constexpr const char* kClick = "Audio/SFX/MouseClick";
constexpr const char* kShuffle = "Audio/SFX/Shuffle";
constexpr const char* kWarning = "WARNING!";

void Play(const char* sound) { AudioManager::Instance().play_sfx(sound); }

void SetShown(engine::Component* component, bool shown) {
  if (component) component->GetObject().SetActive(shown);
}

// What the player types: a whole number with an optional sign and spaces around it, no
// separators, within the 32-bit range.
std::optional<std::int32_t> ParseTyped(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
  // Empty text, spaces alone and a lone sign are no number.
  if (begin == end) return std::nullopt;
  std::int64_t value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // The limit is one past INT32_MAX so that the digits of -2147483648 get through; the same
    // digits without the minus fail the range check below. Testing after each digit also keeps a
    // long input from overflowing the 64-bit value.
    if (value > std::int64_t(INT32_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// The entry keeps its amounts in the labels themselves, so they are parsed back from the shown
// text. A missing or unreadable label gives no value, and the callers stop there.
std::optional<std::int32_t> ReadBack(const engine::ui::Text* label) {
  return label ? ParseN0(label->text) : std::nullopt;
}
}  // namespace

void InGameController::Awake() {
  uiManager = UIManager::instance();
  gameManager = GameManager::instance();  // the board calls in before this screen first starts
  inGameView = GetComponent<InGameView>();
  inGameView->Init();
}

void InGameController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
  AudioManager& audio = AudioManager::Instance();
  audio.play_bgm(std::string("Audio/BGM2"), true);
  // The volume is set after the music has been started, on the source that the audio manager then
  // returns, if there is one.
  if (engine::audio::AudioSource* music = audio.get_bgm_ausource()) music->volume = kMusicVolume;
}

void InGameController::OnExit() {
  BasicController::OnExit();
  // Choosing a colour registers the board's tap once more than the pull takes away: leaving
  // takes the last one, or every turn played adds a handler to each later tap.
  if (gameManager->boardController) gameManager->boardController->RemoveEveryClickBoardListener();
  inGameView->Hide([this] { ShowNextMenu(); });
}

void InGameController::AddListener() {
  InGameView& v = *inGameView;
  Listen(v.btnPause->onClick, &InGameController::OnClickPause);
  Listen(v.btnOK->onClick, &InGameController::OnClickOKBet);
  Listen(v.btnCancel->onClick, &InGameController::OnClickCancel);
  Listen(v.btnNext->onClick, &InGameController::OnClickNext);
  Listen(v.btnBack->onClick, &InGameController::OnClickBack);
  Listen(v.btnShuffle->onClick, &InGameController::OnClickShuffle);
  Listen(v.btnEnterAmount->onClick, &InGameController::OnClickEnterAmount);
  Listen(v.btnDoneEnterAmount->onClick, &InGameController::OnClickDoneEnterAmount);
  Listen(v.btnClear->onClick, &InGameController::OnClickClear);
  Listen(v.btnAllIn->onClick, &InGameController::OnClickAllIn);
  Listen(v.btnCancelBet->onClick, &InGameController::OnCancelBet);
  Listen(v.btnInstant->onClick, &InGameController::OnClickInstant);
  Listen(v.btnWatchAds->onClick, &InGameController::OnClickWatchAds);
  Listen(v.pullSlider->onValueChanged, &InGameController::OnPullSlider);
  Listen(v.inputAmount->onValueChanged, &InGameController::OnValueChangeAmount);
}

void InGameController::Initialize() {
  inGameView->Show();
  if (gameManager->coverController) gameManager->coverController->OpenFull();
  const GameState previous = gameManager->previousState();
  // After a finished turn or from the level menu the screen begins at the colours. From elsewhere
  // the stored state is applied again, which gives a paused turn its controls and camera back.
  if (previous == GameState::GameOver || previous == GameState::LevelMenu) currentState = State::CHOOSECOLOR;
  SetInGameState(currentState);
  if (previous == GameState::Pause) return;  // the turn goes on where it was paused
  StartFreshTurn();
}

// Clears what the last turn left in the player, dice, input, board and bets, opens the stakes
// again, and then takes texture and pot from the board chosen in the level menu. Without a level
// menu the index is -1.
void InGameController::StartFreshTurn() {
  GameManager& gm = *gameManager;
  if (gm.playerController) gm.playerController->Reset();
  if (gm.cubeController) gm.cubeController->Reset();
  if (gm.inputController) gm.inputController->OnReset.Invoke();
  if (gm.boardController) gm.boardController->Reset();
  if (gm.betController) gm.betController->ResetAllBets();
  endTurn = false;
  _stakesClosed = false;
  const int index = gm.levelMenuController ? gm.levelMenuController->boardIndex() : -1;
  if (gm.boardController) gm.boardController->SetBoardTexture(index);
  if (gm.marketDataController) {
    // The selection must come first: selectedMarket is read right after it and is the pot that
    // stakes are checked against and results are booked to.
    gm.marketDataController->SetSelectedMarket(index);
    currentMarketData = gm.marketDataController->selectedMarket();
  }
  // On the premium board the pot is shown as unlimited and a stake is not checked against it.
  isPremiumLevel = index == kPremiumBoard;
  UpdateCoinsAndPotMoney();
  const bool broke = gm.playerController && gm.playerController->playerData().coins == 0;
  inGameView->ShowWatchAds(gm.IsConnectedToInternet() && broke);
  inGameView->ResetCoinText();
}

// Stores the state and tells the listeners before any control changes. The call can nest, since
// choosing a colour may move on to the pull from inside it.
void InGameController::SetInGameState(InGameState state) {
  currentState = state;
  OnChangeInGameState.Invoke(state);
  InGameView& v = *inGameView;
  GameManager& gm = *gameManager;
  auto camera = [&gm](CameraState to) {
    if (gm.cameracController) gm.cameracController->SetCameraState(to);
  };
  switch (state) {
    case State::CHOOSECOLOR:
      UsableButton::Set(v.btnPause, true);
      camera(CameraState::FOCUSCOLOR);
      if (gm.boardController) gm.boardController->AddClickBoardLitener();
      v.ShowEnterAmount(false);
      SetShown(v.btnBack, false);
      SetShown(v.btnShuffle, false);
      SetShown(v.btnInstant, false);
      SetShown(v.pullSlider, false);
      // With a stake standing, the step goes straight on to the pull. OnClickNext accepts this
      // because currentState is already CHOOSECOLOR, and the hiding above is done first so that
      // the nested call can show the slider and buttons again.
      if (gm.betController && gm.betController->hasBet()) OnClickNext();
      else PointTapHint();
      break;
    case State::PLACEBET:
      UsableButton::Set(v.btnPause, true);
      camera(CameraState::INIT);
      break;
    case State::PULLTRIGGER:
      UsableButton::Set(v.btnPause, true);
      if (gm.boardController) gm.boardController->RemoveClickBoardListener();
      SetShown(v.pullSlider, true);
      SetShown(v.btnBack, false);
      SetShown(v.btnNext, false);
      camera(CameraState::FOCUSCUBE);
      ShowPullControls();
      break;
    // These two steps change no control here; just the stored state and the event tell of them.
    case State::DISPLAYCUBE:
    case State::AWARD:
      break;
  }
}

void InGameController::ShowPullControls() {
  SetShown(inGameView->btnShuffle, true);
  SetShown(inGameView->btnInstant, true);
  UsableButton::Set(inGameView->btnShuffle, true);
  UsableButton::Set(inGameView->btnInstant, true);
}

// Puts the tap icon on a randomly picked colour: the world position of its collider is turned into
// a viewport point by the UI camera. Without board, camera or collider the icon stays where it
// was.
void InGameController::PointTapHint() {
  GameManager& gm = *gameManager;
  if (!gm.boardController || !gm.cameracController || !gm.cameracController->uiCamera) return;
  const int index = GetContext().GetRandom().Range(0, 6);
  engine::SceneObject* collider = gm.boardController->colorColliderPosition[std::size_t(index)];
  if (!collider) return;
  const engine::Vec3 point = gm.cameracController->uiCamera->WorldToViewportPoint(collider->GetTransform().Position());
  inGameView->SetTapIcon(point.x, point.y);
}

void InGameController::OnClickNext() {
  Play(kClick);
  // In another state the button just clicks, so a late tap cannot bring the pull back during a
  // stake entry.
  if (currentState == State::CHOOSECOLOR) SetInGameState(State::PULLTRIGGER);
}

void InGameController::OnClickBack() {
  Play(kClick);
  if (currentState == State::PULLTRIGGER) SetInGameState(State::CHOOSECOLOR);
}

void InGameController::OnClickPause() { OnClickDefault(GameState::Pause, 0.2f); }

void InGameController::OnClickShuffle() {
  if (gameManager->inputController) gameManager->inputController->OnReset.Invoke();
  Play(kShuffle);
}

void InGameController::OnClickInstant() {
  // This only moves the slider to its end; starting the turn is left to OnPullSlider, which
  // listens to the slider's value.
  inGameView->pullSlider->SetValue(1);
  Play(kShuffle);
}

void InGameController::OnPullSlider(float value) {
  if (currentState != State::PULLTRIGGER) return;
  // The first value above zero starts the turn. _startGame covers the wait for the dice and
  // endTurn the wait for the result, so further movement does no more than click. Pause, shuffle
  // and instant are switched off because the throw is now under way.
  if (value > 0 && !_startGame && !endTurn) {
    UsableButton::Set(inGameView->btnShuffle, false);
    UsableButton::Set(inGameView->btnInstant, false);
    UsableButton::Set(inGameView->btnPause, false);
    SetShown(inGameView->btnBack, false);
    _startGame = true;
    _stakesClosed = true;
  }
  const float now = static_cast<float>(GetContext().GetTime().Now());
  // A drag changes the value many times; this allows one click sound per timerDelay.
  if (now > timer + timerDelay) {
    Play(kClick);
    timer = now;
  }
}

void InGameController::Update() {
  if (_startGame && gameManager->cubeController && gameManager->cubeController->IsCubeResultDone()) {
    // The routine sets endTurn before its first wait, and only then is _startGame cleared. One of
    // the two is therefore set throughout, and the slider cannot start a second turn in between.
    // Clearing it also keeps the next frame from starting another check.
    StartRoutine(DelayResultCheck(kResultCheckSeconds));
    _startGame = false;
  }
}

void InGameController::UpdateCoinsAndPotMoney() {
  if (gameManager->playerController) inGameView->SetTextCoin(gameManager->playerController->playerData().coins);
  if (isPremiumLevel) inGameView->SetTextPotMoney(InGameView::UNLIMITED);
  else if (currentMarketData) inGameView->SetTextPotMoney(currentMarketData->currentMoney);
}

void InGameController::ShowCoin(int index, engine::Vec3 position, int amount, bool show) {
  inGameView->ShowCoin(index, position, amount, show);
}

void InGameController::OnClickWatchAds() {
  // The reward arrives later, when this controller may be gone, so the callback holds a Ref and
  // tests it instead of using `this`.
  engine::Ref<InGameController> self(this);
  // A failed showing (-1) earned nothing.
  AdManager::instance()->WatchRewardedAds(RewardedCoins::RandomSlot(GetContext().GetRandom()), [self](int reward) {
    if (self && reward != RewardedCoins::kShowFailed) self->FinishedAddCallback();
  });
}

void InGameController::FinishedAddCallback() {
  // The coins are credited before the labels are refreshed, so the purse shows the reward at once.
  if (gameManager->playerController) gameManager->playerController->RewardVideoIngameCoin();
  UpdateCoinsAndPotMoney();
  inGameView->ShowWatchAds(false);
  SetInGameState(State::CHOOSECOLOR);
}

// Bet entry.

ColorType InGameController::SelectedColor() const {
  return gameManager->boardController ? gameManager->boardController->selectedType : ColorType::NONE;
}

// Opens the entry for the selected colour. The amount holds only what is to be added and starts at
// 0; the current bet starts at the stake already on that colour.
void InGameController::ShowEnterAmount() {
  if (_stakesClosed) return;
  const std::int32_t stake = gameManager->betController->GetBetAmount(SelectedColor());
  inGameView->ShowEnterAmount(true);
  SetInGameState(State::PLACEBET);
  inGameView->SetTextAmount(0);
  inGameView->SetTextCurrentBet(stake);
  // The placeholder need not be a text, so the hint is set only when the cast succeeds.
  if (auto* hint = dynamic_cast<engine::ui::Text*>(inGameView->inputAmount->placeholder.Get())) hint->text = PLACEHOLDER;
  if (inGameView->imgColorBet) inGameView->imgColorBet->sprite = GameManager::GetColorSprite(SelectedColor());
  inGameView->ShowTap(false);
}

void InGameController::OnClickEnterAmount() {
  Play(kClick);
  inGameView->ShowTypingFace(true);
  const auto amount = ReadBack(inGameView->txtAmount);
  if (!amount) return;
  inGameView->SetTextAmount(*amount);
}

void InGameController::OnClickDoneEnterAmount() {
  inGameView->ShowTypingFace(false);
  Play(kClick);
}

void InGameController::OnValueChangeAmount(std::string amount) {
  // Input such as "12a", or a number beyond 32 bits, leaves the last amount standing. "-500" does
  // parse and is turned down later by OnClickOKBet.
  if (const auto typed = ParseTyped(amount)) inGameView->SetTextAmount(*typed);
}

// Adds a chip's value to both labels; no coins move until OnClickOKBet. With 200 already staked,
// two taps of 50 show an amount of 100 and a current bet of 300.
void InGameController::OnClickBet(int bet) {
  const auto amount = ReadBack(inGameView->txtAmount);
  if (!amount) return;
  inGameView->SetTextAmount(SaturatingAdd(*amount, bet));
  const auto current = ReadBack(inGameView->txtCurrentBet);
  if (!current) return;
  inGameView->SetTextCurrentBet(SaturatingAdd(*current, bet));
  Play(kClick);
}

void InGameController::OnClickClear() {
  // Only the amount being entered is dropped: the label goes back to the stake that already stands
  // on the colour.
  inGameView->SetTextCurrentBet(gameManager->betController->GetBetAmount(SelectedColor()));
  if (inGameView->txtAmount) inGameView->txtAmount->text = "0";
  Play(kClick);
}

void InGameController::OnClickAllIn() {
  Play(kClick);
  const std::int32_t coins = gameManager->playerController->playerData().coins;
  // The purse replaces the entered amount, so a second press does not double it. With 300 coins
  // left and 200 staked the labels show 300 and 500.
  inGameView->SetTextAmount(coins);
  inGameView->SetTextCurrentBet(SaturatingAdd(coins, gameManager->betController->GetBetAmount(SelectedColor())));
}

// Shows a warning with OK and, if asked for, CANCEL. No action is passed for cancelling, so the
// entry then stays as it was.
void InGameController::Refuse(const std::string& message, bool withCancel, std::function<void()> onOk) {
  PopupController::ShowPopup(kWarning, message, "OK", withCancel ? "CANCEL" : "", true, withCancel, true,
                             std::move(onOk), {});
}

// Tests the entered amount against zero, the purse, the stakes already placed and the pot, in that
// order. The first failure returns with nothing moved; coins and bet change only after the last
// test.
void InGameController::OnClickOKBet() {
  Play(kClick);
  if (_stakesClosed) return;
  const auto read = ReadBack(inGameView->txtAmount);
  if (!read) return;
  const std::int32_t a = *read;
  PlayerController& player = *gameManager->playerController;
  BetController& bets = *gameManager->betController;
  const ColorType color = SelectedColor();
  engine::Ref<InGameController> self(this);
  if (a <= 0) {  // a typed "-500" is no bet either: taking it would pay the player
    Refuse("YOU DON'T HAVE A BET. CHOOSE ON THE NUMBER TO PLACE A BET.", false, {});
    return;
  }
  if (player.playerData().coins < a) {
    // The colour is captured at the refusal, so the label is restored for the colour that was
    // being staked even if the selection has changed since.
    Refuse("YOU DON'T HAVE ENOUGH COINS!", true, [self, color] {
      if (!self) return;
      self->inGameView->SetTextAmount(0);
      self->inGameView->inputAmount->SetText("0");
      self->inGameView->SetTextCurrentBet(self->gameManager->betController->GetBetAmount(color));
    });
    return;
  }
  const std::int32_t staked = bets.GetCurrentTotalBetAmount();
  // Without a market the pot counts as 0, so off the premium board each stake is refused: 0 staked
  // already reaches it.
  const std::int32_t pot = currentMarketData ? currentMarketData->currentMoney : 0;
  // The stakes of all colours together have used up the pot, so nothing can be added, and OK
  // closes the entry.
  if (!isPremiumLevel && staked >= pot) {
    Refuse("YOUR BET IS MORE THAN THE POT MONEY!", false, [self] {
      if (self) self->OnClickCancel();
    });
    return;
  }
  if (!isPremiumLevel && pot < a) {
    Refuse("THE POT MONEY IS NOT ENOUGH. DO YOU WANT TO USE ALL THE POT MONEY?", true, [self, pot, staked] {
      if (!self) return;
      // Offers what the standing stakes leave of the pot, through the label because OnClickOKBet
      // reads the amount from there. With a pot of 1000, 400 staked and 1500 typed this gives 600,
      // which the second call accepts. The test above guarantees that at least 1 is left.
      self->inGameView->SetTextAmount(SaturatingSub(pot, staked));
      self->OnClickOKBet();
    });
    return;
  }
  // The stake leaves the purse here, not at the result. GetPrize and GetPrizeTaken rely on that:
  // the first hands a winning stake back, the second need not touch the purse.
  player.playerData().coins = SaturatingSub(player.playerData().coins, a);
  player.totalBetAmount = SaturatingAdd(player.totalBetAmount, a);
  UpdateCoinsAndPotMoney();
  inGameView->ShowEnterAmount(false);
  BetData& record = bets.GetBetData(color);
  record.betAmount = SaturatingAdd(record.betAmount, a);
  // Set before the state change below, whose CHOOSECOLOR step asks the bet controller whether a
  // bet stands.
  record.hasBet = true;
  inGameView->inputAmount->SetText("0");
  SetInGameState(State::CHOOSECOLOR);
  // Listeners get the colour's whole stake, not just the part added now.
  OnFinisheBet.Invoke(record.betAmount);
}

void InGameController::OnClickCancel() {
  Play(kClick);
  if (currentState == State::PLACEBET) SetInGameState(State::CHOOSECOLOR);
}

// Withdraws everything staked on the selected colour, including stakes accepted in earlier
// entries, and not merely the amount being typed.
void InGameController::OnCancelBet() {
  Play(kClick);
  if (_stakesClosed) return;
  const ColorType color = SelectedColor();
  BetController& bets = *gameManager->betController;
  PlayerController& player = *gameManager->playerController;
  BetData& record = bets.GetBetData(color);
  ShowCoin(static_cast<int>(color), {0, 0, 0}, 0, false);
  // The refund and the total both read betAmount, so they must come before it is zeroed.
  player.playerData().coins = SaturatingAdd(player.playerData().coins, record.betAmount);
  player.totalBetAmount = SaturatingSub(player.totalBetAmount, record.betAmount);
  for (engine::SceneObject* chip : record.moneyBet)
    if (chip) chip->SetActive(false);
  record.betAmount = 0;
  record.hasBet = false;
  bets.ClearType(color);
  UpdateCoinsAndPotMoney();
  // The state change comes last, so that the colour step finds this stake already gone.
  OnClickCancel();
}

void InGameController::ReturnBet() {
  if (gameManager->playerController) gameManager->playerController->ReturnBet();
  Play(kClick);
}

// The result.

engine::Routine InGameController::DelayResultCheck(float time) {
  endTurn = true;
  co_await engine::WaitForSeconds{time};
  CubeController& dice = *gameManager->cubeController;
  // A throw with an invalid die is not judged: nothing is paid, recorded or saved, and the stakes
  // stay in place for the next throw.
  if (dice.HasInvalidCube()) {
    dice.SetCubeValidity();
    engine::Ref<InGameController> self(this);
    PopupController::ShowPopup("TRY AGAIN", "THERE IS SOMETHING WRONG WITH THE BLOCKS.", "RESTART", "CANCEL", true,
                               false, false,
                               [self] {
                                 if (self) self->OnRestartCube();
                               },
                               {});
    co_return;
  }
  // The turn's saves (a dry pot's refill, an empty purse's, then the player and every board) are
  // one transaction: a crash must not keep the coins of a turn without its pot, or the reverse.
  // The game-over routine saves before its first wait, so within this batch.
  Common::SaveBatch turnEnd;
  gameManager->playerController->win = false;
  // Both tallies come first, because the outcome, the statistics and the pot are all worked out
  // from prizeGiven and prizeTaken.
  GetPrize();
  GetPrizeTaken();
  CheckIfWinOrLose();
  RecordThrow();
  UpdateMarketValue();
  UpdateCoinsAndPotMoney();
  StartRoutine(DelayGamoverScreen(kGameOverSeconds));
  turnEnd.Commit();
}

// Goes back to the pull with the same stakes. _stakesClosed stays set, so they cannot be changed,
// while clearing endTurn lets the slider start a new throw.
void InGameController::OnRestartCube() {
  SetInGameState(State::PULLTRIGGER);
  if (gameManager->inputController) gameManager->inputController->OnReset.Invoke();
  endTurn = false;
}

void InGameController::LeaveTurn() {
  // Before the first pull there is no throw to break off.
  if (!_stakesClosed) return;
  StopAllRoutines();  // the result check
  // With the flag left set, Update would start a new result check as soon as the dice report a
  // result.
  _startGame = false;
  if (gameManager->cubeController) gameManager->cubeController->Reset();
  if (gameManager->inputController) gameManager->inputController->OnReset.Invoke();
  if (gameManager->cubeController) gameManager->cubeController->StopCubes();
}

// Keeps the first die of each colour and skips missing dice and those without a colour, so two
// dice of one colour and one of another give two entries.
std::vector<Cube*> InGameController::FilterCubeList() const {
  std::vector<Cube*> distinct;
  for (Cube* cube : gameManager->cubeController->cubes) {
    if (!cube || cube->selectedType == ColorType::NONE) continue;
    const bool seen = std::any_of(distinct.begin(), distinct.end(),
                                  [cube](const Cube* kept) { return kept->selectedType == cube->selectedType; });
    if (!seen) distinct.push_back(cube);
  }
  return distinct;
}

namespace {
int DiceShowing(const std::vector<Cube*>& cubes, ColorType color) {
  return int(std::count_if(cubes.begin(), cubes.end(), [color](const Cube* c) { return c && c->selectedType == color; }));
}
}  // namespace

// Pays each staked colour its stake times the dice showing it, and hands the stake itself back
// once. A stake of 100 on two dice wins 200 and returns 100, so the purse gains 300.
void InGameController::GetPrize() {
  const std::vector<Cube*> distinct = FilterCubeList();
  const std::vector<Cube*>& dice = gameManager->cubeController->cubes;
  std::int32_t won = 0, returned = 0;
  for (ColorType color : kAllColors) {
    const BetData& record = gameManager->betController->GetBetData(color);
    if (!record.hasBet) continue;
    won = SaturatingAdd(won, SaturatingMul(record.betAmount, DiceShowing(dice, color)));
    // Counting in the distinct list makes this a yes or no; the stake comes back once however many
    // dice show the colour.
    if (DiceShowing(distinct, color) > 0) returned = SaturatingAdd(returned, record.betAmount);
  }
  PlayerController& player = *gameManager->playerController;
  player.playerData().coins = SaturatingAdd(player.playerData().coins, SaturatingAdd(won, returned));
  // The returned stake is left out, so that this figure is pure gain and can be set against
  // prizeTaken.
  player.prizeGiven = won;
}

void InGameController::GetPrizeTaken() {
  const std::vector<Cube*>& dice = gameManager->cubeController->cubes;
  std::int32_t lost = 0;
  for (ColorType color : kAllColors) {
    const BetData& record = gameManager->betController->GetBetData(color);
    // Only a colour that no die shows loses its stake. The sum is just noted, since those coins
    // left the purse when the stake was placed.
    if (record.hasBet && DiceShowing(dice, color) == 0) lost = SaturatingAdd(lost, record.betAmount);
  }
  gameManager->playerController->prizeTaken = lost;
}

void InGameController::CheckIfWinOrLose() {
  PlayerController& player = *gameManager->playerController;
  // A winning colour does not make a won turn by itself: 100 gained on one colour and 100 lost on
  // another is a draw, with `win` false.
  player.win = player.prizeTaken < player.prizeGiven;
  player.draw = player.prizeGiven == player.prizeTaken;
}

void InGameController::RecordThrow() const {
  StatisticsController* statistics = gameManager->statisticsController;
  const std::vector<Cube*>& cubes = gameManager->cubeController->cubes;
  ThrowStatistics::Throw dice{};
  // The record has a fixed number of dice, so a throw with another count is not recorded.
  if (!statistics || cubes.size() != dice.size()) return;
  // A missing die is recorded as NONE, which keeps the others at their own index.
  for (std::size_t i = 0; i < dice.size(); ++i) dice[i] = cubes[i] ? cubes[i]->selectedType : ColorType::NONE;
  const PlayerController& player = *gameManager->playerController;
  statistics->RecordThrow(dice, player.totalBetAmount, player.prizeGiven, player.prizeTaken);
}

void InGameController::UpdateMarketValue() {
  if (!currentMarketData) return;
  const PlayerController& player = *gameManager->playerController;
  // The pot takes what the player lost and pays what the player won. With 1000 in the pot, 100
  // taken and 300 given, 800 remain.
  currentMarketData->currentMoney =
      SaturatingAdd(currentMarketData->currentMoney, SaturatingSub(player.prizeTaken, player.prizeGiven));
  // The result may be below zero as well as exactly zero, and both count as an emptied pot.
  if (currentMarketData->currentMoney <= 0 && gameManager->marketDataController)
    gameManager->marketDataController->ShowReward(currentMarketData->index);
}

void InGameController::CheckPlayerCoin() {
  PlayerController& player = *gameManager->playerController;
  if (player.playerData().coins == 0) player.OnFinishedPlayerRefresh(0);
}

void InGameController::SaveStatus() {
  PlayerController& player = *gameManager->playerController;
  // The score sent is the purse after this turn, with an empty name if the player has none.
  if (LeaderboardManager* leaderboard = LeaderboardManager::instance())
    leaderboard->AddScore(player.playerData().playerName.value_or(""), player.playerData().coins);
  player.Save();
  if (gameManager->marketDataController) gameManager->marketDataController->SaveMarketData();
}

engine::Routine InGameController::DelayGamoverScreen(float delay) {
  // An empty purse is dealt with before the save, so that SaveStatus writes the coins as they
  // stand afterwards.
  CheckPlayerCoin();
  SaveStatus();
  co_await engine::WaitForSeconds{delay};
  // By now the turn is saved, so only the change of screen depends on the wait.
  OnClickDefault(GameState::GameOver, 0.2f);
}
