// The property showcase scene built for real: what is owned stands in the room, what is not is
// absent, and the pieces with several places take the one the other items owned choose.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TempDataDirectory.h"
#include "engine/app/HeadlessServices.h"
#include "engine/render/Camera.h"
#include "game/core/Records.h"
#include "game/economy/PropertyController.h"
#include "game/economy/PropertyObject.h"
#include "game/economy/SaveStoreItem.h"
#include "game/economy/ShowcaseCamera.h"
#include "game/scenes/ShowcaseScene.h"

namespace {

// Each test lists the owned items, loads the scene through Arrive and then examines the
// controller. `data` is built from `ctx`, so it has to stay declared after it.
class Showcase : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
    engine::app::ProvideHeadlessServices(ctx, std::string(QUORVELLA_ASSETS_DIR) + "/Resources");
    ctx.RegisterScene(kShowcaseSceneIndex, "Showcase", BuildShowcaseScene);
  }
  // Arrives with `owned` in "StoreData" (no file for none) and lets the objects start.
  PropertyController& Arrive(const std::set<int>* owned) {
    // A null pointer writes no file at all, while a pointer to an empty set would write a record
    // holding an empty text. The set {12, 14} becomes "12,14,". A set iterates in ascending order,
    // so the text does not carry the order in which a test names its items.
    if (owned) {
      std::string text;
      for (int i : *owned) text += std::to_string(i) + ",";
      data.Write(SaveStoreItem::STORE_DATA, SaveItem{text});
    }
    ctx.LoadScene(kShowcaseSceneIndex);
    // The caller may read which pieces stand and where only after this frame, since the objects
    // start in it.
    ctx.Frame(1 / 60.f);
    return *PropertyController::instance();
  }
  // The reference point the piece of `index` stands on; -1 when it stands on none.
  int PointOf(PropertyController& controller, int index) {
    // The list starts at kFirstIndex, and `at` throws for an index outside it. The other tests
    // compute the same slot as index - 12, so piece 22 is slot 10.
    engine::SceneObject* piece = controller.furnitures.at(std::size_t(index - PropertyController::kFirstIndex));
    auto* movable = piece->GetComponent<PropertyObject>();
    if (!movable) return -1;
    for (std::size_t i = 0; i < movable->position.size(); ++i) {
      const engine::Transform& point = *movable->position[i];
      // Position and rotation must both match, so a piece turned the wrong way on the right spot
      // counts as standing nowhere. A quaternion and its negation are the same rotation, so the
      // absolute value of the dot product is compared with 1.
      if (glm::length(point.Position() - piece->GetTransform().Position()) < 1e-4f &&
          std::abs(glm::dot(point.Rotation(), piece->GetTransform().Rotation())) > 1 - 1e-5f)
        return int(i);
    }
    return -1;
  }

  engine::Context ctx;
  testing_data::TempDataDirectory data{ctx};
};

TEST_F(Showcase, AFirstVisitWithNothingOwnedCreatesTheListEmptyAndShowsOnlyThePopup) {
  PropertyController& controller = Arrive(nullptr);
  // Arrive wrote nothing here, so a readable record can only come from the scene itself.
  auto record = data.Read<SaveItem>(SaveStoreItem::STORE_DATA);
  ASSERT_TRUE(record) << "the showcase writes the empty first version of the list";
  EXPECT_EQ(record->indexes, "");
  ASSERT_EQ(controller.furnitures.size(), 17u);
  for (engine::SceneObject* piece : controller.furnitures) EXPECT_FALSE(piece->ActiveSelf()) << piece->Name();
  EXPECT_TRUE(controller.popup->ActiveSelf());
  // The popup and the back button exchange places: the button is hidden while the popup is open
  // and appears once it is closed.
  EXPECT_FALSE(controller.btnBackToGame->GetObject().ActiveSelf());
  controller.OnClosePopup();
  EXPECT_FALSE(controller.popup->ActiveSelf());
  EXPECT_TRUE(controller.btnBackToGame->GetObject().ActiveSelf());
}

TEST_F(Showcase, OwnedItemsStandInTheRoomAndNothingElse) {
  // The three visits share one context and one data directory, so a piece left over from an
  // earlier visit would fail here. Index 3 lies below the room's range of 12 to 28 and must make
  // nothing appear.
  for (const std::set<int>& owned : {std::set<int>{12, 14}, std::set<int>{3, 15, 28}, std::set<int>{28}}) {
    PropertyController& controller = Arrive(&owned);
    // Every slot is checked both ways. For {3, 15, 28} slots 3 and 16 are active and the other
    // fifteen are not.
    for (int i = 0; i < 17; ++i)
      EXPECT_EQ(controller.furnitures[std::size_t(i)]->ActiveSelf(), owned.count(12 + i) > 0) << 12 + i;
  }
}

