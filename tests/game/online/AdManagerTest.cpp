/*
 * Runs the ad manager against the built-in provider, moving time on frame by frame, so that each
 * answer arrives in a known frame. A test builds the manager with its three slots, lets it start
 * and load, asks for an advertisement, and closes the panel before or after the countdown. The
 * checks then follow the slot states, the log and the callbacks. The manager keeps one pending
 * reward callback for all rewarded slots, and many of the cases turn on which request owns it. The
 * last test checks the same wiring in the real main scene.
 */
#include "game/online/AdManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "TempDataDirectory.h"
#include "engine/ads/BuiltInAdsProvider.h"
#include "engine/core/Context.h"
#include "engine/platform/Settings.h"
#include "game/scenes/MainScene.h"

namespace {

using engine::LogLevel;
using engine::ads::AdKind;
using engine::ads::AdsMode;
using engine::ads::BuiltInAdsProvider;
using SlotState = engine::ads::AdSlotController::SlotState;

constexpr const char* kTestDevice = "00112233445566778899AABBCCDDEEFF";

// The ad manager on its object with the three slot controllers, as the main scene carries it,
// over the built-in provider (fill, 3 s countdown), in a context of its own: a new run.
struct AdManagerTest : ::testing::Test {
  engine::Context ctx;
  // The scene and the provider are made from `ctx` by these initialisers, so `ctx` must stay the
  // first member.
  engine::Scene* scene = &ctx.CreateEmptyScene("Main");
  BuiltInAdsProvider& ads = BuiltInAdsProvider::Install(ctx);
  AdManager* manager = nullptr;
  std::vector<int> first, second;  // what two screens' callbacks received

  void SetUp() override {
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
    // The test device is set before the first frame, in which the manager configures the service.
    ctx.Provide(std::make_unique<engine::Settings>()).Set("adTestDevice", kTestDevice);
    ads.countdownSeconds = 3;
    manager = Build(*scene);
  }

  // Static and given the scene, so that a test can build a second manager in a new scene of the
  // same run.
  static AdManager* Build(engine::Scene& s) {
    engine::SceneObject* object = s.CreateObject("AdManager");
    auto* m = object->AddComponent<AdManager>();
    m->rewardedInGameIcon = Slot<engine::ads::RewardedAdController>(object, "unit-0");
    m->rewardedInGameShuffle = Slot<engine::ads::RewardedAdController>(object, "unit-1");
    m->randomInterstitial = Slot<engine::ads::InterstitialAdController>(object, "unit-i");
    return m;
  }
  template <class T>
  static T* Slot(engine::SceneObject* parent, const char* unit) {
    auto* slot = parent->GetScene().CreateObject(unit, parent)->AddComponent<T>();
    // The unit name is set before any frame runs, so it is there when the slot first loads.
    slot->adUnitId = unit;
    return slot;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) ctx.Frame(1.0f / 60);
  }
  // Half a frame is added before truncation, so that a product just under a whole number does not
  // lose a frame: 3.1 s gives 186 frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Start, the initialisation's answer, the loads' answers.
  void StartAndLoad() { Frames(3); }
  void WatchToTheEnd() {
    // Runs 0.1 s, or six frames, past the countdown, so the reward is earned before the panel
    // closes. The extra frame afterwards delivers it.
    Seconds(ads.countdownSeconds + 0.1);
    ads.Close();
    Frames(1);
  }
  void Skip() {
    // One second is short of the three-second countdown, so closing here earns no reward.
    Seconds(1);
    ads.Close();
    Frames(1);
  }
  std::function<void(int)> Into(std::vector<int>& calls) {
    // The callback writes into the caller's vector by reference, so that vector must outlive any
    // reward still to come.
    return [&calls](int index) { calls.push_back(index); };
  }
  SlotState Slot0() const { return manager->rewardedInGameIcon->State(); }
  SlotState Slot1() const { return manager->rewardedInGameShuffle->State(); }
  int Logged(const std::string& text) {
    int n = 0;
    // Counts entries whose whole message equals the text, so a test can tell one occurrence from
    // two.
    for (const auto& e : ctx.GetLog().Captured()) n += e.message == text;
    return n;
  }
};

