/*
 * Plays the board through a whole table: taps go in at screen points, and the board answers by
 * setting the selected colour with its position and rotation. OnFinishedBet then takes chips from
 * the pools, lays them on that colour and lists them in the colour's bet record. So a test
 * registers the click listener first, taps a colour next and stakes last. The closing tests cover
 * the board's look and the resets, where the board, the dice, the slider and the bet records each
 * have their own part to put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PoolManager.h"
#include "game/play/BetController.h"
#include "tests/game/play/TableFixture.h"

namespace {

using table_test::Table;

struct BoardTest : ::testing::Test {
  Table table;
  // Bound to the board inside table, so table must be declared first.
  BoardController& board = *table.board;

  // The enum value is the index, so colorColliderPosition must hold the squares in the order of
  // ColorType.
  engine::SceneObject& Square(ColorType color) { return *board.colorColliderPosition[static_cast<std::size_t>(color)]; }
  void TapColor(ColorType color) { table.Tap(table.ScreenPoint(Square(color).GetTransform().Position())); }
  // The chips a stake leaves in the colour's record, by pool.
  std::vector<std::string> ChipPools(ColorType color) {
    // A chip on show is still a child of its pool object, so the parent's name tells its
    // denomination. GetBetData creates the record if there is none, which gives an empty list for
    // a stake of 0.
    std::vector<std::string> pools;
    for (engine::SceneObject* chip : table.game->betController->GetBetData(color).moneyBet) pools.push_back(chip->Parent()->Name());
    return pools;
  }
  // Reset returns the chips but leaves the records, so both calls are needed; otherwise the chips
  // of the last case would still be listed in the next.
  void ClearStakes() {
    board.Reset();
    table.game->betController->ResetAllBets();
  }
};

TEST_F(BoardTest, ATapOnAColourChoosesItWhereItLies) {
  board.AddClickBoardLitener();
  for (ColorType color : kAllColors) {
    SCOPED_TRACE(std::string(ColorTypeName(color)));
    // Plays are counted since the last clear, so the 1 expected below belongs to this tap alone.
    table.Audio().ClearPlays();
    TapColor(color);
    EXPECT_EQ(board.selectedType, color);
    EXPECT_EQ(board.currentColorPosition, Square(color).GetTransform().Position());
    EXPECT_EQ(board.currentRotation, Square(color).GetTransform().Rotation());
    EXPECT_EQ(table.Played("Audio/SFX/ClickBoard"), 1);
  }
}

TEST_F(BoardTest, ATapBesideTheColoursOrWithoutARegistrationChoosesNothing) {
  board.AddClickBoardLitener();
  // A real colour is chosen first, so that a miss which fell back to NONE would be noticed.
  TapColor(ColorType::WHITE);
  table.Audio().ClearPlays();
  table.Tap({3, 3});  // the table top in a corner of the screen
  EXPECT_EQ(board.selectedType, ColorType::WHITE);
  EXPECT_EQ(table.Played("Audio/SFX/ClickBoard"), 0);
  board.RemoveClickBoardListener();
  TapColor(ColorType::RED);
  EXPECT_EQ(board.selectedType, ColorType::WHITE);
}

TEST_F(BoardTest, ATapOnAButtonOverAColourIsNotABoardTap) {
  // A canvas with one button over a colour stands in for the game's screens.
  engine::SceneObject* root = engine::ui::CreateUIObject(*table.scene, "TestCanvas");
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->UpdateLayout(table.ctx.GetScreen());
  const engine::Vec2 over = table.ScreenPoint(Square(ColorType::PINK).GetTransform().Position());
  engine::SceneObject* buttonObject = engine::ui::CreateUIObject(*table.scene, "btnNext", root);
  auto* rect = buttonObject->GetComponent<engine::ui::RectTransform>();
  // With both anchors on one corner the position counts from that corner, so the colour's screen
  // point can be used as it is.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->sizeDelta = {160, 80};
  rect->SetAnchoredPosition(over);
  buttonObject->AddComponent<engine::ui::Image>();
  buttonObject->AddComponent<engine::ui::Button>();
  table.Frame();
  board.AddClickBoardLitener();
  table.Audio().ClearPlays();
  table.Tap(over);
  // NONE is the state of a board on which nothing has been chosen yet, so the button kept the tap
  // from the board.
  EXPECT_EQ(board.selectedType, ColorType::NONE);
  EXPECT_EQ(table.Played("Audio/SFX/ClickBoard"), 0);
  // Beside the button the same colour is a board tap again.
  table.Tap(over + engine::Vec2(0, -60));
  EXPECT_EQ(board.selectedType, ColorType::PINK);
}

TEST_F(BoardTest, TagWordsAreTriedInOrderRedGreenWhitePinkBlueYellow) {
  board.AddClickBoardLitener();
  // Both words match; PINK wins because it is tried before BLUE, although "Blue" comes first in
  // the tag. In the same way "White square, Green" gives GREEN below.
  Square(ColorType::BLUE).SetTag("BluePink");
  TapColor(ColorType::BLUE);
  EXPECT_EQ(board.selectedType, ColorType::PINK);
  Square(ColorType::GREEN).SetTag("White square, Green");
  TapColor(ColorType::GREEN);
  EXPECT_EQ(board.selectedType, ColorType::GREEN);
  Square(ColorType::WHITE).SetTag("white");  // exact case only: no colour
  TapColor(ColorType::WHITE);
  // The tag "white" matched nothing, so the choice made by the tap before it stays.
  EXPECT_EQ(board.selectedType, ColorType::GREEN);
}

// Only the six tagged squares belong on the colour layer: a tap on anything else there is no
// choice at all, before a colour was chosen and after.
TEST_F(BoardTest, ATapOnTheColourLayerWithoutAColourWordChangesNothing) {
  board.AddClickBoardLitener();
  Square(ColorType::YELLOW).SetTag("Felt");
  // The first round starts from NONE and the second from GREEN. Only the second would show a
  // choice being wiped, and only the first a default colour being picked.
  for (bool chosenBefore : {false, true}) {
    SCOPED_TRACE(chosenBefore ? "after GREEN" : "before any colour");
    if (chosenBefore) TapColor(ColorType::GREEN);
    const ColorType selected = board.selectedType;
    const engine::Vec3 position = board.currentColorPosition;
    const engine::Quat rotation = board.currentRotation;
    const auto state = table.turn->currentState;
    table.Audio().ClearPlays();
    TapColor(ColorType::YELLOW);
    EXPECT_EQ(board.selectedType, selected);
    EXPECT_EQ(board.currentColorPosition, position);
    EXPECT_EQ(board.currentRotation, rotation);
    EXPECT_EQ(table.Played("Audio/SFX/ClickBoard"), 0);
    EXPECT_EQ(table.turn->currentState, state) << "no stake panel";
  }
}

// From the pull on, a tap on a colour chooses nothing and opens nothing.
TEST_F(BoardTest, OnceTheThrowHasStartedTheBoardTakesNoTap) {
  using State = InGameController::InGameState;
  board.AddClickBoardLitener();
  TapColor(ColorType::RED);
  ASSERT_EQ(board.selectedType, ColorType::RED);
  table.turn->SetInGameState(State::PULLTRIGGER);
  // With the handler registered, the silence checked below comes from the closed stakes and not
  // from a missing listener.
  board.AddClickBoardLitener();  // as a stake confirmed before the pull leaves it
  // This pull is what closes the stakes; entering PULLTRIGGER alone is not what the test relies
  // on.
  table.turn->OnPullSlider(0.5f);
  ASSERT_TRUE(table.turn->stakesClosed());
  table.Audio().ClearPlays();
  TapColor(ColorType::BLUE);
  EXPECT_EQ(board.selectedType, ColorType::RED);
  EXPECT_EQ(table.Played("Audio/SFX/ClickBoard"), 0);
  EXPECT_EQ(table.turn->currentState, State::PULLTRIGGER);
}

// Registrations are counted, not merged: two of them play the click twice for one tap, and each
// removal takes off one. Code that registers again without removing therefore handles a tap more
// than once.
TEST_F(BoardTest, EveryRegistrationRunsTheHandlerOnceAndRemovalTakesOneAway) {
  board.AddClickBoardLitener();
  board.AddClickBoardLitener();
  table.Audio().ClearPlays();
  TapColor(ColorType::YELLOW);
  EXPECT_EQ(table.Played("Audio/SFX/ClickBoard"), 2);
  board.RemoveClickBoardListener();
  table.Audio().ClearPlays();
  TapColor(ColorType::YELLOW);
  EXPECT_EQ(table.Played("Audio/SFX/ClickBoard"), 1);
  board.RemoveClickBoardListener();
  board.RemoveClickBoardListener();  // none left: nothing happens
  table.Audio().ClearPlays();
  TapColor(ColorType::YELLOW);
  EXPECT_EQ(table.Played("Audio/SFX/ClickBoard"), 0);
}

TEST_F(BoardTest, AStakeShowsOneChipOfEveryDenominationNotAboveIt) {
  struct Case {
    int amount;
    std::vector<std::string> pools;
  };
  const std::vector<std::string> all = table_test::kChipPools;
  // The chips mark which denominations the stake reaches and do not add up to it: 75 shows 1, 5,
  // 20 and 50, which make 76. The pairs 19 and 20, and 999 and 1000, sit on either side of a step,
  // so a denomination equal to the stake is included.
  const Case cases[] = {{0, {}},
                        {1, {"One"}},
                        {19, {"One", "Five"}},
                        {20, {"One", "Five", "Twenty"}},
                        {75, {"One", "Five", "Twenty", "Fifty"}},
                        {999, {"One", "Five", "Twenty", "Fifty", "OneHundred", "FiveHundred"}},
                        {1000, all},
                        {5000, all}};
  board.AddClickBoardLitener();
  TapColor(ColorType::GREEN);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    // Stakes pile up on a colour, so each amount needs an empty start.
    ClearStakes();
    board.OnFinishedBet(c.amount);
    EXPECT_EQ(ChipPools(ColorType::GREEN), c.pools);
    for (engine::SceneObject* chip : table.game->betController->GetBetData(ColorType::GREEN).moneyBet)
      EXPECT_TRUE(chip->ActiveSelf());
  }
}

TEST_F(BoardTest, TheChipsOfAStakeLieFannedOnTheColourEachWithItsOwnTurn) {
  board.AddClickBoardLitener();
  TapColor(ColorType::RED);
  // 5000 reaches every denomination, which gives the most chips to compare.
  board.OnFinishedBet(5000);
  const engine::Transform& square = Square(ColorType::RED).GetTransform();
  std::set<int> turns;
  for (engine::SceneObject* chip : table.game->betController->GetBetData(ColorType::RED).moneyBet) {
    const engine::Transform& t = chip->GetTransform();
    // Fresh chips face the board's axes: the shift along their right is along −x.
    EXPECT_NEAR(glm::distance(t.Position(), square.Position() + engine::Vec3(BoardController::kChipShift, 0, 0)), 0, 1e-4f);
    // What turns the chip from the colour's rotation is a turn about the colour's z (the board's up).
    const engine::Quat relative = glm::inverse(square.Rotation()) * t.Rotation();
    // The w of a unit quaternion is the cosine of half the angle: a turn of 20 degrees has w = cos
    // 10, about 0.985. The absolute value is taken because q and -q are the same rotation, and the
    // minimum keeps a w rounded to just above 1 from making acos return NaN.
    const float degrees = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(relative.w))));
    // The vector part points along the axis. It can be normalised only because the turn is never
    // near zero, at least 10 degrees being expected. Its sign may flip with that of the
    // quaternion, so the check on z takes the absolute value.
    const engine::Vec3 axis = glm::normalize(engine::Vec3(relative.x, relative.y, relative.z));
    EXPECT_NEAR(std::abs(axis.z), 1, 1e-3f);
    // Turns are whole degrees, from 10 to 29 with both ends included.
    EXPECT_NEAR(degrees, std::round(degrees), 0.05f);
    EXPECT_GE(std::round(degrees), 10);
    EXPECT_LE(std::round(degrees), 29);
    EXPECT_NEAR(square.TransformDirection({0, 0, 1}).y, 1, 1e-4f) << "the colour's z points up";
    turns.insert(static_cast<int>(std::round(degrees)));
  }
  // Two chips may draw the same turn, so more than one distinct value is asked for, not one per
  // chip.
  EXPECT_GT(turns.size(), 1u) << "each chip draws its own turn";
}

TEST_F(BoardTest, ASecondStakeOnAColourPilesItsChipsOnTheFirst) {
  board.AddClickBoardLitener();
  TapColor(ColorType::WHITE);
  board.OnFinishedBet(100);
  board.OnFinishedBet(150);
  const auto pools = ChipPools(ColorType::WHITE);
  // 100 and 150 both reach One, Five, Twenty, Fifty and OneHundred: five chips for each stake.
  ASSERT_EQ(pools.size(), 10u);
  // The set drops repeats, so a chip listed by both stakes would bring the size below 10.
  std::set<engine::SceneObject*> distinct(table.game->betController->GetBetData(ColorType::WHITE).moneyBet.begin(),
                                          table.game->betController->GetBetData(ColorType::WHITE).moneyBet.end());
  EXPECT_EQ(distinct.size(), 10u) << "the pools grow rather than move chips already shown";
}

TEST_F(BoardTest, ResetPutsEveryChipBackIntoItsPool) {
  board.AddClickBoardLitener();
  TapColor(ColorType::BLUE);
  // 700 takes six chips, One to FiveHundred, and the 3 on YELLOW takes a single One, so two
  // colours share a pool when Reset runs.
  board.OnFinishedBet(700);
  TapColor(ColorType::YELLOW);
  board.OnFinishedBet(3);
  board.Reset();
  // Every object in every pool is checked, including those that were never taken out.
  for (const std::string& pool : table_test::kChipPools)
    for (engine::SceneObject* chip : *table.game->poolManager->GetObjectPool(pool)) {
      EXPECT_FALSE(chip->ActiveSelf());
      EXPECT_EQ(chip->Parent()->Name(), pool);
    }
  // The record still lists chips that are already back in their pools, so whoever resets the board
  // must clear the records too before the next stake.
  EXPECT_EQ(table.game->betController->GetBetData(ColorType::BLUE).moneyBet.size(), 6u) << "the records are the turn's to clear";
}

TEST_F(BoardTest, TheBoardTakesTheLookOfTheBoardPlayed) {
  ASSERT_EQ(board.boardTexture.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(board.boardTexture[static_cast<std::size_t>(i)], nullptr);
    board.SetBoardTexture(i);
    EXPECT_EQ(board.boardMaterial->mainTexture, board.boardTexture[static_cast<std::size_t>(i)]);
  }
  // 4 and -1 lie just outside the valid indices 0 to 3, and the texture set last, number 3, must
  // stay.
  board.SetBoardTexture(4);
  board.SetBoardTexture(-1);
  EXPECT_EQ(board.boardMaterial->mainTexture, board.boardTexture[3]) << "no such board: the look stays";
}

TEST_F(BoardTest, PuttingTheDiceBackZeroesThePullAsAPlayerWould) {
  std::vector<float> heard;
  table.slider->onValueChanged.AddListener(table.slider, [&](float v) { heard.push_back(v); });
  table.slider->SetValue(0.6f);
  // The holder swings towards the pull over time; waiting a little longer than the longest swing
  // lets it arrive before its angle is read.
  table.Seconds(CameracController::kMaxSwingSeconds + 0.05f);
  EXPECT_NEAR(table.HolderTurn(), -50, 1e-3f);
  table.input->OnReset.Invoke();
  // The listener hears the 0 as it heard the 0.6, so the reset goes through the slider's own value
  // change and whatever follows the slider is told.
  EXPECT_EQ(heard, (std::vector<float>{0.6f, 0.0f}));
  // A dot product of 1 with the identity quaternion means no turn is left. No frame runs after the
  // reset, so the holder must be back at once, not after a swing.
  EXPECT_NEAR(glm::dot(table.rig->cubeHolder->GetTransform().LocalRotation(), engine::Quat(1, 0, 0, 0)), 1, 1e-6f);
  table.input->OnReset.Invoke();
  EXPECT_EQ(heard.size(), 2u) << "a slider at 0 reports nothing";
}

TEST_F(BoardTest, TheGameManagersResetClearsDiceChipsBetsAndPull) {
  board.AddClickBoardLitener();
  TapColor(ColorType::PINK);
  // The amount is written to the record by hand here, and the next call puts the chips on the
  // board.
  table.game->betController->GetBetData(ColorType::PINK).betAmount = 60;
  board.OnFinishedBet(60);
  // The die is laid out on the table so that the reset has something to bring back.
  table.Lay(table.Die(0), {1, 0.2f, -1}, {0, 0, 0});
  table.turn->SetStartGame(true);
  // The die must have come to rest and be ready before validity is worked out below; the wait
  // gives up after 3 seconds and ends the test.
  ASSERT_TRUE(table.Until([&] { return table.Die(0).isInFullStop && table.Die(0).isReady; }, 3));
  table.turn->SetStartGame(false);
  table.dice->SetCubeValidity();
  table.slider->SetValue(1);
  // One call must undo all four things set up above. Unlike the board's own Reset, it also empties
  // the bet records.
  table.game->ResetControllers();
  for (Cube* die : table.dice->cubes) {
    EXPECT_FALSE(die->isValid);
    EXPECT_EQ(die->GetTransform().LocalPosition(), die->initialPosition) << "no die valid, so every die goes back";
  }
  EXPECT_EQ(table.slider->Value(), 0);
  EXPECT_FALSE(table.game->betController->hasBet());
  // Fifty is the highest denomination that a stake of 60 reaches, so this pool did have a chip
  // out.
  for (engine::SceneObject* chip : *table.game->poolManager->GetObjectPool("Fifty")) EXPECT_FALSE(chip->ActiveSelf());
}

}  // namespace
