// The gold-mining screen played through automation: entering and leaving, the gold rate, the
// nuggets' lives, digging and selling, what reaches the player's file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "MiningSteps.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Utils.h"
#include "game/play/CameracController.h"
#include "game/rewards/DoMoveTransform.h"

namespace {

using Json = GameHarness::Json;

constexpr engine::Vec2 kSky{960, 700};  // pixels over the mining scene, clear of every control
constexpr std::int32_t kGoldTable = 3;  // the dig index of 10 g, the largest nugget

PlayerData SavedRecord() {
  PlayerData saved;
  EXPECT_TRUE(Common::Utils::Load(PlayerController::PLAYER_DATA, saved));
  return saved;
}

// Every dig finds a nugget of the given index (or only soil with index 0).
void DigOnly(int index) {
  std::vector<float> table(std::size_t(index) + 1, 0.0f);
  table.back() = 100;
  Mining().tapProbability = table;
}

engine::render::Camera& MainCamera() { return *GameManager::instance()->cameracController->mainCamera; }

TEST(MiningScreen, MineOpensTheSceneUnderItsOwnCameraAndBackSavesAndClosesIt) {
  GameHarness game(MiningOptions());
  game.Step(0.5);
  Go(game, "Play");
  game.Audio().ClearPlays();
  Go(game, "btnBuy");
  Json state = game.State();
  EXPECT_EQ(state["screen"], "TapMenu");
  EXPECT_EQ(state["gameState"], "TapMenu");
  TapView& view = MiningView();
  EXPECT_FALSE(MainCamera().Enabled());
  EXPECT_TRUE(view.tapCamera->GetObject().ActiveInHierarchy());
  EXPECT_TRUE(view.tapObjects->ActiveInHierarchy());
  EXPECT_EQ(TextOf(game, "txtCoin"), std::to_string(Coins()));
  EXPECT_EQ(TextOf(game, "txtGold"), "0 g");
  const int rate = state["TapMenu"]["goldRate"];
  EXPECT_EQ(TextOf(game, "txtGoldRate"), std::to_string(rate) + "/g");
  EXPECT_EQ(state["TapMenu"]["startRateChange"], true);
  EXPECT_EQ(game.Plays("Audio/BGM0") + game.Plays("Audio/BGM1"), 1) << "one of the two tracks";
  // The walls stand at the edges of the camera's view (size 5 at 16:9).
  EXPECT_NEAR(view.bottomCollider->GetTransform().Position().y, -5, 1e-4f);
  EXPECT_NEAR(view.leftCollider->GetTransform().Position().x, -5 * 16.0f / 9.0f, 1e-4f);
  EXPECT_NEAR(view.rightCollider->GetTransform().Position().x, 5 * 16.0f / 9.0f, 1e-4f);
  EXPECT_NEAR(view.leftCollider->GetTransform().Position().y, 2.83f, 1e-6f);

  Mining().OnCoinCollected(42);
  EXPECT_EQ(TextOf(game, "txtGold"), "42 g");
  Go(game, "btnBack");
  state = game.State();
  EXPECT_EQ(state["screen"], "Reward");
  EXPECT_EQ(state["TapMenu"]["startRateChange"], false);
  EXPECT_TRUE(MainCamera().Enabled());
  EXPECT_FALSE(view.tapCamera->GetObject().ActiveInHierarchy());
  EXPECT_FALSE(view.tapObjects->ActiveInHierarchy());
  EXPECT_EQ(SavedRecord().gold, 42) << "leaving saves the gold though nothing was sold";
}

// The hand rises from its resting place to (0, 0) three times over 2 s each, then hides there
// again; entering anew starts it over.
TEST(MiningScreen, TheTapHintRisesThreeTimesThenHides) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  engine::ui::RectTransform& hint = *MiningView().tapHint->GetObject().GetComponent<engine::ui::RectTransform>();
  EXPECT_TRUE(Shown(game, "tapHint"));
  float highest = -1000;
  for (int i = 0; i < 50; ++i) {  // the first 5 s of it
    game.Step(0.1);
    highest = std::max(highest, hint.AnchoredPosition().y);
    EXPECT_GE(hint.AnchoredPosition().y, TapView::kTapHintRest.y - 1e-3f);
  }
  EXPECT_GT(highest, -10) << "it reaches (0, 0)";
  EXPECT_TRUE(hint.GetObject().ActiveSelf());
  game.Step(1.6);
  EXPECT_FALSE(hint.GetObject().ActiveSelf());
  EXPECT_EQ(hint.AnchoredPosition(), TapView::kTapHintRest);

