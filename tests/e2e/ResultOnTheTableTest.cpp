// What the player sees of a throw on the table: the stake labels stay off the colours' names and
// off the top faces of the resting dice, the colours that came up are marked, the camera comes
// down to the dice, the winnings fly to the balance as it counts up to the books, and the result
// card waits until the player has seen all that.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <set>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "TableSteps.h"
#include "TurnSteps.h"
#include "game/core/NumberFormat.h"
#include "game/play/CoinFlight.h"
#include "game/play/InGameController.h"

namespace {

using Json = GameHarness::Json;

HarnessOptions At(std::uint64_t seed, int width, int height) {
  HarnessOptions options = TurnOptions(seed);
  options.width = width;
  options.height = height;
  return options;
}

// A turn on the bronze board with a stake on every colour, thrown; the state once all dice rest.
Json ThrowOnEveryColour(GameHarness& game, const std::string& amount = "10") {
  EnterBoard(game, 0);
  StakeOnEveryColour(game, amount);
  Pull(game, true);
  Json state = StepUntil(game, [](const Json& s) { return AllAtRest(s); });
  EXPECT_TRUE(AllAtRest(state)) << state["dice"].dump();
  return state;
}

std::set<std::string> ColoursUp(const Json& state) {
  std::set<std::string> up;
  for (const Json& die : state["dice"])
    if (die["selectedType"] != "NONE") up.insert(die["selectedType"].get<std::string>());
  return up;
}

struct Screen {
  int width, height;
};
constexpr Screen kShapes[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2340, 1080}, {2560, 1080}};

TEST(StakeLabels, FallOnNoColoursNameAtAnyShape) {
  for (Screen shape : kShapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    GameHarness game(At(1, shape.width, shape.height));
    EnterBoard(game, 0);
    // The largest stake a label shows: its plate is the widest.
    Stake(game, "RED", "2000");
    for (std::size_t c = 1; c < kColourNames.size(); ++c) Stake(game, kColourNames[c], "500");
    game.Step(0.1);
    for (int label = 0; label < 6; ++label) {
      const std::string name = "txtBoardCoins" + std::to_string(label);
      ASSERT_TRUE(Shown(game, name)) << name;
      const engine::Rect plate = BoundsOf(game, "imgBoardCoinPlates" + std::to_string(label));
      EXPECT_GE(plate.width, BoundsOf(game, name).width) << "the plate is behind all of " << name;
      for (int colour = 0; colour < 6; ++colour)
        EXPECT_FALSE(Overlap(plate, NameOnScreen(game, colour))) << name << " covers the name of " << kColourNames[colour];
    }
  }
}

TEST(ResultOnTheTable, MarksTheColoursThatCameUpAndLightsTheTopFaces) {
  for (std::uint64_t seed : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(seed);
    GameHarness game(TurnOptions(seed));
    EnterBoard(game, 0);
    Stake(game, "RED", "10");
    Pull(game, true);
    game.Step(0.3);
    EXPECT_EQ(game.State()["InGame"]["highlighted"], Json::array()) << "nothing is marked while the dice fly";
    Json state = StepUntil(game, [](const Json& s) { return AllAtRest(s); });
    game.Step(0.05);
    state = game.State();
    const std::set<std::string> up = ColoursUp(state);
    std::set<std::string> marked;
    for (const Json& colour : state["InGame"]["highlighted"]) marked.insert(colour.get<std::string>());
    EXPECT_EQ(marked, up);
    for (Cube* die : Dice()) {
      engine::SceneObject* glow = nullptr;
      for (engine::Transform* child : die->GetTransform().Children())
        if (child->GetObject().Name() == "TopGlow") glow = &child->GetObject();
      ASSERT_NE(glow, nullptr);
      EXPECT_EQ(glow->ActiveSelf(), die->selectedType != ColorType::NONE);
      if (die->selectedType == ColorType::NONE) continue;
      // It lies on the face that is up: just above the die's top, facing up.
      const float top = die->GetTransform().Position().y + 0.2f;
      EXPECT_NEAR(glow->GetTransform().Position().y, top, 0.03f);
      EXPECT_GT(glow->GetTransform().Up().y, 0.95f);
    }
    // Put back for the next throw, nothing is marked.
    if (state["popup"]["shown"] == true || !up.empty()) {
      state = StepUntil(game, [](const Json& s) { return s["screen"] == "GameOver" || s["popup"]["shown"] == true; }, 6);
      if (state["screen"] == "GameOver") {
        game.Step(kTransition);
        Go(game, "btnPlayAgain");
      } else {
        game.Step(0.4);
        ClickWhenOpen(game, "okButton");
        game.Step(0.3);
      }
      EXPECT_EQ(game.State()["InGame"]["highlighted"], Json::array());
    }
  }
}

TEST(ResultOnTheTable, NoStakeLabelCoversTheTopFaceOfARestingDie) {
  int faded = 0;
  for (Screen shape : {kShapes[0], kShapes[1], kShapes[4]})
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
      SCOPED_TRACE(std::to_string(shape.width) + " seed " + std::to_string(seed));
      GameHarness game(At(seed, shape.width, shape.height));
      ThrowOnEveryColour(game);
      game.Step(0.7);  // the camera has come down and the labels have made way
      for (int label = 0; label < 6; ++label) {
        const engine::Rect plate = BoundsOf(game, "imgBoardCoinPlates" + std::to_string(label));
        bool covers = false;
        for (const Cube* die : Dice()) covers = covers || Overlap(plate, TopFaceOnScreen(game, *die));
        EXPECT_EQ(LabelOpacity(game, label), covers ? 0.0f : 1.0f)
            << "label " << label << (covers ? " covers a die" : " is faded though clear of the dice");
        faded += covers;
      }
    }
  EXPECT_GT(faded, 0) << "no die came to rest under a label: the cases show nothing";
}

