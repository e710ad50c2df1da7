/*
 * Drives the camera rig, the swing of the dice holder and the framing of dice in the headless
 * table scene, and measures where they end up. Each test starts from a fresh table with the rig in
 * ZOOMOUT, and raised collects the states the rig announces from then on. Camera moves are started
 * by a call and play out over frames, so a test calls, steps the table for the animation time and
 * then measures. The swing test foretells the rig's random draws from a copy of the context's
 * generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "tests/game/play/TableFixture.h"

namespace {

using State = CameracController::CameraState;
using table_test::Table;

struct CameraTest : ::testing::Test {
  CameraTest() {
    // The second of frames below gives this move time to finish, and the listener is added only
    // afterwards, so raised holds just what a test itself causes.
    rig.SetCameraState(State::ZOOMOUT);  // as the main menu leaves it
    table.Seconds(1.0f);
    rig.OnChangeCameraState.AddListener(&rig, [this](State s) { raised.push_back(s); });
  }
  Table table;
  CameracController& rig = *table.rig;
  std::vector<State> raised;
};

TEST_F(CameraTest, AStateChangesOnlyWhenItDiffersFromTheCurrentOne) {
  auto* fresh = table.scene->CreateObject("FreshRig")->AddComponent<CameracController>();
  int freshRaised = 0;
  fresh->OnChangeCameraState.AddListener(fresh, [&](State) { ++freshRaised; });
  EXPECT_EQ(fresh->currentState, State::INIT);
  fresh->SetCameraState(State::INIT);
  EXPECT_EQ(freshRaised, 0) << "INIT is already the state of a new rig";

  rig.SetCameraState(State::ZOOMOUT);
  EXPECT_TRUE(raised.empty());
  rig.SetCameraState(State::FOCUSCOLOR);
  rig.SetCameraState(State::FOCUSCOLOR);
  EXPECT_EQ(raised, std::vector<State>{State::FOCUSCOLOR});
  EXPECT_EQ(rig.currentState, State::FOCUSCOLOR);
}

TEST_F(CameraTest, EveryChangeMovesTheRigToTheFocusPoseOverTheAnimationTime) {
  engine::Transform& t = rig.GetTransform();
  const engine::Vec3 from{4, 2, -9};
  t.SetPosition(from);
  t.SetEulerAngles({10, 40, 0});
  rig.animationSpeed = 0.5f;
  rig.mainCamera->orthographic = true;
  rig.SetCameraState(State::FOCUSCUBE);
  EXPECT_FALSE(rig.mainCamera->orthographic);
  table.Seconds(0.25f);
  // Out-quad: three quarters of the way at half the time.
  const engine::Vec3 half = from + (rig.focusCubePosition - from) * 0.75f;
  EXPECT_NEAR(glm::distance(t.Position(), half), 0, 0.05f);
  // 0.25 s and 0.3 s make 0.55 s, past the 0.5 s animation, so the rig must now stand on the pose
  // itself.
  table.Seconds(0.3f);
  EXPECT_NEAR(glm::distance(t.Position(), rig.focusCubePosition), 0, 1e-4f);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_GT(std::abs(glm::dot(t.Rotation(), engine::EulerToQuat(rig.focusCubeRotation))), 0.99999f);
}

TEST_F(CameraTest, APullPastTheReleaseSwingsTheHolderOutWithAPaceAndRollDrawnForEachThrow) {
  engine::Random& random = table.ctx.GetRandom();
  // A copy of the generator yields the numbers the original would, so it can foretell the rig's
  // draws. When both then give the same next number, the rig has drawn as many as the copy.
  engine::Random before = random;
  rig.RotateCubeHolder(0.05f);
  table.Seconds(0.1f);
  EXPECT_NEAR(table.HolderTurn(), -2.5f, 1e-3f) << "short of the release the holder follows the pull";
  EXPECT_NEAR(table.HolderRoll(), 0, 1e-3f);
  EXPECT_EQ(before.NextU64(), random.NextU64()) << "and draws nothing";

  std::vector<float> swings, rolls;
  // The first value is the release threshold itself, so a pull that just reaches it must already
  // let the holder go.
  for (float value : {CameracController::kHolderReleasePull, 0.4f, 1.0f, 0.5f, 0.7f}) {
    SCOPED_TRACE(value);
    // A pull of 0 puts the holder back without a frame passing and ends the last swing; without it
    // the next pull would still belong to that one.
    rig.RotateCubeHolder(0);
    EXPECT_NEAR(table.HolderTurn(), 0, 1e-4f) << "back at once";
    EXPECT_NEAR(table.HolderRoll(), 0, 1e-4f);
    before = random;
    rig.RotateCubeHolder(value);
    // The copy must draw in the rig's order, pace first and roll second, with the same bounds, or
    // both predictions come out wrong.
    const float swing = before.Range(CameracController::kMinSwingSeconds, CameracController::kMaxSwingSeconds);
    const float roll = before.Range(-CameracController::kMaxSwingRollDegrees, CameracController::kMaxSwingRollDegrees);
    rig.RotateCubeHolder(std::min(1.0f, value + 0.2f));  // pulled on: still the same swing
    EXPECT_EQ(before.NextU64(), random.NextU64()) << "two draws at the release, none after";
    EXPECT_NEAR(table.HolderTurn(), 0, 1e-4f) << "no jump";
    int frames = 0;
    // The turn runs from 0 down to a negative kHolderTurnDegrees, hence the greater-than; the cap
    // of 100 frames, about 1.7 s, ends the loop if the holder never gets there.
    while (table.HolderTurn() > CameracController::kHolderTurnDegrees + 1e-3f && frames < 100) {
      table.Frame();
      ++frames;
      if (frames == 1) {
        // The swing is linear in time: for a draw of 0.5 s one frame covers (1/60) / 0.5, a
        // thirtieth of the turn and of the roll.
        const float share = Table::kFrame / swing;
        EXPECT_NEAR(table.HolderTurn(), CameracController::kHolderTurnDegrees * share, 1e-2f) << "at its pace";
        EXPECT_NEAR(table.HolderRoll(), roll * share, 1e-2f) << "rolling as it turns";
      }
    }
    EXPECT_NEAR(static_cast<float>(frames) * Table::kFrame, swing, Table::kFrame) << "all the way out in the drawn time";
    EXPECT_NEAR(table.HolderRoll(), roll, 1e-2f);
    swings.push_back(swing);
    rolls.push_back(roll);
  }
  for (std::size_t i = 0; i < swings.size(); ++i) {
    EXPECT_GE(swings[i], CameracController::kMinSwingSeconds);
    EXPECT_LE(swings[i], CameracController::kMaxSwingSeconds);
    EXPECT_LE(std::abs(rolls[i]), CameracController::kMaxSwingRollDegrees);
  }
  auto spread = [](const std::vector<float>& v) { return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end()); };
  EXPECT_GT(spread(swings), 0.02f) << "no two hands alike";
  EXPECT_GT(spread(rolls), 2.0f);
  rig.RotateCubeHolder(0);
  EXPECT_GT(std::abs(glm::dot(rig.cubeHolder->GetTransform().LocalRotation(), engine::Quat(1, 0, 0, 0))), 0.999999f);
}

TEST_F(CameraTest, TheGameManagerZoomsOutOnTheMenuAndTheBoardSelection) {
  // The rig starts in ZOOMOUT, so it has to leave that state first for LevelMenu to raise a
  // change; clearing then drops the FOCUSCOLOR entry.
  rig.SetCameraState(State::FOCUSCOLOR);
  raised.clear();
  table.game->SetGameState(GameState::LevelMenu);
  EXPECT_EQ(raised, std::vector<State>{State::ZOOMOUT});
  table.game->SetGameState(GameState::LevelMenu);
  table.game->SetGameState(GameState::MainMenu);
  EXPECT_EQ(raised.size(), 1u) << "already zoomed out";
  rig.SetCameraState(State::ZOOMCUBE);
  table.game->SetGameState(GameState::MainMenu);
  EXPECT_EQ(raised.back(), State::ZOOMOUT);
}

TEST_F(CameraTest, TheCameraSeesTheWholeFeltAndWhereTheDiceComeIn) {
  // Viewport x and y run from 0 to 1 across the picture and z is the depth in front of the camera;
  // a point must keep 2% away from the edges.
  auto inView = [&](engine::Vec3 world) {
    const engine::Vec3 v = rig.mainCamera->WorldToViewportPoint(world);
    return v.z > 0 && v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f;
  };
  for (float x : {-2.69f, 2.69f})
    for (float z : {-1.69f, 1.69f}) EXPECT_TRUE(inView({x, 0, z})) << x << "," << z;
  const engine::SceneObject* chute = table.scene->FindObject("CubeChute");
  ASSERT_NE(chute, nullptr);
  EXPECT_TRUE(inView(chute->GetTransform().Position())) << "the chute's lip";
  EXPECT_TRUE(inView(chute->GetTransform().TransformPoint({0, 0, 1}))) << "and the chute a metre up from it";
}

TEST_F(CameraTest, AtRestItComesDownToTheDiceFramingThemAllThenGoesBack) {
  using engine::Vec3;
  const float poseDistance = glm::length(rig.focusCubePosition);  // to the board's middle
  struct Case {
    const char* what;
    std::vector<Vec3> dice;
    float nearestShare;  // the rig ends at most this share of the pose's distance away
    float fill;          // of the view's half sizes the dice then lie within: restFill, or 1 when
                         // they lie too far apart for it even from the pose's distance
  };
  const Case cases[] = {
      {"close together", {{-0.3f, 0.2f, -0.8f}, {0.2f, 0.2f, -0.6f}, {0, 0.2f, -1.0f}}, 0.5f, 0},
      {"one in a corner", {{2.3f, 0.2f, 1.3f}}, 0.5f, 0},
      {"across the felt", {{-2.4f, 0.2f, -1.5f}, {2.4f, 0.2f, 1.4f}, {0, 0.2f, 0}}, 1.0f, 1},
  };
  constexpr float kRadius = 0.3f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig.FrameDice(c.dice, kRadius);
    table.Seconds(rig.animationSpeed + 0.1f);
    EXPECT_TRUE(rig.FramesDice());
    Vec3 centre(0);
    for (const Vec3& die : c.dice) centre += die / float(c.dice.size());
    const float distance = glm::distance(rig.GetTransform().Position(), centre);
    EXPECT_GE(distance, rig.restNearest - 0.01f) << "never nearer than that";
    EXPECT_LE(distance, poseDistance * c.nearestShare + 0.3f);
    EXPECT_NEAR(rig.GetTransform().EulerAngles().x, rig.restPitch, 0.01f);
    // A fill of 0 in the case stands for the rig's own restFill; a positive one is used for both
    // directions.
    const engine::Vec2 fill = c.fill > 0 ? engine::Vec2(c.fill) : rig.restFill;
    for (const Vec3& die : c.dice) {
      const Vec3 v = rig.mainCamera->WorldToViewportPoint(die);
      // The fill is a full width around the middle at 0.5, so half of it is the largest offset: a
      // fill of 1 allows 0 to 1, one of 0.8 only 0.1 to 0.9.
      EXPECT_LE(std::abs(v.x - 0.5f), fill.x / 2 + 1e-3f) << "die across, at " << v.x;
      EXPECT_LE(std::abs(v.y - 0.5f), fill.y / 2 + 1e-3f) << "die up and down, at " << v.y;
    }
    rig.ReturnToPose();
    EXPECT_FALSE(rig.FramesDice());
    table.Seconds(rig.animationSpeed + 0.1f);
    EXPECT_NEAR(glm::distance(rig.GetTransform().Position(), rig.focusCubePosition), 0, 1e-4f);
  }
  // A change of state takes it back as well.
  rig.FrameDice(cases[0].dice, kRadius);
  // No frame runs in between, so the state change has to replace a framing move that has only just
  // begun.
  rig.SetCameraState(State::FOCUSCOLOR);
  EXPECT_FALSE(rig.FramesDice());
  table.Seconds(rig.animationSpeed + 0.1f);
  EXPECT_NEAR(glm::distance(rig.GetTransform().Position(), rig.focusCubePosition), 0, 1e-4f);
}

}  // namespace
