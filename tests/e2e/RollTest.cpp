// The roll game through automation clicks: the price, the refusal, the slots stopping in turn
// with their sounds, the payout of pairs and triples, the guide panel, the music and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "engine/data/RecordCodec.h"
#include "engine/platform/Files.h"
#include "game/core/AudioManager.h"
#include "game/core/NumberFormat.h"
#include "game/core/Records.h"
#include "game/core/UIManager.h"
#include "game/core/Utils.h"
#include "game/rewards/RandomNumber.h"
#include "game/rewards/RollMenuController.h"
#include "game/rewards/RollMenuView.h"

namespace {

using Json = GameHarness::Json;

// Every slot stops well within this (the last one shuffles 2.2 s).
constexpr double kRollSeconds = 3;

// Looks the controller up again on each call, so no test keeps a pointer from an earlier game. The
// result is dereferenced unchecked: a harness must be alive and the roll screen built.
RollMenuController& Roll() {
  return *UIManager::instance()->GetContoller<RollMenuController>(GameState::Roll);
}

// Hands out the view's own list by reference, so a number written through it is the one the payout
// reads.
std::vector<RandomNumber*>& Slots() { return Roll().rollMenuView->randomNumbers; }

// Starts a game with the bonus already taken and walks through the menus to the roll screen. The
// balance is written straight into the record in memory and not saved here, so the player's file
// may still hold another number. The guide is open on return, and a test that wants the machine
// calls CloseGuide first.
std::unique_ptr<GameHarness> OpenRoll(int coins, std::uint64_t seed = 1) {
  HarnessOptions options;
  options.welcomeBonusTaken = true;
  options.seed = seed;
  auto game = std::make_unique<GameHarness>(options);
  game->Step(0.5);
  Player().playerData().coins = coins;
  Go(*game, "Play");
  // The path picks the menu tile's button; the machine on the roll screen has a btnRoll of its
  // own, under rollCard.
  Go(*game, "btnRollTile/btnRoll");
  EXPECT_EQ(game->State()["screen"], "Roll");
  return game;
}

void CloseGuide(GameHarness& game) {
  game.Ok({{"cmd", "click"}, {"name", "btnClose"}});
  game.Step(0.6);
}

// Reads the balance from disk, not from the live record, to prove that a change was saved. The
// flush comes first because saves are written on another thread and the file could still be the
// old one. Deserialize returns an error text, empty on success; a missing file fails the
// expectation before the bytes are touched.
int FileCoins(GameHarness& game) {
  Common::Utils::FlushSaves();
  auto bytes = engine::files::Read(game.DataDirectory() + "/data/Data/PlayerData.dat");
  PlayerData record;
  EXPECT_TRUE(bytes && engine::data::Deserialize(*bytes, record).empty());
  return record.coins;
}

// What the rules pay for the numbers shown: a pair 300, three of a kind 3300, three 7s 20300.
int Payout(const std::vector<int>& shown) {
  std::map<int, int> counts;
  for (int n : shown) ++counts[n];
  int pay = 0;
  // The two ifs add up instead of excluding each other: 7, 7, 7 has a count of 3, passes both and
  // gives 300 + 20000 = 20300, while 3, 3, 5 passes just the first and gives 300.
  for (auto [number, count] : counts) {
    if (count >= 2) pay += 300;
    if (count >= 3) pay += number == 7 ? 20000 : 3000;
  }
  return pay;
}

TEST(Roll, TwentyCoinsPayForARollThatLeavesNoneUntilTheSlotsHaveStoppedAndPaid) {
  // The expected pay is worked out from whatever numbers a seed draws, so the test holds for a win
  // as well as for a loss.
  for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    auto game = OpenRoll(20, seed);
    CloseGuide(*game);
    game->Ok({{"cmd", "click"}, {"name", "rollCard/btnRoll"}});
    // Starting with exactly the price leaves 0, so the balance after the roll is the payout alone.
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(FileCoins(*game), 0) << "the price is saved before any slot stops";
    Json roll = game->State()["Roll"];
    EXPECT_TRUE(roll["isRolling"]);
    for (const Json& slot : roll["slots"]) EXPECT_TRUE(slot["startRoll"]);
    // A find from position 0 that returns 0 means the refusal starts with these words; the rest of
    // the message is left open.
    EXPECT_EQ(Refusal(*game, "rollCard/btnRoll").rfind("not interactable", 0), 0u) << "one roll at a time";
    // The 3 s cover the last slot's 2.2 s and the half second the label then needs to count up,
    // 2.7 s together, so the label can be compared below.
    game->Step(kRollSeconds);
    std::vector<int> shown;
    for (const RandomNumber* slot : Slots()) {
      EXPECT_FALSE(slot->startRoll);
      shown.push_back(slot->winningNumber);
    }
    EXPECT_EQ(Coins(), Payout(shown));
    EXPECT_EQ(FileCoins(*game), Payout(shown));
    EXPECT_FALSE(game->State()["Roll"]["isRolling"]);
    EXPECT_EQ(TextOf(*game, "txtPrice"), FormatN0(Coins())) << "the label has counted to the balance";
    EXPECT_EQ(Refusal(*game, "rollCard/btnRoll"), "") << "the roll button takes presses again";
  }
}

