/*
 * Drives a rewarded and an interstitial slot through loading, showing and closing against the
 * simulated ads provider, and checks their state, their callbacks and what they log. The fixture
 * builds both slots in one scene under the same provider, so a mode set on it affects both. A load
 * is requested first, a frame then delivers its answer, and only after that can a show put up the
 * panel. Two counters collect what the reward and close callbacks report.
 */
#include <gtest/gtest.h>

#include "AdsScene.h"
#include "engine/ads/InterstitialAdController.h"
#include "engine/ads/RewardedAdController.h"

namespace engine::ads {
namespace {

using testing::AdsScene;
using SlotState = AdSlotController::SlotState;

// The bases are constructed before the fields, so the scene already exists when the initialisers
// below create the slots in it.
struct SlotTest : ::testing::Test, AdsScene {
  RewardedAdController* rewarded = Slot<RewardedAdController>("rewarded", "unit-r");
  InterstitialAdController* interstitial = Slot<InterstitialAdController>("interstitial", "unit-i");
  int rewards = 0;
  int closes = 0;

  template <class T>
  T* Slot(const char* name, const char* unit) {
    auto* slot = scene.CreateObject(name)->AddComponent<T>();
    slot->adUnitId = unit;
    return slot;
  }
  std::function<void()> CountReward() {
    return [this] { ++rewards; };
  }
  std::function<void()> CountClose() {
    return [this] { ++closes; };
  }
  // Steps 0.1 s past the countdown, 186 frames for 3 s, so that rounding cannot leave it
  // unfinished; the last frame lets the callbacks of the close arrive.
  void WatchToTheEnd() {
    Seconds(ads.countdownSeconds + 0.1);
    ads.Close();
    Frame();
  }
};

TEST_F(SlotTest, ARewardedSlotLoadsShowsOnceAndNeedsANewLoad) {
  EXPECT_EQ(rewarded->State(), SlotState::Empty);
  rewarded->LoadAd();
  EXPECT_EQ(rewarded->State(), SlotState::Loading);
  Frame();
  ASSERT_TRUE(rewarded->IsLoaded());

  EXPECT_EQ(rewarded->ShowAd(CountReward()), "");
  EXPECT_EQ(rewarded->State(), SlotState::Empty);
  EXPECT_EQ(ads.Panel().adUnit, "unit-r");
  WatchToTheEnd();
  EXPECT_EQ(rewards, 1);

  // The first show used the advertisement up, so this one finds the slot empty: it logs an error
  // but returns no refusal, and the reward count stays at 1.
  EXPECT_EQ(rewarded->ShowAd(CountReward()), "") << "nothing loaded is no failure of the service";
  EXPECT_TRUE(ctx.GetLog().Contains(LogLevel::Error, "rewarded ad of unit-r is not ready"));
  EXPECT_FALSE(ads.Panel().shown);
  WatchToTheEnd();
  EXPECT_EQ(rewards, 1);

  rewarded->LoadAd();
  Frame();
  EXPECT_EQ(rewarded->ShowAd(CountReward()), "");
  EXPECT_TRUE(ads.Panel().shown);
}

TEST_F(SlotTest, AFailedLoadLeavesTheSlotEmptyAndSaysWhy) {
  ads.SetMode(AdsMode::Fail);
  interstitial->LoadAd(CountClose());
  Frame();
  EXPECT_EQ(interstitial->State(), SlotState::Empty);
  EXPECT_TRUE(ctx.GetLog().Contains(LogLevel::Error, "interstitial ad of unit-i failed to load"));
  interstitial->ShowAd();
  EXPECT_FALSE(ads.Panel().shown);
}

TEST_F(SlotTest, ARefusalOfTheServiceKeepsTheAdvertisementLoaded) {
  rewarded->LoadAd();
  interstitial->LoadAd(CountClose());
  Frame();
  // The mode changes only after both loads were filled, so it is the show that fails. The rewarded
  // slot returns the reason, the interstitial one logs it, and both keep their advertisement.
  ads.SetMode(AdsMode::Fail);
  EXPECT_FALSE(rewarded->ShowAd(CountReward()).empty());
  interstitial->ShowAd();
  EXPECT_TRUE(ctx.GetLog().Contains(LogLevel::Error, "interstitial ad of unit-i was not shown"));
  EXPECT_TRUE(rewarded->IsLoaded());
  EXPECT_TRUE(interstitial->IsLoaded());
  ads.SetMode(AdsMode::Fill);
  EXPECT_EQ(rewarded->ShowAd(CountReward()), "");
  WatchToTheEnd();
  EXPECT_EQ(rewards, 1);
}

TEST_F(SlotTest, TheCloseCallbackOfALoadRunsWhenItsAdvertisementCloses) {
  struct Case {
    bool rewardedKind, skip;
    int rewards;
  };
  for (Case c : {Case{true, false, 1}, Case{true, true, 0}, Case{false, false, 0}, Case{false, true, 0}}) {
    SCOPED_TRACE(std::string(c.rewardedKind ? "rewarded" : "interstitial") + (c.skip ? ", skipped" : ", watched"));
    rewards = closes = 0;
    // In the second case of each kind this load replaces the one requested while the previous
    // panel was up, so the close counted below belongs to this load.
    if (c.rewardedKind) rewarded->LoadAd(CountClose());
    else interstitial->LoadAd(CountClose());
    Frame();
    if (c.rewardedKind) ASSERT_EQ(rewarded->ShowAd(CountReward()), "");
    else interstitial->ShowAd();
    ASSERT_TRUE(ads.Panel().shown);
    // Loading the next one while this one is up leaves this one's close callback alone.
    if (c.rewardedKind) rewarded->LoadAd();
    else interstitial->LoadAd(nullptr);
    // One second is less than the 3 s countdown, so closing then counts as a skip and pays
    // nothing; 3.1 s lets it run out first.
    Seconds(c.skip ? 1 : ads.countdownSeconds + 0.1);
    EXPECT_EQ(closes, 0);
    ads.Close();
    Frame();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, c.rewards);
  }
}

TEST_F(SlotTest, ALoadDropsTheOneBeforeIt) {
  rewarded->LoadAd();  // answered next frame, unless dropped
  ads.SetMode(AdsMode::Never);
  rewarded->LoadAd();  // never answered
  // Had the first load's answer been accepted, the slot would have turned loaded within these
  // frames.
  Frames(3);
  EXPECT_EQ(rewarded->State(), SlotState::Loading) << "the first load's answer was taken for the second";
  EXPECT_EQ(rewarded->ShowAd(CountReward()), "");
  EXPECT_FALSE(ads.Panel().shown);
}

TEST_F(SlotTest, ASlotDestroyedMidwayHearsNothing) {
  rewarded->LoadAd();
  scene.Destroy(&rewarded->GetObject());
  Frames(2);  // the answer for the destroyed slot is dropped

  interstitial->LoadAd(CountClose());
  Frame();
  interstitial->ShowAd();
  ASSERT_TRUE(ads.Panel().shown);
  // The close callback was handed over with the load, yet it must not run once the slot it was
  // given to is gone.
  scene.Destroy(&interstitial->GetObject());
  Frame();
  ads.Close();
  Frames(2);
  EXPECT_EQ(closes, 0);
}

}  // namespace
}  // namespace engine::ads
