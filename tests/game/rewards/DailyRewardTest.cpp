// The streak's day logic on a hand-set clock, with its data file in a directory of its own.
#include "game/rewards/DailyReward.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "TempDataDirectory.h"
#include "engine/core/Context.h"
#include "engine/platform/Clock.h"

namespace {
constexpr int kDay = DailyReward::TOTAL_SECONDS_OF_DAY;
constexpr int kHour = 3600;
const std::string kFile = "DailyRewardTime";
const engine::DateTime kStart = engine::DateTime::FromCivil(2026, 12, 25, 8, 0, 0, engine::DateTimeKind::Local);

// Holds one streak at a time with the clock and file it reads. The order of the members matters:
// data is built from ctx, and daily goes before clock when the fixture is torn down, because its
// time function reads clock.
class Daily : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
  }

  // A start of the game: the streak read from its file (or made) at the clock's time.
  DailyReward& Start() {
    // The time function reads the fixture's clock at each call, so a later Set reaches a streak
    // that already exists. The callback is added after the constructor, so offers records what
    // updates announce, and it keeps growing across restarts unless a test clears it.
    daily = std::make_unique<DailyReward>(kFile, 4, [this] { return clock.Now(); });
    daily->AddCallBack(this, &Daily::Offered);
    return *daily;
  }
  void Offered(int day) { offers.push_back(day); }

  // Moves the clock to `seconds` after kStart and runs one update.
  void At(std::int64_t seconds) {
    // The offset counts from kStart and not from the last call, so a smaller number than before
    // moves the clock back.
    clock.Set(kStart.AddSeconds(double(seconds)));
    daily->UpdateDailyReward();
  }
  SaveDaily File() const { return data.Read<SaveDaily>(kFile).value(); }

  engine::Context ctx;
  testing_data::TempDataDirectory data{ctx};
  engine::ManualClock clock{kStart};
  std::unique_ptr<DailyReward> daily;
  std::vector<int> offers;
};

TEST_F(Daily, AFirstStartOffersRewardZeroAtOnceAndTheCountdownThenStartsAtADay) {
  DailyReward& d = Start();
  EXPECT_TRUE(d.forceReward);
  ASSERT_TRUE(data.Exists(kFile)) << "the first start writes its record";
  EXPECT_FALSE(File().hasPendingDaliyReward);
  At(0);
  EXPECT_EQ(offers, std::vector<int>{0});
  EXPECT_TRUE(d.hasPendingDailyReward());
  // The index already names the next reward while reward 0 is still waiting to be claimed.
  EXPECT_EQ(d.indexDays(), 1);
  SaveDaily file = File();
  EXPECT_TRUE(file.hasPendingDaliyReward);
  EXPECT_EQ(file.days, 1);
  EXPECT_EQ(file.claimedDays, 0);
  EXPECT_EQ(file.time, kStart);
  At(0);
  EXPECT_EQ(d.remainingTime(), "24 : 00 : 00");
  At(1);
  EXPECT_EQ(d.remainingTime(), "23 : 59 : 59");
  EXPECT_EQ(offers.size(), 1u);
}

TEST_F(Daily, TheCountdownShowsHoursUnpaddedAndMinutesAndSecondsInTwoDigits) {
  // 3725 is 1 hour, 2 minutes and 5 seconds. Hours do not wrap at 24, so 172800 seconds read as 48
  // hours.
  struct Case {
    std::int64_t seconds;
    const char* text;
  } cases[] = {{3725, "1 : 02 : 05"}, {86399, "23 : 59 : 59"}, {86400, "24 : 00 : 00"}, {59, "0 : 00 : 59"},
               {172800, "48 : 00 : 00"}};
  for (const Case& c : cases) EXPECT_EQ(DailyReward::CountdownText(c.seconds), c.text) << c.seconds;
}

TEST_F(Daily, EveryCountdownStepReportsTheDayAndTheText) {
  DailyReward& d = Start();
  At(0);
  std::vector<std::pair<int, std::string>> steps;
  // Listening begins after the first offer, so the single update below gives exactly one step.
  engine::Connection listening =
      d.OnUpdateTime.AddListener([&](int day, const std::string& text) { steps.emplace_back(day, text); });
  At(kDay - 3725);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].first, 1);
  EXPECT_EQ(steps[0].second, "1 : 02 : 05");
  EXPECT_EQ(d.remainingSeconds(), 3725);
}