TEST(Roll, NineteenCoinsShowTheWarningWithOnlyOkAndNothingMoves) {
  auto game = OpenRoll(19);
  CloseGuide(*game);
  // The 19 coins were set in memory alone, so the file is compared with what it held before the
  // click and not with 19.
  const int saved = FileCoins(*game);
  game->Ok({{"cmd", "click"}, {"name", "rollCard/btnRoll"}});
  game->Step(0.4);
  Json popup = Popup(*game);
  EXPECT_TRUE(popup["shown"]);
  EXPECT_EQ(popup["title"], "WARNING!");
  EXPECT_EQ(popup["description"], "YOU DON'T HAVE ENOUGH COINS!");
  EXPECT_EQ(popup["ok"], "OK");
  EXPECT_TRUE(popup["showOk"]);
  EXPECT_FALSE(popup["showCancel"]);
  EXPECT_FALSE(popup["showClose"]);
  EXPECT_EQ(Coins(), 19);
  EXPECT_EQ(FileCoins(*game), saved);
  Json roll = game->State()["Roll"];
  EXPECT_FALSE(roll["isRolling"]);
  for (const Json& slot : roll["slots"]) EXPECT_FALSE(slot["startRoll"]);
  EXPECT_EQ(game->Plays("Audio/SFX/Roll"), 0);
}

TEST(Roll, PairsAndTriplesPayInTheRulesOrder) {
  struct Case {
    std::vector<int> shown;
    int credited;
    int pourings;  // the coins sound: a pair, and the three sevens
  } cases[] = {{{3, 3, 5}, 300, 1},  {{5, 5, 5}, 3300, 1}, {{7, 7, 7}, 20300, 2},
               {{7, 7, 3}, 300, 1},  {{1, 2, 3}, 0, 0},     {{3, 5, 3}, 300, 1}};
  auto game = OpenRoll(1000);
  CloseGuide(*game);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.shown));
    // Setting the numbers by hand stands in for a roll; CheckAndGiveReward is then called directly
    // and no slot has to spin.
    for (std::size_t i = 0; i < c.shown.size(); ++i) Slots()[i]->winningNumber = c.shown[i];
    const int before = Coins();
    // The cases share one game, so the sounds and the win particle of the case before are cleared
    // first. Otherwise 1, 2, 3, which pays nothing, would still show the win of 7, 7, 3.
    game->Audio().ClearPlays();
    Roll().rollMenuView->PlayParticle(false);
    Roll().CheckAndGiveReward();
    // The balance runs on from case to case (1000, 1300, 4600, 24900 and so on), so the difference
    // is checked and not the total.
    EXPECT_EQ(Coins() - before, c.credited);
    EXPECT_EQ(FileCoins(*game), Coins());
    EXPECT_EQ(game->Plays("Audio/SFX/CoinsPouring"), c.pourings);
    EXPECT_EQ(Roll().rollMenuView->winParticle->IsPlaying(), c.credited > 0);
    game->Step(0.6);
  }
}

TEST(Roll, EachSlotStopsInTurnWithADingAndTheRollSoundRepeatsAtMostEveryFifthOfASecond) {
  auto game = OpenRoll(100);
  CloseGuide(*game);
  game->Audio().ClearPlays();
  game->Ok({{"cmd", "click"}, {"name", "rollCard/btnRoll"}});
  std::vector<int> stopsSeen;
  // Steps 180 single frames, since a longer step could hide two slots stopping at different
  // moments.
  for (int frame = 0; frame < 60 * kRollSeconds; ++frame) {
    game->Ok({{"cmd", "step"}, {"frames", 1}});
    int stopped = 0;
    for (const RandomNumber* slot : Slots()) stopped += !slot->startRoll;
    // Notes the count only when it changes. The expected 0, 1, 2, 3 therefore also rules out two
    // slots stopping in one frame and a stopped slot starting again.
    if (stopsSeen.empty() || stopped != stopsSeen.back()) stopsSeen.push_back(stopped);
    // Checked in each frame, so a ding has to come in the very frame its slot stops.
    EXPECT_EQ(game->Plays("Audio/SFX/Ding"), stopped);
  }
  EXPECT_EQ(stopsSeen, (std::vector<int>{0, 1, 2, 3})) << "one slot after another";
  std::vector<double> rolls;
  for (const auto& play : game->Audio().Plays())
    if (play.path == "Audio/SFX/Roll") rolls.push_back(play.time);
  // About eleven gaps of 0.2 s fit into 2.2 s; asking for 8 leaves room for gaps that stretch to
  // whole frames.
  ASSERT_GE(rolls.size(), 8u) << "it ticks all the while the last slot shuffles (2.2 s)";
  // The small allowance absorbs floating-point rounding in the difference of two times.
  for (std::size_t i = 1; i < rolls.size(); ++i) EXPECT_GT(rolls[i] - rolls[i - 1], 0.2 - 1e-6);
}

