/*
 * Checks the book of stakes, which keeps at most one record per colour in dictOfBet. GetBetData
 * creates a missing record and hands out a reference that callers change in place, while the other
 * reads and the clearing calls leave an empty book empty. The total is added up from the records'
 * amounts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Context.h"
#include "game/play/BetController.h"

namespace {

struct BookFixture : ::testing::Test {
  engine::Context ctx;
  // Members are initialised in the order they are declared, so ctx must stay above book, which is
  // made through it.
  BetController* book = ctx.CreateEmptyScene().CreateObject("bets")->AddComponent<BetController>();
};

TEST_F(BookFixture, ReadingANewBookCreatesNothing) {
  EXPECT_FALSE(book->hasBet());
  EXPECT_EQ(book->GetBetAmount(ColorType::RED), 0);
  EXPECT_EQ(book->GetCurrentTotalBetAmount(), 0);
  EXPECT_FALSE(book->hasBet());
  book->ClearType(ColorType::GREEN);
  book->ResetAllBets();
  EXPECT_TRUE(book->dictOfBet.empty());
}

TEST_F(BookFixture, GetBetDataCreatesOneSharedRecordPerColour) {
  BetData& pink = book->GetBetData(ColorType::PINK);
  EXPECT_EQ(pink.betType, ColorType::PINK);
  EXPECT_EQ(pink.betAmount, 0);
  EXPECT_FALSE(pink.hasBet);
  EXPECT_TRUE(pink.moneyBet.empty());
  // The book's hasBet() asks whether a record exists, not whether the record's own hasBet flag is
  // set.
  EXPECT_TRUE(book->hasBet());  // a record without a stake still counts

  BetData& blue = book->GetBetData(ColorType::BLUE);
  blue.betAmount += 40;
  EXPECT_EQ(&book->GetBetData(ColorType::BLUE), &blue);
  EXPECT_EQ(book->GetBetAmount(ColorType::BLUE), 40);
  EXPECT_EQ(&book->GetBetData(ColorType::PINK), &pink);  // unmoved by the insertion
}

TEST_F(BookFixture, TotalSumsTheSixColoursAndStopsAtTheRange) {
  book->GetBetData(ColorType::RED).betAmount = 100;
  book->GetBetData(ColorType::YELLOW).betAmount = 250;
  EXPECT_EQ(book->GetCurrentTotalBetAmount(), 350);
  // 100 + 250 + 2147483647 does not fit in 32 bits, so the total must stop at the maximum instead
  // of wrapping round.
  book->GetBetData(ColorType::GREEN).betAmount = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(book->GetCurrentTotalBetAmount(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(BookFixture, SetDataValueCopiesTheAmountsButNotTheChips) {
  engine::SceneObject* chip = ctx.ActiveScene()->CreateObject("chip");
  book->GetBetData(ColorType::WHITE).moneyBet.push_back(chip);
  // Two chips come in and one is already recorded; a size of 1 afterwards rules out both replacing
  // and appending.
  BetData incoming{ColorType::WHITE, 40, true, {chip, chip}};
  book->SetDataValue(incoming);
  const BetData& white = book->GetBetData(ColorType::WHITE);
  EXPECT_EQ(white.betAmount, 40);
  EXPECT_TRUE(white.hasBet);
  EXPECT_EQ(white.moneyBet.size(), 1u);
}

TEST_F(BookFixture, ClearingRemovesRecords) {
  book->GetBetData(ColorType::RED);
  book->GetBetData(ColorType::BLUE);
  book->ClearType(ColorType::RED);
  EXPECT_EQ(book->dictOfBet.count(ColorType::RED), 0u);
  EXPECT_TRUE(book->hasBet());
  book->ResetAllBets();
  EXPECT_FALSE(book->hasBet());
}

}  // namespace
