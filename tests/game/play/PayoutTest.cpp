// The payout of the turn with the dice fixed: what each staked colour wins or loses, the turn's
// tallies, and the pot, refilled when the payout leaves it at 0 or below; sums near the 32-bit
// limits stop at them instead of wrapping.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "game/core/Records.h"
#include "game/core/Utils.h"
#include "game/economy/MarketDataController.h"
#include "game/economy/PlayerController.h"
#include "game/play/BetController.h"
#include "game/play/Cube.h"
#include "tests/game/play/TableFixture.h"

namespace {

using table_test::Table;

struct PayoutTest : ::testing::Test {
  Table table;
  PlayerController& player = *table.game->playerController;
  MarketData& board = table.game->marketDataController->marketData[0];

  // The stakes confirmed (already off the coins), the dice as they lie, the pot; then the
  // payout's steps in the result check's order.
  void Pay(std::int32_t coins, const std::map<ColorType, std::int32_t>& stakes, const std::vector<ColorType>& dice,
           std::int32_t pot) {
    player.playerData().coins = coins;
    for (const auto& [color, amount] : stakes) table.game->betController->GetBetData(color) = {color, amount, true, {}};
    for (std::size_t i = 0; i < dice.size(); ++i) table.Die(int(i)).selectedType = dice[i];
    board.currentMoney = pot;
    table.turn->currentMarketData = &board;
    player.win = false;
    table.turn->GetPrize();
    table.turn->GetPrizeTaken();
    table.turn->CheckIfWinOrLose();
    table.turn->UpdateMarketValue();
  }
};

using C = ColorType;

TEST_F(PayoutTest, EachStakedColourIsPaidOncePerDieShowingItAndLostWhenNoneDoes) {
  struct Case {
    const char* name;
    std::map<ColorType, std::int32_t> stakes;
    std::vector<ColorType> dice;
    std::int32_t coinsGained, prizeGiven, prizeTaken;
    bool win, draw;
  } cases[] = {
      {"one die", {{C::RED, 100}}, {C::RED, C::GREEN, C::BLUE}, 200, 100, 0, true, false},
      {"two dice", {{C::WHITE, 100}}, {C::WHITE, C::BLUE, C::WHITE}, 300, 200, 0, true, false},
      {"three dice", {{C::PINK, 100}}, {C::PINK, C::PINK, C::PINK}, 400, 300, 0, true, false},
      {"no die", {{C::BLUE, 200}}, {C::RED, C::GREEN, C::YELLOW}, 0, 0, 200, false, false},
      {"two colours, one up twice", {{C::RED, 100}, {C::GREEN, 50}}, {C::RED, C::RED, C::BLUE}, 300, 200, 50, true,
       false},
      {"a draw", {{C::RED, 100}, {C::GREEN, 100}}, {C::RED, C::BLUE, C::BLUE}, 200, 100, 100, false, true},
      {"two colours both up", {{C::YELLOW, 30}, {C::BLUE, 70}}, {C::YELLOW, C::BLUE, C::BLUE}, 30 * 2 + 70 * 3,
       30 + 140, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table.game->betController->ResetAllBets();
    Pay(1000, c.stakes, c.dice, 12500);
    EXPECT_EQ(player.playerData().coins, 1000 + c.coinsGained);
    EXPECT_EQ(player.prizeGiven, c.prizeGiven);
    EXPECT_EQ(player.prizeTaken, c.prizeTaken);
    EXPECT_EQ(player.win, c.win);
    EXPECT_EQ(player.draw, c.draw);
    EXPECT_EQ(board.currentMoney, 12500 + c.prizeTaken - c.prizeGiven);
  }
}

// The pot is refilled to the board's level, and saved so, when the payout leaves it at 0 or
// below; at 1 it stays.
TEST_F(PayoutTest, APotThePayoutLeavesAtZeroOrBelowIsRefilledAndSaved) {
  struct Case {
    std::int32_t pot, potAfter;
  } cases[] = {{101, 1}, {100, 12500}, {60, 12500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pot);
    table.game->betController->ResetAllBets();
    Pay(1000, {{C::RED, 100}}, {C::RED, C::GREEN, C::BLUE}, c.pot);  // the pot pays 100
    EXPECT_EQ(board.currentMoney, c.potAfter);
    SaveMarketData saved;
    if (c.potAfter == 12500) {
      ASSERT_TRUE(Common::Utils::Load(board.name + MarketData::MARKET_DATA, saved));
      EXPECT_EQ(saved.sCurrentMoney, 12500);
    }
  }
}

// Sums past the 32-bit range stop at its ends: a win does not turn into a loss, nor a pot into
// a negative that escapes the refill or a huge one.
TEST_F(PayoutTest, SumsNearThe32BitLimitsStopAtThem) {
  constexpr std::int32_t kHuge = INT32_MAX / 2;
  Pay(INT32_MAX - 10, {{C::RED, kHuge}}, {C::RED, C::RED, C::RED}, 12500);
  EXPECT_EQ(player.prizeGiven, INT32_MAX) << "three times the stake stops at the limit";
  EXPECT_EQ(player.playerData().coins, INT32_MAX);
  EXPECT_TRUE(player.win);
  EXPECT_EQ(board.currentMoney, 12500) << "the pot ran dry and was refilled";

  table.game->betController->ResetAllBets();
  Pay(5000, {{C::GREEN, INT32_MAX}}, {C::RED, C::RED, C::RED}, INT32_MAX - 1);
  EXPECT_EQ(player.prizeTaken, INT32_MAX);
  EXPECT_EQ(player.playerData().coins, 5000);
  EXPECT_EQ(board.currentMoney, INT32_MAX) << "the lost stake fills the pot to the limit";

  table.game->betController->ResetAllBets();
  Pay(5000, {{C::GREEN, INT32_MAX}, {C::BLUE, INT32_MAX}}, {C::RED, C::RED, C::RED}, 100);
  EXPECT_EQ(player.prizeTaken, INT32_MAX) << "two lost stakes stop at the limit";
  EXPECT_EQ(board.currentMoney, INT32_MAX);
}

}  // namespace
