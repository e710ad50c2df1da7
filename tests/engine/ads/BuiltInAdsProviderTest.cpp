/*
 * Checks the simulated ads provider from request to close: how each mode answers, when answers
 * arrive, how the panel counts down, and who hears of rewards and closes. Requests are queued and
 * answered in a later frame, so the tests step frames between asking and checking. A filled load
 * gives an id that one accepted show uses up, after which the panel's countdown decides whether a
 * close comes with a reward. The fixture's record gathers the callbacks, while panel labels and
 * buttons are looked up by name in the persistent scene.
 */
#include "engine/ads/BuiltInAdsProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "AdsScene.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

namespace engine::ads {
namespace {

using testing::AdsScene;

// What the provider reported: load answers and advertisement events.
struct Record {
  int loads = 0, rewards = 0, closes = 0;
  // Unset until a load is answered, then empty for a filled load or the reason for a failed one,
  // so silence and success stay distinct.
  std::optional<std::string> loadError;
};

struct ProviderTest : ::testing::Test, AdsScene {
  Record record;

  // One frame is enough for the answer, which comes in the frame after the request. The id is
  // returned whether or not the load was filled.
  AdId LoadNow(AdKind kind = AdKind::Rewarded, const std::string& unit = "unit-r") {
    AdId id = ads.Load(kind, unit, [this](const std::string& error) {
      ++record.loads;
      record.loadError = error;
    });
    Frame();
    return id;
  }
  // The reward callback comes first and the close callback second; both write to the fixture's
  // record, so repeated shows add to the same counts.
  AdEvents Events() {
    return {[this] { ++record.rewards; }, [this] { ++record.closes; }};
  }
  // Gives null when the object or its text is missing, so the tests read a label only while the
  // panel is up.
  ui::Text* Label(const std::string& name) {
    SceneObject* o = ctx.PersistentScene().FindObject(name);
    return o ? o->GetComponent<ui::Text>() : nullptr;
  }
  // False for an object that does not exist as well as for one that is hidden.
  bool Active(const std::string& name) {
    SceneObject* o = ctx.PersistentScene().FindObject(name);
    return o && o->ActiveInHierarchy();
  }
};

TEST_F(ProviderTest, EachModeAnswersInitialisationAndLoadsItsOwnWay) {
  struct Case {
    AdsMode mode;
    bool initAnswered, initStatus, loadAnswered, loadFills;
  };
  for (Case c : {Case{AdsMode::Fill, true, true, true, true}, Case{AdsMode::Fail, true, false, true, false},
                 Case{AdsMode::Never, false, false, false, false}}) {
    SCOPED_TRACE(AdsModeName(c.mode));
    // Each case gets a scene and provider of its own, so no request or mode carries over from the
    // case before.
    AdsScene s;
    s.ads.SetMode(c.mode);
    s.ads.adapters = {{"Alpha", AdapterState::Ready, ""}, {"Beta", AdapterState::NotReady, "asleep"}};
    int inits = 0;
    std::optional<std::vector<AdapterStatus>> reported;
    s.ads.Initialize([&](const InitializationStatus* status) {
      ++inits;
      // In the failing mode the callback does run but with a null status, which leaves the report
      // unset although the initialisation was answered.
      if (status) reported = status->adapters;
    });
    int loads = 0;
    std::string error;
    s.ads.Load(AdKind::Rewarded, "unit", [&](const std::string& e) {
      ++loads;
      error = e;
    });
    EXPECT_EQ(inits + loads, 0) << "answered in the frame of the request";
    // Two seconds of frames, far more than the single one an answer takes, so that silence in the
    // never-answering mode is not mere delay.
    s.Frames(120);
    EXPECT_EQ(inits, c.initAnswered ? 1 : 0);
    EXPECT_EQ(reported.has_value(), c.initStatus);
    if (reported) {
      ASSERT_EQ(reported->size(), 2u);
      EXPECT_EQ((*reported)[1].name, "Beta");
      EXPECT_EQ((*reported)[1].state, AdapterState::NotReady);
    }
    EXPECT_EQ(loads, c.loadAnswered ? 1 : 0);
    // Without an answer the error keeps its initial empty value, so an empty error proves a fill
    // only where the load was answered.
    EXPECT_EQ(error.empty(), c.loadFills || !c.loadAnswered) << error;
  }
}

TEST_F(ProviderTest, ARequestWithoutAnAdUnitFailsEvenWhenFilling) {
  LoadNow(AdKind::Interstitial, "");
  // Stops the test before the error is dereferenced if no answer came at all.
  ASSERT_TRUE(record.loadError);
  EXPECT_NE(record.loadError->find("no ad unit"), std::string::npos);
}

TEST_F(ProviderTest, EveryAnswerComesInAFrameAfterItsRequest) {
  // Requests from a callback, and from earlier in a frame than the provider's delivery.
  std::vector<int> asked, answered;
  auto load = [&](const std::string& unit, std::function<void()> then) {
    asked.push_back(ctx.GetTime().FrameCount());
    // The follow-up is captured by copy because the answer arrives after this call has returned
    // and its parameter is gone.
    ads.Load(AdKind::Rewarded, unit, [&, then](const std::string&) {
      answered.push_back(ctx.GetTime().FrameCount());
      if (then) then();
    });
  };
  load("a", [&] { load("b", nullptr); });
  // This request is made at the start of the frame, before the provider delivers. If delivery took
  // everything waiting, it would be answered in the same frame.
  HookId early = ctx.AddHook(FramePhase::Input, [&] { load("c", nullptr); });
  Frame();
  // The hook would otherwise ask again in each of the frames below and there would be more than
  // three answers.
  ctx.RemoveHook(early);
  Frames(3);
  ASSERT_EQ(answered.size(), 3u);
  // The answers to b and c fall in one frame, so their order is left open and the sorted frames
  // are compared. With the first request in frame n, the asked frames are n, n+1, n+1 and the
  // answered ones n+1, n+2, n+2.
  std::sort(asked.begin(), asked.end());
  std::sort(answered.begin(), answered.end());
  for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_EQ(answered[i], asked[i] + 1) << i;
}

TEST_F(ProviderTest, AnOwnerDestroyedBeforeTheAnswerHearsNothing) {
  SceneObject* owner = scene.CreateObject("owner");
  int answers = 0;
  ads.Initialize([&](const InitializationStatus*) { ++answers; }, owner);
  ads.Load(AdKind::Rewarded, "u", [&](const std::string&) { ++answers; }, owner);
  // The owner goes while both requests are still waiting, so neither callback may run, though the
  // provider itself lives on.
  scene.Destroy(owner);
  Frames(5);
  EXPECT_EQ(answers, 0);
}

TEST_F(ProviderTest, ADestroyedAdIsNeverAnsweredNorShown) {
  AdId id = ads.Load(AdKind::Rewarded, "u", [this](const std::string&) { ++record.loads; });
  // Destroying the advertisement before any frame has run withdraws the waiting answer too, and
  // its id can no longer be shown.
  ads.Destroy(id);
  Frames(5);
  EXPECT_EQ(record.loads, 0);
  EXPECT_FALSE(ads.Show(id, Events()).empty());
  EXPECT_FALSE(ads.Panel().shown);
}

TEST_F(ProviderTest, ARewardedAdPaysOnceWhenItsCountdownHasRunOutThenCloses) {
  AdId id = LoadNow(AdKind::Rewarded, "unit-r");
  ASSERT_EQ(record.loadError, "");
  ASSERT_EQ(ads.Show(id, Events()), "");
  EXPECT_TRUE(ads.Panel().shown);
  EXPECT_EQ(ads.Panel().adUnit, "unit-r");
  EXPECT_EQ(Label("txtAdUnit")->text, "unit-r");
  EXPECT_EQ(Label("txtAdCountdown")->text, "Reward in 3");
  // 90 of the 180 frames of the countdown; the label shows the remaining 1.5 s as 2.
  Seconds(1.5);
  EXPECT_NEAR(ads.Panel().secondsLeft, 1.5f, 0.02f);
  EXPECT_EQ(Label("txtAdCountdown")->text, "Reward in 2");
  // Another 87 frames make 177, which leaves about 0.05 s: close to the end, but with no reward
  // and only the skip button yet.
  Seconds(1.45);
  EXPECT_EQ(record.rewards, 0);
  EXPECT_TRUE(Active(AdPanel::kSkipButton));
  EXPECT_FALSE(Active(AdPanel::kCloseButton));

  // Adding up 1/60 s steps may end the countdown a frame early or late, so the exact frame is
  // searched for; the limit of 10 keeps a stuck countdown from looping forever.
  for (int frames = 0; !ads.Panel().watched && frames < 10; ++frames) Frame();
  ASSERT_TRUE(ads.Panel().watched);
  EXPECT_EQ(record.rewards, 0) << "the reward comes in the frame after the countdown ran out";
  Frame();
  EXPECT_EQ(record.rewards, 1);
  EXPECT_EQ(Label("txtAdCountdown")->text, "Reward earned");
  EXPECT_FALSE(Active(AdPanel::kSkipButton));
  EXPECT_TRUE(Active(AdPanel::kCloseButton));
  // The watched panel stays up until it is closed, and waiting on neither repeats the reward nor
  // closes it.
  Seconds(2);
  EXPECT_EQ(record.rewards, 1);
  EXPECT_EQ(record.closes, 0);

  EXPECT_EQ(Click(AdPanel::kCloseButton)["ok"], true);
  Frame();
  EXPECT_EQ(record.closes, 1);
  EXPECT_EQ(record.rewards, 1);
  EXPECT_FALSE(ads.Panel().shown);
  EXPECT_FALSE(HasObject("AdCanvas"));
  EXPECT_FALSE(ads.Show(id, Events()).empty()) << "an advertisement is shown once";
}

TEST_F(ProviderTest, SkippingBeforeTheEndClosesWithoutReward) {
  AdId id = LoadNow();
  ASSERT_EQ(ads.Show(id, Events()), "");
  Seconds(1);
  EXPECT_EQ(Click(AdPanel::kSkipButton)["ok"], true);
  // Runs well beyond the 3 s countdown, so a reward still pending after the skip would show up
  // here.
  Seconds(5);
  EXPECT_EQ(record.rewards, 0);
  EXPECT_EQ(record.closes, 1);
  EXPECT_FALSE(ads.Panel().shown);
}

TEST_F(ProviderTest, TheCountdownRunsOnRealTimeWhileTheGameStandsStill) {
  // With a time scale of 0 scaled time stands still, so only a countdown on unscaled time can
  // reach its end.
  ctx.GetTime().SetTimeScale(0);
  AdId id = LoadNow(AdKind::Interstitial, "unit-i");
  ASSERT_EQ(ads.Show(id, Events()), "");
  EXPECT_EQ(Label("txtAdCountdown")->text, "Close in 3");
  Seconds(3.1);
  EXPECT_TRUE(ads.Panel().watched);
  EXPECT_EQ(ads.Panel().kind, AdKind::Interstitial);
  EXPECT_EQ(record.rewards, 0) << "an interstitial pays nothing";
  ads.Close();
  Frame();
  EXPECT_EQ(record.closes, 1);
}

TEST_F(ProviderTest, RefusedShowsLeaveTheAdLoaded) {
  AdId first = LoadNow();
  AdId second = LoadNow();
  ASSERT_EQ(ads.Show(first, Events()), "");
  EXPECT_NE(ads.Show(second, Events()).find("another advertisement"), std::string::npos);
  // Closes the first advertisement so that the next refusal can come only from the mode. The panel
  // is gone without a frame in between.
  ads.Close();
  ads.SetMode(AdsMode::Fail);
  EXPECT_FALSE(ads.Show(second, Events()).empty());
  EXPECT_FALSE(ads.Panel().shown);
  ads.SetMode(AdsMode::Fill);
  EXPECT_EQ(ads.Show(second, Events()), "");
  EXPECT_TRUE(ads.Panel().shown);
}

TEST_F(ProviderTest, ANeverAnsweringShowUsesTheAdUpAndPutsUpNothing) {
  AdId id = LoadNow();
  ads.SetMode(AdsMode::Never);
  // The show is accepted without an error, but neither event follows; the id is spent all the
  // same, which is why the show after the return to filling is refused.
  EXPECT_EQ(ads.Show(id, Events()), "");
  Seconds(10);
  EXPECT_FALSE(ads.Panel().shown);
  EXPECT_FALSE(HasObject("AdCanvas"));
  EXPECT_EQ(record.rewards + record.closes, 0);
  ads.SetMode(AdsMode::Fill);
  EXPECT_FALSE(ads.Show(id, Events()).empty());
}

TEST_F(ProviderTest, ThePanelCoversTheGameAndTakesItsTouches) {
  SceneObject* canvas = ui::CreateUIObject(scene, "Canvas");
  canvas->AddComponent<ui::Canvas>()->sortingOrder = 100;
  SceneObject* play = ui::CreateUIObject(scene, "Play", canvas);
  play->GetComponent<ui::RectTransform>()->sizeDelta = {400, 200};
  play->AddComponent<ui::Image>();
  int plays = 0;
  play->AddComponent<ui::Button>()->onClick.AddListener(play, [&] { ++plays; });
  Frame();
  // Shows that the button can be clicked without the panel, so that the refusal further down is
  // due to the panel alone.
  ASSERT_EQ(Click("Play")["ok"], true);
  ASSERT_EQ(plays, 1);

  ASSERT_EQ(ads.Show(LoadNow(), Events()), "");
  // The last root canvas is the panel's, in front of the game's canvas with its sorting order of
  // 100.
  EXPECT_EQ(ui::Canvas::RootCanvases(ctx).back()->GetObject().Name(), "AdCanvas");
  automation::Json refused = Click("Play");
  EXPECT_EQ(refused["ok"], false);
  EXPECT_NE(refused["error"].get<std::string>().find("covered by AdCanvas"), std::string::npos) << refused.dump();
  // A tap names a point instead of an object, here the middle of the 1920 x 1080 screen, so it
  // tests the touch itself and not the check made by the click command.
  automation.HandleRequest({{"cmd", "tap"}, {"x", 960}, {"y", 540}});
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(Click(AdPanel::kCloseButton)["ok"], false) << "no close button before the end";

  Seconds(3.1);
  EXPECT_EQ(Click(AdPanel::kCloseButton)["ok"], true);
  EXPECT_EQ(Click("Play")["ok"], true);
  EXPECT_EQ(plays, 2);
}

TEST_F(ProviderTest, ThePanelIsDrawnLastAndCoversScreensOfEveryShape) {
  SceneObject* canvas = ui::CreateUIObject(scene, "Canvas");
  canvas->AddComponent<ui::Canvas>()->sortingOrder = 100;
  ui::CreateUIObject(scene, "Board", canvas)->AddComponent<ui::Image>()->color = {1, 0, 0, 1};
  ASSERT_EQ(ads.Show(LoadNow(), Events()), "");
  // Width to height runs from 1.33 (800 x 600) over 1.78 to 2.17 (2340 x 1080), so a cover fitted
  // to one shape would leave a strip bare on another.
  for (Screen size : {Screen{1920, 1080, 96}, Screen{2340, 1080, 96}, Screen{800, 600, 96}}) {
    SCOPED_TRACE(size.width);
    // No frame runs between the resize and the draw list, so the layout has to follow the new size
    // while the list is built.
    ctx.GetScreen() = size;
    render::DrawList2D list;
    ui::BuildDrawList(ctx, list);
    ASSERT_GE(list.items.size(), 2u);
    EXPECT_EQ(list.items.front().quad.color, (Color{1, 0, 0, 1})) << "the game first";
    // The item right after the game's board is the cover: opaque, with opposite corners 0 and 2
    // within half a pixel of the screen's corners.
    const render::DrawQuad2D& cover = list.items[1].quad;
    EXPECT_EQ(cover.color.a, 1);
    EXPECT_NEAR(cover.corners[0].x, 0, 0.5f);
    EXPECT_NEAR(cover.corners[0].y, 0, 0.5f);
    EXPECT_NEAR(cover.corners[2].x, size.width, 0.5f);
    EXPECT_NEAR(cover.corners[2].y, size.height, 0.5f);
    bool countdown = false;
    for (const auto& item : list.items)
      countdown = countdown || (item.kind == render::DrawItem2D::Kind::Text && item.text.text == "Reward in 3");
    EXPECT_TRUE(countdown);
  }
}

TEST_F(ProviderTest, APanelTakenDownBySomeoneElseCountsAsClosed) {
  ASSERT_EQ(ads.Show(LoadNow(), Events()), "");
  ctx.PersistentScene().Destroy(ctx.PersistentScene().FindObject("AdCanvas"));
  Frames(2);
  EXPECT_FALSE(ads.Panel().shown);
  EXPECT_EQ(record.closes, 1);
  // The provider must have let go of the destroyed panel, or this show would be refused because
  // another advertisement is up.
  EXPECT_EQ(ads.Show(LoadNow(), Events()), "");
}

TEST_F(ProviderTest, AProviderReplacedWhileShowingTakesItsPanelAlong) {
  ASSERT_EQ(ads.Show(LoadNow(), Events()), "");
  // From here on the fixture's reference names the provider that was replaced, so only the scene
  // and the record are consulted.
  ctx.Provide<AdsService>(std::make_unique<BuiltInAdsProvider>(ctx));
  Frames(2);
  EXPECT_FALSE(HasObject("AdCanvas"));
  // Longer than the 3 s countdown, so a reward from the replaced provider would have come by now.
  Seconds(4);
  EXPECT_EQ(record.rewards + record.closes, 0);
}

TEST_F(ProviderTest, TheSimulatorAmongTheTestDevicesMarksTestAds) {
  struct Case {
    std::vector<std::string> devices;
    const char* title;
    bool warns;
  };
  // Only the SIMULATOR entry changes the title. An id of 32 hexadecimal digits passes in either
  // case of letters, while the one of 31 digits and the plain word each cause a warning.
  for (const Case& c : {Case{{}, "Advertisement", false},
                        Case{{"SIMULATOR", "5F3A9C1E7B2D4068A1C3E5F70B9D2E4C"}, "Test Ad", false},
                        Case{{"5f3a9c1e7b2d4068a1c3e5f70b9d2e4c"}, "Advertisement", false},
                        Case{{"SIMULATOR", "not-a-device"}, "Test Ad", true},
                        Case{{"5F3A9C1E7B2D4068A1C3E5F70B9D2E4"}, "Advertisement", true}}) {
    SCOPED_TRACE(c.title);
    AdsScene s;
    s.ads.Configure({c.devices, true, true});
    EXPECT_EQ(s.ctx.GetLog().Contains(LogLevel::Warning, "test device"), c.warns);
    // The list is kept as given, including the entries that were warned about.
    EXPECT_EQ(s.ads.Configuration().testDeviceIds, c.devices);
    AdId id = s.ads.Load(AdKind::Rewarded, "u", nullptr);
    s.Frame();
    ASSERT_EQ(s.ads.Show(id, {}), "");
    EXPECT_EQ(s.ctx.PersistentScene().FindObject("txtAdTitle")->GetComponent<ui::Text>()->text, c.title);
  }
}

TEST(AdsModeSetting, TheInstalledProviderTakesItsModeFromTheSettings) {
  struct Case {
    const char* setting;
    AdsMode mode;
    bool warns;
  };
  for (Case c : {Case{"fill", AdsMode::Fill, false}, Case{"fail", AdsMode::Fail, false},
                 Case{"never", AdsMode::Never, false}, Case{"Fail", AdsMode::Fill, true},
                 Case{"", AdsMode::Fill, true}}) {
    SCOPED_TRACE(c.setting);
    Context ctx;
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
    // The settings have to be in place before the service is first asked for, because that first
    // request installs the provider and fixes its mode.
    ctx.Provide(std::make_unique<Settings>()).Set("adsMode", c.setting);
    AdsService& service = AdsService::In(ctx);
    ASSERT_EQ(BuiltInAdsProvider::Of(ctx), &service);
    // Names are matched with their case, so "Fail" is not the failing mode: it falls back to
    // filling with a warning.
    EXPECT_EQ(BuiltInAdsProvider::Of(ctx)->Mode(), c.mode);
    EXPECT_EQ(ctx.GetLog().Contains(LogLevel::Warning, "adsMode"), c.warns);
    EXPECT_EQ(&AdsService::In(ctx), &service) << "installed once";
  }
  Context bare;
  // Looking the provider up does not install it; asking for the service on the next line does, and
  // without settings it fills.
  EXPECT_EQ(BuiltInAdsProvider::Of(bare), nullptr);
  EXPECT_EQ(static_cast<BuiltInAdsProvider&>(AdsService::In(bare)).Mode(), AdsMode::Fill);
}

TEST(AdsModeSetting, NamesReadBack) {
  // Reading back the name of a mode must give the same mode, so the two functions have to change
  // together when a mode is added or renamed.
  for (AdsMode mode : {AdsMode::Fill, AdsMode::Fail, AdsMode::Never}) EXPECT_EQ(ParseAdsMode(AdsModeName(mode)), mode);
}

}  // namespace
}  // namespace engine::ads
