/*
 * Checks the built table scene against the numbers and names that the rest of the game relies on:
 * layers, colour squares, chip templates, resting dice and the slider's hold on the dice holder.
 * Each test makes its own Table, which sets up the context, the scene and the game's parts, and
 * then looks at objects or runs frames on it. The dice and slider tests need simulated time to
 * pass between the action and the check.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/play/TableFixture.h"

namespace {

using table_test::Table;

TEST(BoardScene, TheBoardsPartsStandOnTheirNamedLayers) {
  Table table;
  const auto& layers = engine::physics::LayerTable::Of(table.ctx);
  // The bare number ties the layer's name to its index, so renumbering the table shows up here.
  EXPECT_EQ(layers.NameToLayer("CubeBoard"), 11);
  EXPECT_EQ(layers.NameToLayer("CubeBoardSide"), BoardLayers::kBoardSide);
  EXPECT_EQ(table.scene->FindObject("CubeBoard")->Layer(), 11);
  EXPECT_EQ(table.scene->FindObject("CubeBoardSide")->Layer(), BoardLayers::kBoardSide);
  for (Cube* die : table.dice->cubes) EXPECT_EQ(die->GetObject().Layer(), BoardLayers::kCube);
  EXPECT_TRUE(table.world->GetIgnoreLayerCollision(BoardLayers::kColor, BoardLayers::kCube))
      << "the colour colliders answer taps only";
}

TEST(BoardScene, EachColourColliderCoversItsSquareOnTheColourLayer) {
  Table table;
  // Square centres from the texture's layout, on a board 6 by 4 centred on the origin.
  const engine::Vec3 centres[6] = {{-1.75f, 0, 0.8125f}, {0, 0, 0.8125f},  {1.75f, 0, 0.8125f},
                                   {-1.75f, 0, -0.8125f}, {0, 0, -0.8125f}, {1.75f, 0, -0.8125f}};
  // The order is that of the collider array, which is indexed by colour, so a swapped pair would
  // pay out the wrong square.
  const char* words[6] = {"Red", "Green", "White", "Blue", "Pink", "Yellow"};
  for (int i = 0; i < 6; ++i) {
    const engine::SceneObject* square = table.board->colorColliderPosition[static_cast<std::size_t>(i)];
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->Tag(), words[i]);
    EXPECT_EQ(square->Layer(), 8);
    EXPECT_NEAR(glm::distance(square->GetTransform().Position(), centres[i]), 0, 1e-4f) << words[i];
    const auto* box = square->GetComponent<engine::physics::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The columns stand 1.75 apart and the box is 1.625 wide, which leaves a gap of 0.125 between
    // neighbours, where a tap hits no colour.
    EXPECT_NEAR(box->Size().x, 1.625f, 1e-4f);
    // The rows are 2 x 0.8125 = 1.625 apart, so a depth of 1.5 leaves the same 0.125 gap. The
    // box's own y axis runs along the board's depth.
    EXPECT_NEAR(box->Size().y, 1.5f, 1e-4f);
  }
}

TEST(BoardScene, TheChipTemplatesWearTheirPoolsFaces) {
  Table table;
  const auto& library = *table.ctx.Find<PrefabLibrary>();
  for (const std::string& pool : table_test::kChipPools) {
    SCOPED_TRACE(pool);
    engine::Prefab chip = library.Find(ChipTemplateName(pool));
    ASSERT_TRUE(chip);
    engine::SceneObject* made = table.scene->Instantiate(chip);
    const auto renderers = made->GetComponentsInChildren<engine::render::MeshRenderer>();
    // Rim first and face second is the order the lines below index by, so the count has to hold
    // before they run.
    ASSERT_EQ(renderers.size(), 2u) << "rim and face";
    ASSERT_NE(renderers[1]->material->mainTexture, nullptr);
    // Searched for as a part of the name, so a folder in front of it does no harm.
    EXPECT_NE(renderers[1]->material->mainTexture->Name().find("Textures/Chips/" + pool + ".png"), std::string::npos);
    EXPECT_NE(renderers[0]->material->mainTexture->Name().find("Textures/Chips/Edge_" + pool + ".png"), std::string::npos);
    // Its up is the template's z axis, like the colour colliders it is laid on.
    const engine::Vec3 faceUp = renderers[1]->GetTransform().TransformDirection({0, 1, 0});
    EXPECT_NEAR(faceUp.z, 1, 1e-5f);
  }
}

TEST(BoardScene, TheDiceSettleInTheHolderWhereTheyArePut) {
  Table table;
  auto asleep = [&] {
    for (Cube* die : table.dice->cubes)
      if (!die->rigidBody->IsSleeping()) return false;
    return true;
  };
  // One table goes through sixty resets, so each turn starts from whatever the previous one left
  // behind.
  for (int turn = 0; turn < 60; ++turn) {
    SCOPED_TRACE(turn);
    table.dice->Reset();
    table.input->OnReset.Invoke();
    std::vector<engine::Vec3> laid;
    // Read before a frame runs, so these are the places the reset chose and not where physics
    // moved the dice.
    for (Cube* die : table.dice->cubes) laid.push_back(die->GetTransform().Position());
    ASSERT_TRUE(table.Until(asleep, 2));
    // They jostle as they land on the smooth tray, and stay on it, die 1 on die 0.
    for (std::size_t i = 0; i < laid.size(); ++i) {
      const engine::Vec3 moved = table.dice->cubes[i]->GetTransform().Position() - laid[i];
      // Height is held more tightly than sideways movement: a die that slid off the one below it
      // would drop far more than 0.01, while a nudge of up to 0.12 on the tray is fine.
      EXPECT_LT(std::abs(moved.y), 0.01f) << "die " << i;
      EXPECT_LT(glm::length(engine::Vec2(moved.x, moved.z)), 0.12f) << "die " << i;
    }
  }
}

TEST(BoardScene, BindingTheSliderIsOneCallAfterWhichItTurnsTheHolder) {
  Table table;  // its slider is bound
  EXPECT_EQ(table.board->slider, table.slider);
  table.slider->SetValue(1);
  // Waits slightly longer than the longest swing, so the holder has stopped before its angle is
  // read.
  table.Seconds(CameracController::kMaxSwingSeconds + 0.05f);
  EXPECT_NEAR(table.HolderTurn(), -50, 1e-3f);
}

}  // namespace