TEST_F(AdManagerTest, StartConfiguresInitialisesAndLoadsTheThreeSlots) {
  ads.adapters = {{"Alpha", engine::ads::AdapterState::Ready, ""}, {"Beta", engine::ads::AdapterState::NotReady, ""}};
  // Start-up takes three frames: the first configures the service and asks it to initialise, the
  // second brings the answer and begins the loads, and the third completes them.
  Frames(1);
  const auto& configuration = ads.Configuration();
  EXPECT_EQ(configuration.testDeviceIds, (std::vector<std::string>{"SIMULATOR", kTestDevice}));
  EXPECT_TRUE(configuration.deliverOnMainThread);
  EXPECT_TRUE(configuration.pauseWhileShown);
  EXPECT_FALSE(AdManager::_isInitialized()) << "initialised before the service answered";
  EXPECT_EQ(Slot0(), SlotState::Empty);

  Frames(1);
  EXPECT_EQ(Logged("Adapter Alpha is Ready"), 1);
  EXPECT_EQ(Logged("Adapter Beta is NotReady"), 1);
  EXPECT_TRUE(AdManager::_isInitialized());
  EXPECT_EQ(Slot0(), SlotState::Loading);
  EXPECT_EQ(Slot1(), SlotState::Loading);
  EXPECT_EQ(manager->randomInterstitial->State(), SlotState::Loading);
  Frames(1);
  EXPECT_TRUE(manager->rewardedInGameIcon->IsLoaded());
  EXPECT_TRUE(manager->rewardedInGameShuffle->IsLoaded());
  EXPECT_TRUE(manager->randomInterstitial->IsLoaded());
  // Until the first request the index is -1 and no callback is set.
  EXPECT_EQ(manager->_rewardedAdIndex, -1);
  EXPECT_FALSE(manager->OnClosedAd);
}

TEST_F(AdManagerTest, AnInitialisationThatFailsOrNeverEndsLoadsNothing) {
  for (AdsMode mode : {AdsMode::Fail, AdsMode::Never}) {
    SCOPED_TRACE(engine::ads::AdsModeName(mode));
    AdManager::_isInitialized() = false;
    ctx.GetLog().ClearCaptured();
    scene = &ctx.CreateEmptyScene("Main");
    manager = Build(*scene);
    ads.SetMode(mode);
    // Thirty frames is ten times what a successful start needs.
    Frames(30);
    EXPECT_FALSE(AdManager::_isInitialized());
    const bool failed = ctx.GetLog().Contains(LogLevel::Error, "Initialization of the ads service failed");
    // Only the refusal is logged as an error. A service that stays silent leaves no such message,
    // and the flag remains false in both modes.
    EXPECT_EQ(failed, mode == AdsMode::Fail);
    EXPECT_EQ(Slot0(), SlotState::Empty);
    EXPECT_EQ(Slot1(), SlotState::Empty);
    EXPECT_EQ(manager->randomInterstitial->State(), SlotState::Empty);
    // The provider would fill requests again from here on, so what keeps the panel closed is the
    // empty slots.
    ads.SetMode(AdsMode::Fill);
    manager->WatchRewardedAds(0, Into(first));
    manager->ShowInterstitialAd();
    EXPECT_FALSE(ads.Panel().shown);
    EXPECT_TRUE(first.empty());
  }
}

TEST_F(AdManagerTest, ARebuiltSceneInTheSameRunLoadsItsSlotsWithoutInitialisingAgain) {
  StartAndLoad();
  ASSERT_TRUE(AdManager::_isInitialized());
  scene = &ctx.CreateEmptyScene("Main");
  manager = Build(*scene);
  Frames(10);
  // The count covers both managers, since the log is not cleared between them.
  EXPECT_EQ(Logged("Initializing the ads service"), 1);
  EXPECT_TRUE(manager->rewardedInGameIcon->IsLoaded());
  EXPECT_TRUE(manager->rewardedInGameShuffle->IsLoaded());
  EXPECT_TRUE(manager->randomInterstitial->IsLoaded());
}

TEST_F(AdManagerTest, EachRunInitialisesItsOwnService) {
  StartAndLoad();
  ASSERT_TRUE(AdManager::_isInitialized());
  // The call below takes no context, yet it must answer for the new one: the flag belongs to a run
  // and not to the whole process.
  engine::Context other;  // a second application context: another run
  EXPECT_FALSE(AdManager::_isInitialized());
}

TEST_F(AdManagerTest, AWatchedAdvertisementRewardsItsSlotIndexAndReloadsThatSlot) {
  struct Case {
    int index;
    const char* unit;
  };
  StartAndLoad();
  // The return to slot 0 proves that the slot was loaded again after its first showing.
  for (Case c : {Case{0, "unit-0"}, Case{1, "unit-1"}, Case{0, "unit-0"}}) {
    SCOPED_TRACE(c.index);
    first.clear();
    manager->WatchRewardedAds(c.index, Into(first));
    // Compared with zero and not one, because slot 0 is shown twice and the log keeps both
    // messages.
    EXPECT_GT(Logged("show index " + std::to_string(c.index)), 0);
    EXPECT_EQ(manager->_rewardedAdIndex, c.index);
    ASSERT_TRUE(ads.Panel().shown);
    EXPECT_EQ(ads.Panel().adUnit, c.unit);
    // Showing uses up the loaded advertisement at once and leaves the other slot as it was.
    EXPECT_EQ(c.index == 0 ? Slot0() : Slot1(), SlotState::Empty);
    EXPECT_EQ(c.index == 0 ? Slot1() : Slot0(), SlotState::Loaded);
    // After two of the three seconds the countdown is still running, so nothing may have been
    // rewarded yet.
    Seconds(2);
    EXPECT_TRUE(first.empty());
    WatchToTheEnd();
    EXPECT_EQ(first, std::vector<int>{c.index});
    EXPECT_GT(Logged("close index " + std::to_string(c.index)), 0);
    // The new load is requested with the reward and answered one frame later.
    Frames(1);
    EXPECT_EQ(Slot0(), SlotState::Loaded);
    EXPECT_EQ(Slot1(), SlotState::Loaded);
    EXPECT_TRUE(manager->OnClosedAd) << "the callback stays set after the reward";
  }
}

