/*
 * Shows the boards as cards and turns clicks into a picked board or a purchase. OnEnter() fetches
 * the market data and fills the cards; OnClickSelect() stores the index and heads for the turn
 * screen, while OnClickBuy() changes the board and the player's coins in memory and then saves
 * both. OnExit() hides the panel and moves on to the next menu from the hide callback. The cards,
 * the boards and the click indexes share one order, so position i must mean the same board in
 * each.
 */
#include "game/economy/LevelMenuController.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "game/core/AudioManager.h"
#include "game/core/CoverController.h"
#include "game/core/GameManager.h"
#include "game/core/PopupController.h"
#include "game/core/SaturatingMath.h"
#include "game/core/SaveBatch.h"
#include "game/core/UIManager.h"
#include "game/core/UsableButton.h"
#include "game/economy/LevelMenuView.h"
#include "game/economy/MarketDataController.h"
#include "game/economy/PlayerController.h"

namespace {
constexpr int kPremiumIndex = 3;

// The lambda takes unsigned char because toupper() is undefined for the negative values a plain
// char can hold.
std::string UpperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}
}  // namespace

void LevelMenuController::Awake() {
  uiManager = UIManager::instance();
  levelMenuView = GetComponent<LevelMenuView>();
}

void LevelMenuController::OnEnter() {
  BasicController::OnEnter();
  // Must be set before Initialize(), which reads the boards through it.
  marketDataController = gameManager->marketDataController;
  Initialize();
  Listen(levelMenuView->btnBack->onClick, &LevelMenuController::OnClickBack);
}

void LevelMenuController::Initialize() {
  levelMenuView->Show();
  const std::vector<MarketData>& boards = marketDataController->marketData;
  if (boards.size() != levelMenuView->marketView.size())
    engine::LogError("the board selection has " + std::to_string(levelMenuView->marketView.size()) + " cards for " +
                     std::to_string(boards.size()) + " boards");
  // Stops at the shorter list after a mismatch: with 4 boards and 3 cards the last board is not
  // shown, and a surplus card is not filled.
  for (std::size_t i = 0; i < boards.size() && i < levelMenuView->marketView.size(); ++i)
    UpdateMarketView(boards[i], int(i));
  // The turn screen comes with the board; until it exists no board can be picked.
  bool canPlay = uiManager->HasScreen(GameState::InGame);
  for (MarketView* card : levelMenuView->marketView) UsableButton::Set(card->btnSelect, canPlay);
  if (gameManager->coverController) gameManager->coverController->OpenThreeFourth();
}

void LevelMenuController::OnExit() {
  BasicController::OnExit();
  levelMenuView->Hide([this] { ShowNextMenu(); });
}

void LevelMenuController::UpdateMarketView(const MarketData& data, int index) {
  MarketView& card = *levelMenuView->marketView.at(std::size_t(index));
  card.txtBoardName->text = UpperCase(data.name) + " BOARD";
  // The premium card gets no price and no pot amount; the board table guarantees that a new player
  // finds this board unlocked.
  if (index == kPremiumIndex) {
    card.SetMoney();
  } else {
    card.SetPrice(data.price);
    card.SetMoney(data.currentMoney);
  }
  card.ShowButtonStatus(data.isLock);
}

void LevelMenuController::OnClickSelect(int index) {
  AudioManager::Instance().play_sfx("Audio/SFX/MouseClick");
  // Stored before the change of screen starts, since the turn screen plays the board this index
  // names.
  _boardIndex = index;
  OnClickDefault(GameState::InGame, 0.2f);
}

void LevelMenuController::OnClickBuy(int index) {
  AudioManager::Instance().play_sfx("Audio/SFX/MouseClick");
  MarketData* board = marketDataController->GetMarketData(index);
  if (!board) return;
  // A board that is already unlocked skips Buy(), so a repeated click takes no coins twice.
  if (board->isLock) Buy(*board, index);
  // Written in every case, also when nothing changed; the unlock and the price go together.
  Common::SaveBatch purchase;
  board->SaveMarket();
  gameManager->playerController->Save();
  // Commit comes after both saves, so a crash cannot leave the board unlocked with the coins
  // unspent, or the coins gone with the board still locked.
  purchase.Commit();
}

void LevelMenuController::Buy(MarketData& board, int index) {
  PlayerData& player = gameManager->playerController->playerData();
  // A balance equal to the price is enough: at a price of 500, 500 coins buy the board and 499
  // bring the warning, with nothing changed.
  if (player.coins < board.price) {
    PopupController::ShowPopup("WARNING!", "YOU DON'T HAVE ENOUGH COINS TO BUY THIS BOARD", "OK", "", true, false, true,
                               {}, {});
    return;
  }
  PopupController::ShowPopup("HOORAY!", UpperCase(board.name) + " BOARD IS READY TO SERVE YOU!", "OK", "", true, false,
                             true, {}, {});
  // Both references point at the live objects, so these changes are what OnClickBuy() saves
  // afterwards; Buy() itself writes no file.
  board.isLock = false;
  player.coins = SaturatingSub(player.coins, board.price);
  UpdateMarketView(board, index);
}

void LevelMenuController::OnClickBack() { OnClickDefault(GameState::Reward, 0.2f); }