  Go(game, "btnBack");
  Go(game, "btnBuy");
  EXPECT_TRUE(hint.GetObject().ActiveSelf()) << "shown again on the next visit";
}

// A dig shakes the tap camera for 0.1 s and puts it back where it stood; a tap on a nugget does not.
TEST(MiningScreen, ADigShakesTheCameraAndPutsItBack) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  engine::Transform& camera = MiningView().tapCamera->GetTransform();
  const engine::Vec3 rest = MiningView().startPosition;
  EXPECT_EQ(camera.LocalPosition(), rest);
  DigOnly(0);
  float moved = 0;
  Tap(game, kSky);
  for (int i = 0; i < 6; ++i) {
    game.Ok({{"cmd", "step"}, {"seconds", 1.0 / 60}});
    moved = std::max(moved, glm::distance(camera.LocalPosition(), rest));
  }
  EXPECT_GT(moved, 0) << "it shook";
  EXPECT_LE(moved, 0.2f * std::sqrt(3.0f) + 1e-4f) << "by at most the strength on each axis";
  game.Step(0.2);
  EXPECT_EQ(camera.LocalPosition(), rest);
}

TEST(MiningScreen, TheFirstRateShownIsTwentyToThirtyNine) {
  std::set<int> rates;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    GameHarness game(MiningOptions(seed));
    OpenMine(game);
    const int rate = game.State()["TapMenu"]["goldRate"];
    EXPECT_GE(rate, 20) << "seed " << seed;
    EXPECT_LE(rate, 39) << "seed " << seed;
    rates.insert(rate);
  }
  EXPECT_GT(rates.size(), 1u) << "the first drift is drawn";
}

// timeCounter moves with each drift, so a drift that happens to keep the rate still shows.
TEST(MiningScreen, TheRateDriftsOncePerTenSecondsOfGameTimeAndOnlyWhileShown) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  TapController& mining = Mining();
  const float entered = mining.timeCounter;
  game.Step(9.5);
  EXPECT_EQ(mining.timeCounter, entered) << "not before 10 s";
  game.Step(1.0);
  const float drifted = mining.timeCounter;
  EXPECT_GT(drifted, entered + 10);
  EXPECT_LT(drifted, entered + 10.1f);
  EXPECT_EQ(game.State()["TapMenu"]["goldRate"], mining.goldRate);
  EXPECT_GE(mining.goldRate, TapController::kMinRate);
  EXPECT_LE(mining.goldRate, TapController::kMaxRate);

  game.Context().GetTime().SetTimeScale(0);
  const int frozen = mining.goldRate;
  game.Step(30);
  EXPECT_EQ(mining.timeCounter, drifted) << "no game time passes at scale 0";
  EXPECT_EQ(mining.goldRate, frozen);
  game.Context().GetTime().SetTimeScale(1);

  Go(game, "btnBack");
  const float left = mining.timeCounter;
  game.Step(30);
  EXPECT_EQ(mining.timeCounter, left) << "no drift while the screen is not shown";
}

TEST(Nugget, ATapInItsFirstMomentDigsAndALaterTapSendsItFlyingWithTwoChimes) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  const int goldBefore = Player().playerData().gold;
  DigOnly(kGoldTable);
  Tap(game, kSky);
  ASSERT_EQ(NuggetsOut().size(), 1u);
  Gold& nugget = *NuggetsOut().front();
  EXPECT_EQ(nugget.GetTransform().LocalScale(), engine::Vec3(0.6f)) << "0.2 a dig index";

  DigOnly(0);
  game.Step(0.2);
  game.Audio().ClearPlays();
  Tap(game, OnScreen(nugget));
  EXPECT_FALSE(nugget.IsFlying()) << "its collider is still off";
  EXPECT_EQ(game.Plays("Audio/SFX/Wood"), 1) << "the tap dug instead";
  EXPECT_EQ(game.Plays("Audio/SFX/CoinUI"), 0);

  game.Step(1.5);  // tappable now, and lying on the ground
  game.Audio().ClearPlays();
  Tap(game, OnScreen(nugget));
  EXPECT_TRUE(nugget.IsFlying()) << "a tap sends it at once";
  EXPECT_EQ(game.Plays("Audio/SFX/CoinUI"), 1);
  EXPECT_EQ(game.Plays("Audio/SFX/Wood"), 0) << "no dig";
  game.Step(1.2);
  EXPECT_FALSE(nugget.GetObject().ActiveSelf()) << "back in the pool";
  EXPECT_EQ(game.Plays("Audio/SFX/CoinUI"), 2) << "the tap and the arrival";
  EXPECT_EQ(Player().playerData().gold, goldBefore + 10);
  EXPECT_EQ(TextOf(game, "txtGold"), std::to_string(goldBefore + 10) + " g");
}

