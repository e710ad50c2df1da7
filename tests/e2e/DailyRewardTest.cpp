// The daily reward through automation, walking days by moving the wall clock: the streak of
// five claims, a missed day, the badge on the main menu, the countdown, a restart with the last
// day pending, a clock set back, and the save at quit.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "engine/data/RecordCodec.h"
#include "engine/platform/Files.h"
#include "game/core/Records.h"
#include "game/core/Utils.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/MainMenuView.h"
#include "game/rewards/DailyRewardController.h"
#include "game/rewards/RewardTable.h"
#include "game/scenes/MainScene.h"

namespace {

using Json = GameHarness::Json;
// In seconds, the unit the clock command's advance takes.
constexpr double kDay = 86400;

HarnessOptions Quiet() {
  HarnessOptions options;
  options.welcomeBonusTaken = true;
  return options;
}

// Built by hand from the data directory, so the tests look at the file on disk and not at what the
// game holds in memory.
std::string DataFile(GameHarness& game, const std::string& name) {
  return game.DataDirectory() + "/data/Data/" + name + ".dat";
}

// Saves may still be queued, so they are flushed before the file is read. A missing file or a
// decoding error fails the check without ending the test, and the caller then compares against a
// default record.
template <class T>
T FileRecord(GameHarness& game, const std::string& name) {
  Common::Utils::FlushSaves();
  auto bytes = engine::files::Read(DataFile(game, name));
  T record{};
  EXPECT_TRUE(bytes && engine::data::Deserialize(*bytes, record).empty()) << name;
  return record;
}

SaveDaily DailyFile(GameHarness& game) { return FileRecord<SaveDaily>(game, DailyRewardController::DAILY_REWARD_TIME); }

// Reads the badge's own active flag, so it can be asked while another screen covers the main menu.
bool Badge() { return GameManager::instance()->mainMenuController->mainMenuView->notifGO->ActiveSelf(); }

Json Daily(GameHarness& game) { return game.State()["DailyReward"]; }

// The short step after the jump gives the game frames in which to notice the new time. Negative
// seconds set the clock back.
void Advance(GameHarness& game, double seconds) {
  game.Ok({{"cmd", "clock"}, {"advance", seconds}});
  game.Step(0.1);
}

std::vector<RewardData> Rows(GameHarness& game) { return RewardTable::LoadConfigured(game.Context()); }

// Only the claim button of `day` is shown and takes presses (-1: none), looked at without a click.
void ExpectOnlyClaimable(GameHarness& game, int day) {
  for (int row = 0; row < RewardTable::kRows; ++row) {
    SCOPED_TRACE(row);
    const std::string name = "rewardView" + std::to_string(row) + "/btnClaim";
    auto found = engine::automation::FindByName(game.Context(), name);
    // Guards front() below. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(found.size(), 1u);
    const bool pressable = engine::automation::IsShown(game.Context(), *found.front()) &&
                           found.front()->GetComponent<engine::ui::Button>()->interactable;
    EXPECT_EQ(pressable, row == day);
  }
}

// Needs the daily reward screen open and that day's reward pending. The amount in the message
// comes from the configured table, and the box is closed at the end so the next step meets a clear
// screen.
void Claim(GameHarness& game, int day) {
  game.Ok({{"cmd", "click"}, {"name", "rewardView" + std::to_string(day) + "/btnClaim"}});
  game.Step(0.3);
  Json popup = Popup(game);
  EXPECT_EQ(popup["title"], "HOORAY!");
  EXPECT_EQ(popup["description"], "CONGRATULATIONS! YOU EARN " + std::to_string(Rows(game)[std::size_t(day)].rewardCoin) +
                                      " COINS WITH YOUR DAILY REWARD! SEE YOU AGAIN TOMORROW.");
  EXPECT_TRUE(popup["showOk"]);
  EXPECT_TRUE(popup["showClose"]);
  EXPECT_FALSE(popup["showCancel"]);
  Answer(game, "okButton");
}

// The state's fields and the file say the same.
void ExpectFileAgrees(GameHarness& game) {
  Json daily = Daily(game);
  SaveDaily file = DailyFile(game);
  EXPECT_EQ(file.days, daily["indexDays"]);
  EXPECT_EQ(file.claimedDays, daily["claimedDays"]);
  EXPECT_EQ(file.hasPendingDaliyReward, daily["hasPendingDailyReward"]);
  // Compared as ISO text, the form in which the state reports the time.
  EXPECT_EQ(file.time.ToIso(), daily["lastTime"]);
  EXPECT_EQ(FileRecord<PlayerData>(game, "PlayerData").coins, Coins());
}

TEST(DailyRewardWalk, FiveClaimsInARowThenAMissedDayRestartsTheStreak) {
  GameHarness game(Quiet());
  game.Step(0.5);
  EXPECT_TRUE(Badge()) << "a first start offers reward 0 at once";
  Json daily = Daily(game);
  EXPECT_EQ(daily["indexDays"], 1);
  EXPECT_TRUE(daily["hasPendingDailyReward"]);
  Go(game, "btnDailyReward");
  ASSERT_EQ(game.State()["screen"], "DailyReward");
  const std::vector<RewardData> rows = Rows(game);
  int coins = Coins();
  for (int day = 0; day < RewardTable::kRows; ++day) {
    SCOPED_TRACE(day);
    // Reward 0 is on offer from the start, so only the later rounds move the clock.
    if (day > 0) Advance(game, kDay);
    EXPECT_TRUE(Badge());
    EXPECT_EQ(Daily(game)["currentDay"], day);
    ExpectOnlyClaimable(game, day);
    Claim(game, day);
    coins += rows[std::size_t(day)].rewardCoin;
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(Badge());
    EXPECT_EQ(Daily(game)["claimedDays"], day + 1);
    EXPECT_FALSE(Daily(game)["hasPendingDailyReward"]);
    ExpectFileAgrees(game);
  }
  for (int row = 0; row < RewardTable::kRows; ++row)
    EXPECT_FALSE(Shown(game, "rewardView" + std::to_string(row) + "/btnClaim")) << "all five claimed";

  Advance(game, kDay);  // the day after the fifth has no reward
  EXPECT_FALSE(Badge());
  // The count falls from 5 to 0 although nothing could be claimed on this day.
  EXPECT_EQ(Daily(game)["claimedDays"], 0);
  ExpectOnlyClaimable(game, -1);
  ExpectFileAgrees(game);
  // One more day offers reward 0 again. It is left unclaimed here, so that the next advance makes
  // it the missed one.
  Advance(game, kDay);
  EXPECT_TRUE(Badge());
  ExpectOnlyClaimable(game, 0);
  ExpectFileAgrees(game);
  Advance(game, kDay);  // missed
  EXPECT_FALSE(Badge());
  EXPECT_FALSE(Daily(game)["hasPendingDailyReward"]);
  ExpectOnlyClaimable(game, -1);
  ExpectFileAgrees(game);
  Advance(game, kDay);
  EXPECT_TRUE(Badge());
  EXPECT_EQ(Daily(game)["indexDays"], 1);
  Claim(game, 0);
  // The total from the five claims is still the base: neither the empty day nor the missed one may
  // add or take coins.
  EXPECT_EQ(Coins(), coins + rows[0].rewardCoin);
  ExpectFileAgrees(game);
}

TEST(DailyRewardWalk, TheCountdownShowsHoursMinutesAndSecondsToTheNextMark) {
  GameHarness game(Quiet());
  game.Step(0.5);
  Go(game, "btnDailyReward");
  Claim(game, 0);
  const int remaining = Daily(game)["remainingSeconds"];
  // A few seconds may already have gone, so the remaining time is read rather than taken as a
  // whole day.
  EXPECT_GT(remaining, kDay - 5);
  // Leaves 3725 seconds: 1 hour (3600), 2 minutes (120) and 5 seconds. Minutes and seconds are
  // padded to two digits, the hour is not.
  game.Ok({{"cmd", "clock"}, {"advance", remaining - 3725}});
  // One frame instead of Advance's 0.1 seconds refreshes the label with little time passing, since
  // 3725 is checked exactly.
  game.Ok({{"cmd", "step"}, {"frames", 1}});
  EXPECT_EQ(TextOf(game, "txtTimer"), "1 : 02 : 05");
  EXPECT_EQ(Daily(game)["remainingSeconds"], 3725);
}

TEST(DailyRewardWalk, AClockSetBackADayNeitherResetsNorLengthensTheWaitBeyondADay) {
  GameHarness game(Quiet());
  game.Step(0.5);
  Go(game, "btnDailyReward");
  Claim(game, 0);
  Advance(game, 5 * 3600);
  // Five hours on and 24 back puts the clock 19 hours before the claim. Counted from the claim the
  // wait would be 43 hours; it must show 24.
  Advance(game, -kDay);
  EXPECT_EQ(TextOf(game, "txtTimer"), "24 : 00 : 00");
  EXPECT_EQ(Daily(game)["claimedDays"], 1);
  // The clock is now only 5 hours past the claim, yet reward 1 is due, because the wait runs from
  // the time set back to.
  Advance(game, kDay);
  EXPECT_TRUE(Daily(game)["hasPendingDailyReward"]);
  ExpectOnlyClaimable(game, 1);
}

TEST(DailyRewardWalk, ARestartWithTheLastDayPendingStillLetsItBeClaimed) {
  GameHarness game(Quiet());
  game.Step(0.5);
  // Reward 4 became available and the game was left before claiming it.
  SaveDaily record{game.Context().GetClock().Now(), 0, 4, true, 0};
  Common::Utils::Save(DailyRewardController::DAILY_REWARD_TIME, record);
  // Loading the main scene again stands in for the restart, so the record has to be saved before
  // this.
  game.Context().LoadScene(kMainSceneIndex);
  game.Step(0.5);
  Json daily = Daily(game);
  // Index 0 goes with day 4 here, while a first start has index 1 with day 0. A zero index
  // therefore does not mean that the streak is empty.
  EXPECT_EQ(daily["indexDays"], 0);
  EXPECT_EQ(daily["currentDay"], 4);
  EXPECT_TRUE(Badge());
  Go(game, "btnDailyReward");
  ExpectOnlyClaimable(game, 4);
  const int coins = Coins();
  Claim(game, 4);
  EXPECT_EQ(Coins(), coins + Rows(game)[4].rewardCoin);
  EXPECT_EQ(DailyFile(game).claimedDays, 5);
}

TEST(DailyRewardWalk, BackLeadsToTheMainMenuAndQuittingWritesTheStreak) {
  GameHarness game(Quiet());
  game.Step(0.5);
  Go(game, "btnDailyReward");
  // The panel's name in the path picks this screen's own back button.
  Go(game, "DailyRewardPanel/btnBack");
  EXPECT_EQ(game.State()["screen"], "MainMenu");
  // Without this flush a queued write could put the file back after the removal, and the test
  // would pass even if quitting saved nothing.
  Common::Utils::FlushSaves();
  std::filesystem::remove(DataFile(game, DailyRewardController::DAILY_REWARD_TIME));
  game.Ok({{"cmd", "quit"}});
  Common::Utils::FlushSaves();
  ASSERT_TRUE(std::filesystem::exists(DataFile(game, DailyRewardController::DAILY_REWARD_TIME)));
  // Reward 0 was offered and never claimed, so the record written at quit must still hold it as
  // pending.
  EXPECT_TRUE(DailyFile(game).hasPendingDaliyReward);
}

}  // namespace