TEST_F(Daily, AClaimedRewardLetsTheNextOneComeAtTheMarkAndALateMarkDoesNotShiftTheOneAfter) {
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart);
    offers.clear();
    // The second pass must begin as a first start too, so the record left by the first pass goes
    // before the streak is made.
    std::filesystem::remove(data.File(kFile));
    Start();
    At(0);
    daily->ClaimDailyReward(0);
    EXPECT_EQ(File().claimedDays, 1);
    EXPECT_FALSE(File().hasPendingDaliyReward);
    At(kDay - 1);
    EXPECT_EQ(offers, std::vector<int>{0}) << "nothing before the mark";
    if (restart) {
      // The clock moves before the new streak is made, with no update in between, so the late mark
      // has to be worked out from the file alone.
      clock.Set(kStart.AddSeconds(30.0 * kHour));
      Start();
    }
    At(30 * kHour);
    EXPECT_EQ(offers, (std::vector<int>{0, 1}));
    // The reward due at hour 24 comes at hour 30, so the adjustment is 86400 - 108000 = -21600
    // seconds. The next wait is a day less those six hours, 64800 seconds, which ends at hour 48
    // and not at hour 54.
    EXPECT_EQ(daily->adjustedTime(), kDay - 30 * kHour);
    At(30 * kHour);
    EXPECT_EQ(daily->remainingSeconds(), 18 * kHour) << "the next mark at hour 48";
    daily->ClaimDailyReward(1);
    At(48 * kHour - 1);
    EXPECT_EQ(offers.size(), 2u);
    At(48 * kHour);
    EXPECT_EQ(offers, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(daily->adjustedTime(), 0) << "a mark met on time waits a whole day again";
    daily->ClaimDailyReward(2);
    At(72 * kHour - 1);
    EXPECT_EQ(offers.size(), 3u);
    At(72 * kHour);
    EXPECT_EQ(offers.back(), 3) << "the marks stay on the day's grid";
  }
}

TEST_F(Daily, AnUnclaimedRewardIsLostAtTheNextMarkAndTheStreakStartsAgainADayLater) {
  DailyReward& d = Start();
  At(0);
  d.ClaimDailyReward(0);
  At(kDay);
  d.ClaimDailyReward(1);
  At(2 * kDay);
  EXPECT_EQ(offers, (std::vector<int>{0, 1, 2}));
  // This mark gives no reward of its own: -1 announces the loss, and the record's time moves here.
  // Reward 0 then needs a whole day more, unlike on a first start, where it comes at once.
  At(3 * kDay);  // reward 2 was never claimed
  EXPECT_EQ(offers.back(), -1);
  EXPECT_FALSE(d.hasPendingDailyReward());
  EXPECT_EQ(d.indexDays(), 0);
  SaveDaily file = File();
  EXPECT_EQ(file.claimedDays, 0);
  EXPECT_EQ(file.days, 0);
  EXPECT_FALSE(file.hasPendingDaliyReward);
  EXPECT_EQ(file.time, kStart.AddSeconds(3.0 * kDay));
  At(4 * kDay - 1);
  EXPECT_EQ(offers.back(), -1);
  At(4 * kDay);
  EXPECT_EQ(offers.back(), 0);
}

TEST_F(Daily, AfterTheFifthRewardTheStreakWrapsThroughADayWithoutReward) {
  DailyReward& d = Start();
  for (int day = 0; day <= 4; ++day) {
    At(std::int64_t(day) * kDay);
    ASSERT_EQ(offers.back(), day);
    d.ClaimDailyReward(day);
  }
  // The index is back at 0 while the claimed count still stands at 5; the mark at day 5 turns this
  // into -1, and only the one at day 6 offers reward 0.
  EXPECT_EQ(d.indexDays(), 0);
  EXPECT_EQ(File().claimedDays, 5);
  At(5LL * kDay);
  EXPECT_EQ(offers.back(), -1) << "the day after the fifth reward has none";
  At(6LL * kDay);
  EXPECT_EQ(offers.back(), 0);
}

TEST_F(Daily, AReturnMoreThanTwoDaysAfterAClaimedMarkOffersTheRewardAndWithdrawsItAtOnce) {
  Start();
  At(0);
  daily->ClaimDailyReward(0);
  // Fifty hours are 180000 seconds, so the adjustment becomes 86400 - 180000 = -93600 and the next
  // wait -7200: the mark at hour 48 is already two hours gone. The first update offers reward 1,
  // and the second finds it unclaimed past its mark and withdraws it.
  clock.Set(kStart.AddSeconds(50.0 * kHour));
  Start();
  daily->UpdateDailyReward();
  EXPECT_EQ(offers, (std::vector<int>{0, 1}));
  daily->UpdateDailyReward();
  EXPECT_EQ(offers, (std::vector<int>{0, 1, -1}));
  EXPECT_FALSE(daily->hasPendingDailyReward());
  EXPECT_EQ(File().days, 0);
}