TEST_F(AdManagerTest, SlotTwoShowsNothingButItsCallbackTakesTheNextReward) {
  StartAndLoad();
  // Build gives the manager rewarded controllers for 0 and 1 only. Index 2 therefore shows
  // nothing, but its callback is still stored.
  manager->WatchRewardedAds(2, Into(first));
  EXPECT_EQ(manager->_rewardedAdIndex, 2);
  EXPECT_EQ(Logged("show index 2"), 1);
  Frames(5);
  EXPECT_FALSE(ads.Panel().shown);
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(Slot0() == SlotState::Loaded && Slot1() == SlotState::Loaded);

  manager->WatchRewardedAds(0, nullptr);  // no callback: the pending one stays
  WatchToTheEnd();
  // The callback receives the index of the slot that was rewarded, 0, and not the 2 it was
  // registered with.
  EXPECT_EQ(first, std::vector<int>{0});
}

TEST_F(AdManagerTest, OfTwoRequestsInARowOnlyTheSecondCallbackHearsTheReward) {
  // The first request is never rewarded: skipped, or its slot has nothing loaded.
  for (bool skipped : {true, false}) {
    SCOPED_TRACE(skipped ? "skipped" : "nothing loaded");
    // Clearing the flag makes the new manager go through the full start again, which is what the
    // three frames of StartAndLoad count on.
    AdManager::_isInitialized() = false;
    scene = &ctx.CreateEmptyScene("Main");
    manager = Build(*scene);
    StartAndLoad();
    first.clear();
    second.clear();
    // A new load puts the slot back to waiting. No frame runs before the request below, so it
    // finds nothing to show.
    if (!skipped) manager->rewardedInGameIcon->LoadAd();  // answered next frame: not ready yet
    manager->WatchRewardedAds(0, Into(first));
    EXPECT_EQ(ads.Panel().shown, skipped);
    if (skipped) Skip();
    manager->WatchRewardedAds(1, Into(second));
    ASSERT_TRUE(ads.Panel().shown);
    WatchToTheEnd();
    // Five more seconds give a late call to the first callback time to turn up.
    Seconds(5);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<int>{1});
  }
}

TEST_F(AdManagerTest, AnAdvertisementClosedWithoutRewardLeavesItsSlotUnloaded) {
  StartAndLoad();
  manager->WatchRewardedAds(0, Into(first));
  Skip();
  Seconds(3);
  EXPECT_TRUE(first.empty());
  // A rewarded slot is loaded again after its reward, so a skipped one stays empty.
  EXPECT_EQ(Slot0(), SlotState::Empty);
  EXPECT_EQ(Slot1(), SlotState::Loaded);

  ctx.GetLog().ClearCaptured();
  manager->WatchRewardedAds(0, Into(second));
  EXPECT_FALSE(ads.Panel().shown);
  EXPECT_TRUE(ctx.GetLog().Contains(LogLevel::Error, "rewarded ad of unit-0 is not ready"));
  Seconds(5);
  // A slot that is not ready differs from a refusal to show: the error is logged, but the callback
  // is not even called with -1.
  EXPECT_TRUE(second.empty()) << "waits for a reward that does not come";
  EXPECT_EQ(Slot0(), SlotState::Empty);
}

