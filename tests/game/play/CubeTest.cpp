/*
 * Lays dice on the felt or on each other in the headless table scene, or leaves them in the
 * holder, runs frames until they rest, and checks the colour read, the flags and the resets.
 * Reading is switched on with turn->SetStartGame. CubeController combines the flags of its dice:
 * the result is done when each is at rest and ready, and a die without a colour makes it report an
 * invalid one. The input's OnReset puts back a die that is not marked valid. The last test sets
 * the flags by hand, with no table.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/render/MeshRenderer.h"
#include "tests/game/play/TableFixture.h"

namespace {

using table_test::Table;

struct CubeTest : ::testing::Test {
  Table table;

  // Reads while the die lies still on the felt, until it is asleep.
  bool ReadAtRest(Cube& die) {
    table.turn->SetStartGame(true);
    // Until tests before it steps, so without this frame a die still marked at full stop from an
    // earlier lay would pass at once with its old reading.
    table.Frame();  // the die laid down wakes
    return table.Until([&] { return die.isInFullStop; }, 3);
  }
  // q and -q are the same turn, hence the absolute value; above 0.9999 the two differ by less than
  // about 1.6 degrees.
  bool SameRotation(engine::Quat a, engine::Quat b) { return std::abs(glm::dot(a, b)) > 0.9999f; }
};

TEST_F(CubeTest, AResetPutsTheDieBackUnreadAndNotReady) {
  Cube& die = table.Die(0);
  const engine::Vec3 home = die.GetTransform().Position();
  table.Lay(die, {1, 0.2f, -1}, {0, 0, 0});
  ASSERT_TRUE(ReadAtRest(die));
  ASSERT_TRUE(die.isReady);
  ASSERT_EQ(die.selectedType, ColorType::RED);
  table.turn->SetStartGame(false);
  table.input->OnReset.Invoke();
  EXPECT_EQ(die.selectedType, ColorType::NONE);
  EXPECT_FALSE(die.isReady);
  EXPECT_EQ(die.GetTransform().LocalPosition(), die.initialPosition);
  EXPECT_NEAR(glm::distance(die.GetTransform().Position(), home), 0, 1e-5f);
  EXPECT_FALSE(table.dice->IsCubeResultDone());
  EXPECT_TRUE(table.dice->HasInvalidCube());
}

TEST_F(CubeTest, AResetDrawsOneOfSixteenTurnsAndBothDragsFromTheirRange) {
  Cube& die = table.Die(2);
  std::set<std::pair<int, int>> seen;
  die.rigidBody->SetVelocity({1, 0, 0});
  // If the 16 turns are equally likely, 400 resets miss a given one with a chance of (15/16)^400,
  // about 6e-12.
  for (int i = 0; i < 400; ++i) {
    die.Reset();
    bool matched = false;
    for (int a : die.axis)
      for (int b : die.axis)
        if (SameRotation(die.GetTransform().LocalRotation(), engine::EulerToQuat({0, float(a), float(b)}))) {
          // Taken modulo a full turn, the angles come down to four per axis, and 4 * 4 makes the
          // 16 pairs expected below.
          seen.insert({a % 360, b % 360});
          matched = true;
        }
    ASSERT_TRUE(matched) << "turned by something else than (0, a, b)";
    EXPECT_GE(die.rigidBody->Drag(), Cube::kMinDrag);
    EXPECT_LE(die.rigidBody->Drag(), Cube::kMaxDrag);
    EXPECT_GE(die.rigidBody->AngularDrag(), Cube::kMinDrag);
    EXPECT_LE(die.rigidBody->AngularDrag(), Cube::kMaxDrag);
  }
  // 0 and 360 are the same turn; together the draws reach all 16 of them.
  EXPECT_EQ(seen.size(), 16u);
  EXPECT_EQ(die.rigidBody->Velocity(), engine::Vec3(1, 0, 0)) << "a reset leaves the velocity alone";
}

TEST_F(CubeTest, TheColourReadIsTheOneOppositeTheFaceTheDieLiesOn) {
  struct Case {
    const char* lyingOn;
    engine::Vec3 euler;
    ColorType read;
  };
  // The euler turns the named side down: -90 about z brings the right side (+x) to the bottom and
  // the white left side (-x) to the top, so WHITE is read.
  const Case cases[] = {
      {"down side", {0, 0, 0}, ColorType::RED},      {"up side", {180, 0, 0}, ColorType::GREEN},
      {"right side", {0, 0, -90}, ColorType::WHITE}, {"left side", {0, 0, 90}, ColorType::BLUE},
      {"forward side", {90, 0, 0}, ColorType::PINK}, {"back side", {-90, 0, 0}, ColorType::YELLOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lyingOn);
    Cube& die = table.Die(0);
    // Cleared so that the colour checked comes from this lay and not from the case before.
    die.selectedType = ColorType::NONE;
    table.Lay(die, {0.9f, 0.2f, -0.9f}, c.euler);
    ASSERT_TRUE(ReadAtRest(die));
    EXPECT_EQ(die.selectedType, c.read);
  }
}

TEST_F(CubeTest, ADieAtRestThatNoRayConnectsToTheBoardIsNoneWhateverItReadOnTheWay) {
  Cube& below = table.Die(0);
  Cube& above = table.Die(1);
  // The result is done only when all three dice are, so the third is laid flat out of the way.
  table.Lay(table.Die(2), {-2, 0.2f, -1}, {0, 0, 0});
  table.Lay(below, {0.5f, 0.2f, -0.5f}, {0, 0, 0});
  // Its centre is 0.4 above the lower die's, so it rests on that die and not on the felt.
  table.Lay(above, {0.5f, 0.6f, -0.5f}, {0, 90, 180});
  above.selectedType = ColorType::YELLOW;  // as if read while it tumbled past the felt
  table.turn->SetStartGame(true);
  ASSERT_TRUE(table.Until([&] { return table.dice->IsCubeResultDone(); }, 5))
      << "the die on top counts as arrived: it lies on one that touched the board";
  EXPECT_EQ(below.selectedType, ColorType::RED);
  EXPECT_EQ(above.selectedType, ColorType::NONE);
  EXPECT_TRUE(table.dice->HasInvalidCube());
}

TEST_F(CubeTest, DiceRestingInTheHolderNeverBecomeReady) {
  // The dice stay where the scene put them, so they come to rest without having touched the board;
  // rest alone must not count as arrival.
  table.turn->SetStartGame(true);
  ASSERT_TRUE(table.Until(
      [&] { return table.Die(0).isInFullStop && table.Die(1).isInFullStop && table.Die(2).isInFullStop; }, 3));
  for (Cube* die : table.dice->cubes) {
    EXPECT_TRUE(die->isInFullStop);
    EXPECT_FALSE(die->isReady) << "die 1 lies on die 0, which has not reached the board either";
  }
  EXPECT_FALSE(table.dice->IsCubeResultDone());
}

TEST_F(CubeTest, AValidDieIsNotMovedByAResetAndKeepsItsColour) {
  Cube& kept = table.Die(0);
  table.Lay(kept, {-1.2f, 0.2f, 0.3f}, {180, 0, 0});
  ASSERT_TRUE(ReadAtRest(kept));
  ASSERT_EQ(kept.selectedType, ColorType::GREEN);
  table.turn->SetStartGame(false);
  // Only dice with a colour become valid here, which is what makes the reset below pass over the
  // green die while die 1 goes back.
  table.dice->SetCubeValidity();
  const engine::Vec3 lying = kept.GetTransform().Position();
  table.input->OnReset.Invoke();
  EXPECT_EQ(table.Die(1).GetTransform().LocalPosition(), table.Die(1).initialPosition) << "an unread die goes back";
  table.Frame();
  EXPECT_TRUE(kept.isValid);
  EXPECT_EQ(kept.selectedType, ColorType::GREEN);
  EXPECT_NEAR(glm::distance(kept.GetTransform().Position(), lying), 0, 1e-3f);
  table.dice->Reset();
  EXPECT_FALSE(kept.isValid) << "a fresh turn's reset clears every validity; it moves nothing";
  EXPECT_NEAR(glm::distance(kept.GetTransform().Position(), lying), 0, 1e-3f);
}

TEST_F(CubeTest, ImpactsSoundOnlyInTheTurnButAlwaysMakeTheDieReady) {
  struct Case {
    GameState state;
    bool sounds;
  };
  for (Case c : {Case{GameState::InGame, true}, Case{GameState::MainMenu, false}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    table.game->SetGameState(c.state);
    table.Audio().ClearPlays();
    Cube& die = table.Die(2);
    // Cleared by hand in both cases: the first drop leaves it true, which would let the second
    // pass without an impact.
    die.isReady = false;
    table.Lay(die, {1.5f, 1.0f, -0.5f}, {20, 30, 40});
    table.Seconds(1);
    EXPECT_TRUE(die.isReady);
    EXPECT_EQ(table.Played("Audio/SFX/Impact") > 0, c.sounds);
  }
}

TEST_F(CubeTest, EachFaceWearsItsColourFromTheAtlas) {
  // Atlas cells in colour order, two rows of three; uv from the image's top left.
  struct Face {
    engine::Vec3 normal;
    ColorType color;
  };
  const Face faces[] = {{{0, 1, 0}, ColorType::RED},   {{0, -1, 0}, ColorType::GREEN}, {{-1, 0, 0}, ColorType::WHITE},
                        {{1, 0, 0}, ColorType::BLUE},  {{0, 0, -1}, ColorType::PINK},  {{0, 0, 1}, ColorType::YELLOW}};
  for (Cube* die : table.dice->cubes) {
    auto* renderer = die->GetObject().GetComponent<engine::render::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->material->mainTexture, nullptr);
    EXPECT_EQ(renderer->material->mainTexture->Width(), 768);
    for (const Face& face : faces) {
      SCOPED_TRACE(std::string(ColorTypeName(face.color)));
      const int i = static_cast<int>(face.color);
      // The colour's index gives column i % 3 and row i / 3: index 4 lies in column 1, row 1, so
      // its cell starts at (1/3, 1/2).
      const engine::Vec2 cellMin{static_cast<float>(i % 3) / 3, static_cast<float>(i / 3) / 2};
      // Both start outside the 0 to 1 range of uv, the wrong way round, so the first vertex of the
      // face replaces them, and a face with no vertices fails the checks.
      engine::Vec2 lo{9, 9}, hi{-9, -9};
      for (const auto& v : renderer->mesh->Vertices())
        if (glm::dot(v.normal, face.normal) > 0.99f) {
          lo = glm::min(lo, v.uv);
          hi = glm::max(hi, v.uv);
        }
      EXPECT_NEAR(lo.x, cellMin.x, 1e-5f);
      EXPECT_NEAR(lo.y, cellMin.y, 1e-5f);
      EXPECT_NEAR(hi.x, cellMin.x + 1.0f / 3, 1e-5f);
      EXPECT_NEAR(hi.y, cellMin.y + 0.5f, 1e-5f);
    }
  }
}

TEST(CubeController, AnswersForAnyNumberOfDice) {
  engine::Context ctx;
  engine::Scene& scene = ctx.CreateEmptyScene();
  auto* controller = scene.CreateObject("Dice")->AddComponent<CubeController>();
  EXPECT_TRUE(controller->IsCubeResultDone()) << "no dice: all done";
  EXPECT_FALSE(controller->HasInvalidCube());
  for (int i = 0; i < 3; ++i) controller->cubes.push_back(scene.CreateObject("Die")->AddComponent<Cube>());
  // No frame is run in this test, so the fields set by hand stay as they are and the controller's
  // answers depend on them alone.
  auto set = [&](int i, bool stop, bool ready, ColorType color) {
    Cube& c = *controller->cubes[static_cast<std::size_t>(i)];
    c.isInFullStop = stop;
    c.isReady = ready;
    c.selectedType = color;
  };
  set(0, true, true, ColorType::RED);
  set(1, true, true, ColorType::BLUE);
  set(2, true, false, ColorType::NONE);
  EXPECT_FALSE(controller->IsCubeResultDone()) << "at rest but never on the board";
  EXPECT_TRUE(controller->HasInvalidCube());
  set(2, false, true, ColorType::PINK);
  EXPECT_FALSE(controller->IsCubeResultDone()) << "on the board but moving";
  EXPECT_FALSE(controller->HasInvalidCube());
  set(2, true, true, ColorType::NONE);
  // Done does not mean valid: a die at rest on the board without a colour completes the result,
  // and SetCubeValidity then leaves it unmarked.
  EXPECT_TRUE(controller->IsCubeResultDone());
  controller->SetCubeValidity();
  EXPECT_TRUE(controller->cubes[0]->isValid);
  EXPECT_TRUE(controller->cubes[1]->isValid);
  EXPECT_FALSE(controller->cubes[2]->isValid);
  controller->Reset();
  for (Cube* c : controller->cubes) EXPECT_FALSE(c->isValid);
}

}  // namespace