// A dig in the soil finds its nugget inside the ground: it comes up to lie on it, wherever the
// tap was, and the sky's nuggets fall onto it.
TEST(Nugget, EveryNuggetEndsUpLyingOnTheGround) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  DigOnly(kGoldTable);
  const float heights[] = {1, 60, 150, 250, 700};  // pixels up from the screen's bottom edge
  for (std::size_t i = 0; i < std::size(heights); ++i) Tap(game, {200 + 350 * float(i), heights[i]});
  game.Step(3);
  const float ground = MiningView().bottomCollider->GetTransform().Position().y + 2.2f;
  ASSERT_EQ(NuggetsOut().size(), std::size(heights));
  for (const Gold* nugget : NuggetsOut()) {
    const float y = nugget->GetTransform().Position().y;
    EXPECT_GT(y, ground) << "above the ground's top";
    EXPECT_LT(y, ground + 0.8f) << "and lying on it";
  }
}

TEST(Nugget, OneLeftAloneFliesAfterFiveAndAThirdSecondsAndReportsOnce) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  DigOnly(1);
  game.Audio().ClearPlays();
  Tap(game, kSky);
  Gold& nugget = *NuggetsOut().front();
  game.Step(5.25);
  EXPECT_FALSE(nugget.IsFlying());
  game.Step(0.1);
  EXPECT_TRUE(nugget.IsFlying());
  EXPECT_EQ(game.Plays("Audio/SFX/CoinUI"), 0);
  game.Step(1.1);
  EXPECT_FALSE(nugget.GetObject().ActiveSelf());
  EXPECT_EQ(game.Plays("Audio/SFX/CoinUI"), 1) << "the arrival only";
  EXPECT_EQ(Player().playerData().gold, 1);
  // Sent again directly, as no tap can (its collider is off): the gold is not counted twice.
  nugget.Collect();
  game.Step(2);
  EXPECT_EQ(Player().playerData().gold, 1);
}

TEST(Nugget, ACollectWhileFlyingKeepsItOnItsWayAndReportsOnce) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  DigOnly(2);
  Tap(game, kSky);
  Gold& nugget = *NuggetsOut().front();
  nugget.Collect();  // at once, as a direct call may
  EXPECT_TRUE(nugget.IsFlying());
  game.Step(0.5);
  nugget.Collect();
  game.Step(1.0);
  EXPECT_FALSE(nugget.GetObject().ActiveSelf());
  EXPECT_EQ(Player().playerData().gold, 5);
  game.Step(6);
  EXPECT_EQ(Player().playerData().gold, 5) << "its wait was stopped: no second flight";
}

// The flight's t grows by frame time over the duration, unclamped; each frame the curve starts
// again where the object stands, bent by one control point drawn beside its start; the callback
// comes one frame after t first reaches 1.
TEST(Flight, FollowsItsCurveForTheFramesThatAddUpToItsDurationAndCompletesOneFrameLater) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  engine::Scene& scene = *game.Context().ActiveScene();
  engine::SceneObject* token = scene.CreateObject("token");
  const engine::Vec3 start{-3, -1, 0};
  token->GetTransform().SetPosition(start);
  engine::render::Camera* camera = MiningView().tapCamera;
  const engine::Vec3 target{500, 900, 0};
  engine::Vec3 end = camera->ScreenToWorldPoint(target);
  end.z = 0;
  int calls = 0;
  engine::Vec3 atCompletion{0};
  engine::Random replay = game.Context().GetRandom();
  DoMoveTransform(*token, target, 1.0f, camera, [&] {
    ++calls;
    atCompletion = token->GetTransform().Position();
  });
  const engine::Vec3 r = replay.InsideUnitSphere();
  const engine::Vec3 control{start.x + 2 * r.x, start.y + 2 * r.y, 0};
  const float dt = game.Context().GetTime().DeltaTime();
  int moving = 0;  // steps of t, the first one made as the flight starts
  engine::Vec3 expected = start;
  for (float t = 0; t < 1; ++moving) {
    t += dt / 1.0f;
    expected = Common::Utils::ApplyBezierCurve(expected, control, control, end, t);
  }
  int frames = 0;
  while (calls == 0 && frames < 200) {
    game.Context().Frame(dt);
    ++frames;
  }
  EXPECT_EQ(frames, moving);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(atCompletion, expected);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(atCompletion[i], end[i], 0.2f) << "beside the target, axis " << i;
  game.Step(1);
  EXPECT_EQ(calls, 1);
}