TEST_F(Daily, AClockMovedBackCountsAsNoTimeElapsed) {
  DailyReward& d = Start();
  At(0);
  d.ClaimDailyReward(0);
  At(5 * kHour);
  EXPECT_EQ(d.remainingSeconds(), 19 * kHour);
  // The clock now stands 19 hours before kStart. The record's time follows it back and a full day
  // is counted from there, so the next mark falls at hour 5. Measured from the old time, the wait
  // would have grown to 43 hours.
  At(5 * kHour - kDay);  // back by a day
  EXPECT_EQ(d.remainingTime(), "24 : 00 : 00") << "the countdown never grows past a day";
  EXPECT_EQ(d.lastTime(), kStart.AddSeconds(5.0 * kHour - kDay));
  EXPECT_EQ(offers, std::vector<int>{0}) << "no reset, no reward";
  At(5 * kHour - 1);
  EXPECT_EQ(d.remainingSeconds(), 1);
  At(5 * kHour);
  EXPECT_EQ(offers, (std::vector<int>{0, 1}));
}

// Records a damaged file or a wrong clock can leave: none overflows, and a streak that cannot
// be read starts again as on a first start.
TEST_F(Daily, RecordsFromFarAwayTimesOrOutOfTheStreakNeverOverflow) {
  // From year 1 to 2026 is some 64 billion seconds, about thirty times what 32 bits hold. A mark
  // long past gives the reward and then its loss, or only the loss if one was pending. A time in
  // the future counts as no time elapsed and offers nothing, and values outside the streak's range
  // start it again with reward 0.
  struct Case {
    const char* what;
    SaveDaily record;
    std::vector<int> offersAfterTwoUpdates;
  } cases[] = {
      {"a default record from year 1, its day claimed", SaveDaily{engine::DateTime{}, 1, 1, false, 0}, {1, -1}},
      {"year 1 with a reward pending", SaveDaily{engine::DateTime{}, 2, 1, true, 0}, {-1}},
      {"the year 9999", SaveDaily{engine::DateTime::FromCivil(9999, 12, 31), 1, 1, false, 0}, {}},
      {"an adjustment far below a day", SaveDaily{kStart, 1, 1, false, std::numeric_limits<std::int32_t>::min()}, {1, -1}},
      {"an adjustment longer than a day", SaveDaily{kStart, 1, 1, false, 90000}, {0}},
      {"a day beyond the streak", SaveDaily{kStart, 9, 1, false, 0}, {0}},
      {"a negative claimed count", SaveDaily{kStart, 1, -3, false, 0}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    offers.clear();
    // The record must be on disk before Start, since the constructor is what reads it.
    data.Write(kFile, c.record);
    clock.Set(kStart);
    DailyReward& d = Start();
    d.UpdateDailyReward();
    d.UpdateDailyReward();
    EXPECT_EQ(offers, c.offersAfterTwoUpdates);
    EXPECT_GE(d.remainingSeconds(), 0);
    EXPECT_LE(d.remainingSeconds(), 2 * kDay);
  }
}

TEST_F(Daily, AFileThatCannotBeReadStartsTheStreakAsOnAFirstStart) {
  data.WriteBytes(kFile, "not a record at all");
  DailyReward& d = Start();
  EXPECT_TRUE(d.forceReward);
  d.UpdateDailyReward();
  EXPECT_EQ(offers, std::vector<int>{0});
  EXPECT_TRUE(File().hasPendingDaliyReward) << "a sound file replaces the damaged one";
}

TEST_F(Daily, ARestartReadsTheStreakBackFromItsFile) {
  Start();
  At(0);
  daily->ClaimDailyReward(0);
  At(kDay);
  // Only the clock moves here; without an update the file still holds the mark at one day as its
  // time. The new streak therefore counts 600 seconds as elapsed and has 85800 left.
  clock.Set(kStart.AddSeconds(kDay + 600.0));
  DailyReward& again = Start();
  EXPECT_FALSE(again.forceReward);
  EXPECT_EQ(again.indexDays(), 2);
  EXPECT_TRUE(again.hasPendingDailyReward());
  EXPECT_EQ(again.saveDailyData().claimedDays, 1);
  EXPECT_EQ(again.lastTime(), kStart.AddSeconds(kDay));
  again.UpdateDailyReward();
  EXPECT_EQ(again.remainingSeconds(), kDay - 600);
}

}  // namespace