TEST_F(Showcase, EachMovablePieceTakesThePointOfTheFirstItemOwnedInItsOrder) {
  struct Case {
    // Rows for one piece drop the deciding item step by step. Piece 22 goes to point 2 with 26
    // owned, to 3 once 17 is the first left, to 4 with 24, to 5 with 14, and to its last point, 6,
    // when it is alone.
    std::set<int> owned;
    std::vector<std::pair<int, int>> points;  // piece, reference point
  } cases[] = {
      {{12, 14}, {{12, 0}}},
      {{12}, {{12, 1}}},
      {{13}, {{13, 1}}},
      // The sofa decides first, whatever else is owned.
      {{13, 15, 19, 20, 22, 17, 24, 26, 28, 14}, {{13, 0}, {19, 0}, {20, 0}, {22, 0}}},
      // Without the sofa the bed is tested before the aquarium and the bookshelf.
      {{20, 22, 24, 25, 27, 28}, {{20, 1}, {22, 1}, {25, 0}, {27, 0}}},
      {{19, 26, 17}, {{19, 1}}},
      {{19, 17}, {{19, 2}}},
      {{19}, {{19, 3}}},
      {{20, 26}, {{20, 2}}},
      {{20}, {{20, 3}}},
      {{22, 26, 17, 24, 14}, {{22, 2}}},
      {{22, 17, 24, 14}, {{22, 3}}},
      {{22, 24, 14}, {{22, 4}}},
      {{22, 14}, {{22, 5}}},
      {{22}, {{22, 6}}},
      {{25, 27}, {{25, 1}, {27, 1}}},
  };
  for (const Case& c : cases) {
    std::string owned;
    for (int i : c.owned) owned += std::to_string(i) + " ";
    SCOPED_TRACE("owned: " + owned);
    PropertyController& controller = Arrive(&c.owned);
    // PointOf gives -1 for a piece that stands on none of its points, and no row expects that, so
    // a misplaced piece fails too.
    for (auto [piece, point] : c.points) EXPECT_EQ(PointOf(controller, piece), point) << "piece " << piece;
  }
}

TEST_F(Showcase, ThePiecesWithSeveralPlacesHaveTheirNumberOfPoints) {
  const std::set<int> everything = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
  PropertyController& controller = Arrive(&everything);
  const std::pair<int, std::size_t> counts[] = {{12, 2}, {13, 2}, {19, 4}, {20, 4}, {22, 7}, {25, 2}, {27, 2}};
  std::size_t movable = 0;
  for (engine::SceneObject* piece : controller.furnitures) movable += piece->GetComponent<PropertyObject>() != nullptr;
  // The total is seven and the loop below finds the component on seven different pieces, so
  // together they show that no other piece carries it.
  EXPECT_EQ(movable, std::size(counts)) << "the other pieces keep the place they were built at";
  for (auto [index, count] : counts) {
    auto* piece = controller.furnitures[std::size_t(index - 12)]->GetComponent<PropertyObject>();
    ASSERT_NE(piece, nullptr) << index;
    // The component's own index has to agree with the slot it sits in: slot 10 holds index 22.
    EXPECT_EQ(piece->index, index);
    EXPECT_EQ(piece->position.size(), count) << index;
  }
}

TEST_F(Showcase, TheCameraShowsTheWholeFurnishedRoomOnEveryLandscapeScreen) {
  const std::set<int> everything = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
  // The width to height ratios run from 1.33 through 1.78 and 2.17 to 2.37. The size is set before
  // Arrive so that the camera starts with it.
  for (auto [width, height] : {std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    ctx.GetScreen() = {width, height, 96};
    PropertyController& controller = Arrive(&everything);
    auto* camera = engine::render::Camera::Main(ctx);
    ASSERT_NE(camera, nullptr);
    const auto& fit = *camera->GetComponent<ShowcaseCamera>();
    // With an empty list the corner loop below would pass without checking anything.
    ASSERT_FALSE(fit.keepInView.empty());
    auto inView = [&](engine::Vec3 world) {
      const engine::Vec3 v = camera->WorldToViewportPoint(world);
      // A point behind the camera can still project into the 0 to 1 square, so its depth must be
      // positive as well.
      return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
    };
    for (const engine::Vec3& corner : fit.keepInView) EXPECT_TRUE(inView(corner)) << corner.x << " " << corner.y << " " << corner.z;
    for (engine::SceneObject* piece : controller.furnitures)
      EXPECT_TRUE(inView(piece->GetTransform().Position())) << piece->Name();
    EXPECT_GE(camera->fieldOfView, fit.baseFieldOfView) << "never narrower than the base";
  }
}

}  // namespace