TEST(Flight, StandsStillWhileTheGameTimeScaleIsZero) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  engine::SceneObject* token = game.Context().ActiveScene()->CreateObject("token");
  int calls = 0;
  game.Context().GetTime().SetTimeScale(0);
  game.Step(0.1);
  DoMoveTransform(*token, {500, 900, 0}, 1.0f, MiningView().tapCamera, [&] { ++calls; });
  const engine::Vec3 start = token->GetTransform().Position();
  game.Step(3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(token->GetTransform().Position(), start);
  game.Context().GetTime().SetTimeScale(1);
  game.Step(1.2);
  EXPECT_EQ(calls, 1);
}

// The flight aims at the gold counter's icon, which the layout keeps there at every shape.
TEST(MiningScreen, TheGoldIconSitsWhereTheNuggetsFlyAtEveryScreenShape) {
  for (const auto& [width, height] : {std::pair{1920, 1080}, {2340, 1080}, {1024, 768}, {2560, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    HarnessOptions options = MiningOptions();
    options.width = width;
    options.height = height;
    GameHarness game(options);
    OpenMine(game);
    const engine::Vec3 target = Mining().GetGoldIconPosition();
    EXPECT_FLOAT_EQ(target.x, 0.3875f * float(width));
    EXPECT_FLOAT_EQ(target.y, 0.8854f * float(height));
    const engine::Vec2 icon =
        MiningView().tapGoldIcon->GetObject().GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    EXPECT_NEAR(icon.x, target.x, 1.0f);
    EXPECT_NEAR(icon.y, target.y, 1.0f);
    for (const char* control : {"TapMenuPanel/btnBack", "btnSell", "coinCard/txtCoin", "txtGold", "txtGoldRate"})
      EXPECT_TRUE(Shown(game, control)) << control;
  }
}

// Taps spread over the ground: most dig, some find a nugget and send it on.
void DigTheGround(GameHarness& game, int taps) {
  for (int i = 0; i < taps; ++i) {
    Tap(game, {float(200 + (i * 157) % 1520), float(120 + (i * 61) % 260)});
    game.Step(0.1);
  }
}

TEST(MiningScreen, TwoHundredDigsSoldAtTheRateRaiseTheCoinsByRateTimesGoldAndBothReachTheFile) {
  GameHarness game(MiningOptions(5));
  OpenMine(game);
  const int coinsBefore = Coins();
  game.Audio().ClearPlays();
  DigTheGround(game, 200);
  ASSERT_TRUE(LetEveryNuggetLand(game));
  EXPECT_GT(game.Plays("Audio/SFX/Wood"), 150) << "the taps dug";
  const int gold = Player().playerData().gold;
  ASSERT_GT(gold, 0);
  EXPECT_EQ(game.State()["gold"], gold);

  game.Ok({{"cmd", "click"}, {"name", "btnSell"}});
  game.Step(0.4);
  const int rate = Mining().goldRate;
  Json popup = Popup(game);
  EXPECT_EQ(popup["title"], "SELL GOLD");
  EXPECT_EQ(popup["description"], TapController::SellMessage(gold, rate));
  EXPECT_EQ(popup["ok"], "YES");
  EXPECT_EQ(popup["cancel"], "NO");
  EXPECT_EQ(popup["showOk"], true);
  EXPECT_EQ(popup["showCancel"], true);
  EXPECT_EQ(popup["showClose"], true);
  Answer(game, "okButton");
  EXPECT_EQ(Coins(), coinsBefore + rate * gold);
  EXPECT_EQ(Player().playerData().gold, 0);
  EXPECT_EQ(TextOf(game, "txtCoin"), std::to_string(Coins()));
  EXPECT_EQ(TextOf(game, "txtGold"), "0 g");
  const PlayerData saved = SavedRecord();
  EXPECT_EQ(saved.coins, coinsBefore + rate * gold);
  EXPECT_EQ(saved.gold, 0);

  // More digging, then leaving without selling: the file keeps the new gold.
  DigTheGround(game, 100);
  ASSERT_TRUE(LetEveryNuggetLand(game));
  const int kept = Player().playerData().gold;
  Go(game, "btnBack");
  EXPECT_EQ(SavedRecord().gold, kept);
  EXPECT_EQ(SavedRecord().coins, coinsBefore + rate * gold);
}

TEST(MiningScreen, NoOrCloseKeepTheGoldAndSellingNothingChangesNothing) {
  for (const char* answer : {"cancelButton", "closeButton", "okButton"}) {
    SCOPED_TRACE(answer);
    GameHarness game(MiningOptions());
    OpenMine(game);
    const bool nothing = std::string(answer) == "okButton";
    if (!nothing) Mining().OnCoinCollected(1500);
    const int coins = Coins(), gold = Player().playerData().gold;
    game.Ok({{"cmd", "click"}, {"name", "btnSell"}});
    game.Step(0.4);
    if (nothing) {
      EXPECT_EQ(Popup(game)["description"], TapController::SellMessage(0, Mining().goldRate));
    }
    Answer(game, answer);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Player().playerData().gold, gold);
  }
}

// The sale uses the gold and rate of the moment SELL was pressed.
TEST(MiningScreen, TheSaleKeepsTheGoldAndRateOfItsOffer) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  Mining().OnCoinCollected(2500);
  const int coins = Coins();
  game.Ok({{"cmd", "click"}, {"name", "btnSell"}});
  game.Step(0.4);
  const int rate = Mining().goldRate;
  Mining().OnCoinCollected(10);  // arrives while the popup is open
  Mining().goldRate = TapController::kMaxRate == rate ? TapController::kMinRate : TapController::kMaxRate;
  Answer(game, "okButton");
  EXPECT_EQ(Coins(), coins + rate * 2500);
  EXPECT_EQ(Player().playerData().gold, 10);
}