TEST_F(AdManagerTest, AFailureToShowCallsBackAtOnceWithMinusOneAndKeepsThePendingCallback) {
  StartAndLoad();
  // Index 2 stores a callback without opening the panel, which leaves it pending for the rest of
  // the test.
  manager->WatchRewardedAds(2, Into(first));  // the pending callback

  ads.SetMode(AdsMode::Fail);  // the service refuses to show
  manager->WatchRewardedAds(0, Into(second));
  EXPECT_EQ(second, std::vector<int>{-1}) << "called at once, not in a later frame";
  // The index is recorded even though the showing failed.
  EXPECT_EQ(manager->_rewardedAdIndex, 0);
  EXPECT_TRUE(ctx.GetLog().Contains(LogLevel::Error, "Showing the rewarded ad of slot 0 failed"));

  manager->rewardedInGameShuffle = nullptr;  // a slot without its controller
  ads.SetMode(AdsMode::Fill);
  manager->WatchRewardedAds(1, Into(second));
  // A missing controller is reported like a refusal, so a second -1 joins the first.
  EXPECT_EQ(second, (std::vector<int>{-1, -1}));
  manager->WatchRewardedAds(1, nullptr);  // without a callback nothing is called

  // With no callback of its own, this request leaves the one stored at the top in place, and that
  // one receives the 0.
  manager->WatchRewardedAds(0, nullptr);
  ASSERT_TRUE(ads.Panel().shown) << "the refused advertisement stayed loaded";
  WatchToTheEnd();
  EXPECT_EQ(first, std::vector<int>{0});
  EXPECT_EQ(second, (std::vector<int>{-1, -1}));
}

TEST_F(AdManagerTest, TheInterstitialIsLoadedAgainOnceClosed) {
  // No frame has run yet, so the slot is still empty and the call must do nothing.
  manager->ShowInterstitialAd();  // not loaded yet: nothing
  EXPECT_FALSE(ads.Panel().shown);
  StartAndLoad();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    manager->ShowInterstitialAd();
    ASSERT_TRUE(ads.Panel().shown);
    EXPECT_EQ(ads.Panel().kind, AdKind::Interstitial);
    EXPECT_EQ(ads.Panel().adUnit, "unit-i");
    // The first round closes after one second of three and the second after four. Unlike a
    // rewarded slot, the interstitial loads again either way.
    Seconds(round == 0 ? 1 : 4);  // skipped early or watched: either way closed
    ads.Close();
    Frames(1);
    // The closing frame begins the new load and the next one completes it.
    EXPECT_EQ(manager->randomInterstitial->State(), SlotState::Loading);
    Frames(1);
    EXPECT_TRUE(manager->randomInterstitial->IsLoaded());
  }
  EXPECT_EQ(manager->_rewardedAdIndex, -1) << "the interstitial is no rewarded slot";
  manager->randomInterstitial = nullptr;
  manager->ShowInterstitialAd();
  EXPECT_TRUE(ctx.GetLog().Contains(LogLevel::Error, "the interstitial has no controller"));
}

TEST_F(AdManagerTest, AManagerGoneWithItsSceneHearsNoReward) {
  StartAndLoad();
  manager->WatchRewardedAds(1, Into(first));
  ASSERT_TRUE(ads.Panel().shown);
  // The manager goes while its advertisement is still on the panel. The four seconds below pass
  // the countdown, so a reward falls due with nobody left to hear it.
  scene->Destroy(&manager->GetObject());
  Seconds(4);
  ads.Close();
  Frames(2);
  EXPECT_TRUE(first.empty());
}

TEST(MainSceneAds, TheMainSceneCarriesTheAdManagerWithTheSettingsAdUnits) {
  engine::Context ctx;
  ctx.GetLog().SetQuiet(true);
  testing_data::TempDataDirectory data{ctx};
  auto& settings = ctx.Provide(std::make_unique<engine::Settings>());
  // The connection check is pointed at this machine, so it needs no outside network.
  settings.Set("internetCheckUrl", "http://127.0.0.1:9/");
  settings.Set("adUnitRewarded0", "main-rewarded-0");
  settings.Set("adUnitRewarded1", "main-rewarded-1");
  settings.Set("adUnitInterstitial", "main-interstitial");
  ctx.RegisterScene(kMainSceneIndex, "Main", BuildMainScene);
  ctx.LoadScene(kMainSceneIndex);
  // The same three frames as StartAndLoad: start, initialisation, loads.
  for (int i = 0; i < 3; ++i) ctx.Frame(1.0f / 60);

  AdManager* manager = AdManager::instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetObject().Name(), "AdManager");
  EXPECT_TRUE(AdManager::_isInitialized());
  struct Slot {
    // The base class pointer lets rewarded and interstitial controllers share one table.
    engine::ads::AdSlotController* controller;
    const char* object;
    const char* unit;
  };
  for (Slot s : {Slot{manager->rewardedInGameIcon.Get(), "rewardedInGameIcon", "main-rewarded-0"},
                 Slot{manager->rewardedInGameShuffle.Get(), "rewardedInGameShuffle", "main-rewarded-1"},
                 Slot{manager->randomInterstitial.Get(), "randomInterstitial", "main-interstitial"}}) {
    SCOPED_TRACE(s.object);
    ASSERT_NE(s.controller, nullptr);
    EXPECT_EQ(s.controller->GetObject().Name(), s.object);
    EXPECT_EQ(s.controller->adUnitId, s.unit);
    EXPECT_TRUE(s.controller->IsLoaded());
  }
}

}  // namespace