TEST(Roll, BackIsIgnoredDuringARollAndLeadsToTheRewardMenuAfterIt) {
  auto game = OpenRoll(100);
  CloseGuide(*game);
  game->Ok({{"cmd", "click"}, {"name", "rollCard/btnRoll"}});
  game->Ok({{"cmd", "click"}, {"name", "RollPanel/btnBack"}});
  // Half a second is longer than a screen change takes, so a back press that had worked would show
  // here.
  game->Step(0.5);
  EXPECT_EQ(game->State()["screen"], "Roll");
  game->Step(kRollSeconds);
  Go(*game, "RollPanel/btnBack");
  EXPECT_EQ(game->State()["screen"], "Reward");
}

TEST(Roll, TheGuideOpensOnEveryEntryAndClosesOnlyWithItsButton) {
  auto game = OpenRoll(100);
  RollMenuView& view = *Roll().rollMenuView;
  EXPECT_TRUE(Shown(*game, "imgGuidePanel"));
  EXPECT_EQ(Refusal(*game, "rollCard/btnRoll").rfind("covered", 0), 0u) << "the guide lies over the machine";
  game->Step(2);
  EXPECT_TRUE(view.imgGuidePanel->GetObject().ActiveSelf()) << "it stays until closed";
  CloseGuide(*game);
  EXPECT_FALSE(view.imgGuidePanel->GetObject().ActiveSelf());
  // The plays were not cleared since the game began, so this also says that nothing closed the
  // guide earlier.
  EXPECT_EQ(game->Plays("Audio/SFX/Close"), 1);
  Go(*game, "RollPanel/btnBack");
  // Cleared on the way back in, so that the popup sound counted below belongs to the second
  // opening.
  game->Audio().ClearPlays();
  Go(*game, "btnRollTile/btnRoll");
  EXPECT_TRUE(Shown(*game, "imgGuidePanel"));
  EXPECT_EQ(game->Plays("Audio/SFX/Popup"), 1);
}

TEST(Roll, TheMusicPlaysSoftlyOnTheRollScreenAndTheMenuMusicComesBackAtItsVolume) {
  auto game = OpenRoll(100);
  AudioManager& audio = AudioManager::Instance();
  EXPECT_EQ(audio.bgm_playing, "Audio/BGM2");
  EXPECT_FLOAT_EQ(audio.get_bgm_ausource()->volume, RollMenuController::kMusicVolume);
  CloseGuide(*game);
  Go(*game, "RollPanel/btnBack");
  // The track name may be absent, so its presence is asserted before the lines below dereference
  // it.
  ASSERT_TRUE(audio.bgm_playing);
  EXPECT_TRUE(*audio.bgm_playing == "Audio/BGM0" || *audio.bgm_playing == "Audio/BGM1") << *audio.bgm_playing;
  EXPECT_TRUE(audio.bgm_playing_loop);
  // Compared with the manager's own setting, which shows that the roll screen's softer volume did
  // not stay behind.
  EXPECT_FLOAT_EQ(audio.get_bgm_ausource()->volume, audio.bgm_volume);
}

TEST(Roll, TheCoinLabelCountsToTheNewBalanceOverHalfASecond) {
  auto game = OpenRoll(1000);
  CloseGuide(*game);
  EXPECT_EQ(TextOf(*game, "txtPrice"), "1,000");
  // Three sevens add 20300 to the 1000 coins, which makes the 21,300 awaited below.
  for (std::size_t i = 0; i < Slots().size(); ++i) Slots()[i]->winningNumber = 7;
  Roll().CheckAndGiveReward();
  // A quarter second falls inside the half-second count, so the label must show neither end. The
  // exact number in between is not fixed; with the 0.3 s that follow, 0.55 s have passed and the
  // count is over.
  game->Step(0.25);
  const std::string halfway = TextOf(*game, "txtPrice");
  EXPECT_NE(halfway, "1,000");
  EXPECT_NE(halfway, "21,300");
  game->Step(0.3);
  EXPECT_EQ(TextOf(*game, "txtPrice"), "21,300");
}

}  // namespace