TEST(MiningScreen, ASaleTooLargeForTheCoinsStopsAtTheirLimit) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  Player().playerData().gold = std::numeric_limits<std::int32_t>::max();
  game.Ok({{"cmd", "click"}, {"name", "btnSell"}});
  game.Step(0.4);
  Answer(game, "okButton");
  EXPECT_EQ(Coins(), std::numeric_limits<std::int32_t>::max()) << "not a negative total taking coins";
  EXPECT_EQ(Player().playerData().gold, 0);
}

// A nugget lying when the screen is left still flies and counts; quitting saves it.
TEST(MiningScreen, GoldLandingAfterLeavingIsCountedAndSavedAtQuit) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  DigOnly(kGoldTable);
  Tap(game, kSky);
  game.Step(1);
  Go(game, "btnBack");
  EXPECT_EQ(SavedRecord().gold, 0);
  ASSERT_TRUE(LetEveryNuggetLand(game));
  EXPECT_EQ(Player().playerData().gold, 10);
  EXPECT_EQ(SavedRecord().gold, 0) << "not saved yet";
  game.Ok({{"cmd", "quit"}});
  EXPECT_EQ(SavedRecord().gold, 10);
}

TEST(MiningScreen, QuittingWhileOpenSavesTheGold) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  Mining().OnCoinCollected(7);
  game.Ok({{"cmd", "quit"}});
  EXPECT_EQ(SavedRecord().gold, 7);
}

TEST(MiningScreen, TapsOverTheControlsDoNotDig) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  game.Audio().ClearPlays();
  for (const char* control : {"goldBar", "coinCard"}) {
    const engine::Vec2 centre = engine::automation::FindByName(game.Context(), control)
                                    .front()
                                    ->GetComponent<engine::ui::RectTransform>()
                                    ->ScreenCenter();
    Tap(game, centre);
  }
  game.Step(0.1);
  EXPECT_EQ(game.Plays("Audio/SFX/Wood"), 0);
  EXPECT_TRUE(NuggetsOut().empty());
}

// Once the pools hold more resting objects than digging ever has out at once, digging makes
// no scene objects: soil and nuggets are handed out and taken back.
TEST(MiningScreen, DiggingMakesNoSceneObjectsOnceThePoolsHaveGrown) {
  GameHarness game(MiningOptions());
  OpenMine(game);
  PoolManager& pools = *GameManager::instance()->poolManager;
  for (const std::string& name : {GameConstants::GOLD, GameConstants::SOIL_PARTICLE}) {
    for (int i = 0; i < 80; ++i) pools.GetObject(name);
    pools.ResetObjectList(name);
  }
  const std::size_t gold = pools.GetObjectPool(GameConstants::GOLD)->size();
  const std::size_t soil = pools.GetObjectPool(GameConstants::SOIL_PARTICLE)->size();
  const std::size_t objects = game.Context().ActiveScene()->ObjectCount();
  DigTheGround(game, 200);
  ASSERT_TRUE(LetEveryNuggetLand(game));
  EXPECT_GT(Player().playerData().gold, 0) << "nuggets were dug";
  EXPECT_EQ(pools.GetObjectPool(GameConstants::GOLD)->size(), gold);
  EXPECT_EQ(pools.GetObjectPool(GameConstants::SOIL_PARTICLE)->size(), soil);
  EXPECT_EQ(game.Context().ActiveScene()->ObjectCount(), objects);
}

}  // namespace