TEST(ResultOnTheTable, TheCameraComesDownToTheRestingDice) {
  // How much larger the top faces read once the camera has come down, over throws that leave
  // the dice close together and far apart.
  double growth = 0;
  int faces = 0;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    GameHarness game(At(seed, 1280, 720));
    ThrowOnEveryColour(game);
    // A face's reach on the screen: the diagonal of the rectangle it covers.
    auto reach = [](engine::Rect r) { return std::hypot(r.width, r.height); };
    std::vector<float> before;
    for (const Cube* die : Dice()) before.push_back(reach(TopFaceOnScreen(game, *die)));
    game.Step(0.7);
    const engine::Rect topBar = BoundsOf(game, "InGamePanel/rectCoins");
    for (std::size_t i = 0; i < Dice().size(); ++i) {
      const engine::Rect face = TopFaceOnScreen(game, *Dice()[i]);
      EXPECT_GE(reach(face), before[i]) << "die " << i << " never reads smaller";
      EXPECT_TRUE(face.x >= 0 && face.y >= 0 && face.x + face.width <= 1280 && face.y + face.height <= topBar.y)
          << "die " << i << " is in view, below the coins and the pot";
      growth += reach(face) / before[i];
      ++faces;
    }
  }
  EXPECT_GT(growth / faces, 1.4) << "the dice read much larger at rest";
}

TEST(ResultOnTheTable, TheBalanceCountsUpToTheBooksAsTheWinningsFlyIn) {
  GameHarness game(TurnOptions(1));
  const Json rest = ThrowOnEveryColour(game, "100");
  for (const Json& die : rest["dice"]) ASSERT_NE(die["selectedType"], "NONE") << "this seed throws readable dice";
  const int staked = 600;
  const int before = 5000 - staked;
  EXPECT_EQ(TextOf(game, "rectCoins/txtCoins"), FormatN0(before));
  const int coinSounds = game.Plays("Audio/SFX/CoinUI");
  // Through the payout and the whole flight, a frame at a time.
  std::vector<int> shown;
  bool flew = false;
  for (double t = 0; t < InGameController::kResultCheckSeconds + CoinFlight::Seconds(3) + 0.5; t += 1.0 / 60) {
    game.Step(1.0 / 60);
    shown.push_back(*ParseN0(TextOf(game, "rectCoins/txtCoins")));
    flew = flew || Shown(game, "imgFlyingCoin0");
  }
  const Json paid = game.State();
  ASSERT_EQ(paid["screen"], "InGame");
  const int books = paid["coins"].get<int>();
  ASSERT_GT(books, before) << "a stake on every colour always wins";
  EXPECT_TRUE(flew) << "coins flew";
  EXPECT_GT(game.Plays("Audio/SFX/CoinUI"), coinSounds) << "the coins ring as they land";
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the balance only counts up";
  EXPECT_EQ(shown.front(), before);
  EXPECT_GT(std::count_if(shown.begin(), shown.end(), [&](int v) { return v > before && v < books; }), 0)
      << "it passes through the amounts between";
  EXPECT_EQ(shown.back(), books) << "it ends on the books' balance";
  EXPECT_FALSE(Shown(game, "imgFlyingCoin0"));
}

TEST(ResultOnTheTable, ALosingThrowFliesNothingAndShowsTheBooksAtOnce) {
  // A stake on one colour, tried colour by colour until the dice show none of it (most throws).
  for (const std::string& colour : kColourNames) {
    SCOPED_TRACE(colour);
    GameHarness game(TurnOptions(2));
    EnterBoard(game, 0);
    Stake(game, colour, "10");
    Pull(game, true);
    StepUntil(game, [](const Json& s) { return AllAtRest(s); });
    const Json rest = game.State();
    const bool readable = std::none_of(rest["dice"].begin(), rest["dice"].end(), [](const Json& d) { return d["selectedType"] == "NONE"; });
    if (!readable || ColoursUp(rest).count(colour)) continue;
    game.Step(InGameController::kResultCheckSeconds + 0.1);
    EXPECT_FALSE(Shown(game, "imgFlyingCoin0"));
    EXPECT_EQ(TextOf(game, "rectCoins/txtCoins"), FormatN0(game.State()["coins"].get<int>()));
    EXPECT_EQ(game.State()["coins"], 5000 - 10);
    return;
  }
  FAIL() << "no colour of the six lost";
}

TEST(ResultOnTheTable, TheResultCardComesOnlyAfterTheDiceRestAndThePause) {
  for (std::uint64_t seed : {1, 3}) {
    SCOPED_TRACE(seed);
    GameHarness game(TurnOptions(seed));
    const Json rest = ThrowOnEveryColour(game);
    const double restedAt = rest["time"].get<double>();
    const double pause = InGameController::kResultCheckSeconds + InGameController::kGameOverSeconds;
    Json state = StepUntil(game, [](const Json& s) { return s["screen"] == "GameOver"; }, pause + 1);
    ASSERT_EQ(state["screen"], "GameOver");
    const double shownAfter = state["time"].get<double>() - restedAt;
    EXPECT_GE(shownAfter, pause) << "the card waited for the player to see the dice";
    EXPECT_LT(shownAfter, pause + 0.5) << "and no longer than that";
  }
}

}  // namespace
