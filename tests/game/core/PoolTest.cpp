/*
 * Tests the object pools: ResourceManager holds the pools by name, and PoolManager hands their
 * objects out and takes them back. The order of a pool's list is the shared state that matters,
 * since a hand-out takes the front object and moves it to the back. If the front is still active,
 * the pool either grows or hands that object out again, depending on shouldExpand. Each test fills
 * the managers through Build before asking for objects.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Context.h"
#include "game/core/PoolManager.h"

namespace {

struct PoolFixture : ::testing::Test {
  engine::Context ctx;
  engine::Scene& scene = ctx.CreateEmptyScene();
  ResourceManager* resources = nullptr;
  PoolManager* pools = nullptr;

  // Describes a pool without making its objects; the prefab's builder is empty because the tests
  // look only at identity, parent, pose and the active flag.
  static ObjectData Pool(std::string name, int count, bool expand) {
    ObjectData d;
    d.name = std::move(name);
    d.count = count;
    d.shouldExpand = expand;
    d.dataObject = engine::Prefab("Chip", [](engine::SceneObject&) {});
    return d;
  }

  void Build(std::vector<ObjectData> money, std::vector<ObjectData> other = {}) {
    // The pool lists and the link between the managers are set after AddComponent, yet the pools
    // stand filled once Build returns. That works because the assignments happen inside the
    // function given to scene.Build.
    scene.Build([&] {
      auto* host = scene.CreateObject("Managers");
      resources = host->AddComponent<ResourceManager>();
      resources->objectMoneyDataPool = std::move(money);
      resources->objectDefaultDataPool = std::move(other);
      pools = host->AddComponent<PoolManager>();
      pools->resourceManager = resources;
    });
  }
};

TEST_F(PoolFixture, BuildingMakesInactiveCopiesUnderTheirParentAndTheFirstNameWins) {
  Build({Pool("One", 3, false)}, {Pool("One", 5, false), Pool("Gold", 2, true)});
  ObjectData* one = resources->GetObject("One");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->objectList.size(), 3u);  // the later "One" is built but unreachable
  EXPECT_EQ(one->objectParent->Name(), "One");
  for (auto* o : one->objectList) {
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(o->Parent(), one->objectParent);
  }
  EXPECT_EQ(resources->GetObject("Missing"), nullptr);
  EXPECT_NE(scene.FindObject("Gold"), nullptr);
}

TEST_F(PoolFixture, HandOutTakesTheFrontAndMovesItToTheBack) {
  Build({Pool("One", 3, false)});
  // A copy, because the next hand-out reorders the live list and list[0] has to remain the old
  // front.
  auto list = resources->GetObject("One")->objectList;
  engine::SceneObject* got = pools->GetObject("One");
  EXPECT_EQ(got, list[0]);
  EXPECT_TRUE(got->ActiveSelf());
  EXPECT_EQ(resources->GetObject("One")->objectList.back(), got);
}

TEST_F(PoolFixture, GrowthOnlyWhenTheFrontIsActiveAndThePoolMayExpand) {
  struct Case {
    bool expand;
    std::size_t sizeAfterFourHandOuts;
    bool fourthIsNew;
  } cases[] = {{true, 4, true}, {false, 3, false}};
  for (const auto& c : cases) {
    Build({Pool("P", 3, c.expand)});
    auto original = resources->GetObject("P")->objectList;
    // Three hand-outs turn the list full circle: a b c, b c a, c a b, a b c. The fourth call
    // therefore meets a at the front, already active.
    for (int i = 0; i < 3; ++i) pools->GetObject("P");
    EXPECT_EQ(resources->GetObject("P")->objectList.size(), 3u);  // no growth while resting objects remain
    engine::SceneObject* fourth = pools->GetObject("P");
    EXPECT_EQ(resources->GetObject("P")->objectList.size(), c.sizeAfterFourHandOuts);
    // Looked up in the copy taken before the hand-outs, so an object made by growth is not found
    // there.
    bool isOriginal = std::find(original.begin(), original.end(), fourth) != original.end();
    EXPECT_EQ(!isOriginal, c.fourthIsNew);
    if (!c.expand) {
      EXPECT_EQ(fourth, original[0]);  // the least recently handed out, again
    }
    // GetObject without a name gives the scene object that carries the managers, not a pool. It is
    // destroyed, and a frame run, before the next case builds its own managers.
    scene.Destroy(&resources->GetObject());
    ctx.Frame(0.001f);
  }
}

TEST_F(PoolFixture, PutBackDeactivatesAllKeepsWorldPositionAndOrder) {
  Build({Pool("One", 2, false)});
  auto* elsewhere = scene.CreateObject("Board");
  elsewhere->GetTransform().SetPosition({5, 0, 0});
  engine::SceneObject* chip = pools->GetObject("One", {1, 2, 3}, engine::Quat(1, 0, 0, 0));
  // The board stands at x = 5, so the chip's local x becomes -4 while its world x stays 1. The
  // checks on 1 and 3 below therefore concern the world position.
  chip->GetTransform().SetParent(&elsewhere->GetTransform(), true);
  // Taken after the hand-out, when the chip is already at the back; putting back must not restore
  // the order from before it.
  auto order = resources->GetObject("One")->objectList;
  pools->ResetObjectList("One");
  EXPECT_EQ(resources->GetObject("One")->objectList, order);
  EXPECT_FALSE(chip->ActiveSelf());
  EXPECT_EQ(chip->Parent(), resources->GetObject("One")->objectParent);
  EXPECT_NEAR(chip->GetTransform().Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(chip->GetTransform().Position().z, 3.0f, 1e-5f);
}

TEST_F(PoolFixture, UnknownPoolGivesNothingAndSaysSo) {
  Build({Pool("One", 1, false)});
  // Capturing has to start before the calls, or their message would not be there to find.
  ctx.GetLog().StartCapture();
  ctx.GetLog().SetQuiet(true);
  EXPECT_EQ(pools->GetObject("Nope"), nullptr);
  pools->ResetObjectList("Nope");
  EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Error, "no object pool named \"Nope\""));
}

TEST_F(PoolFixture, APoolOfTwoThatMayExpandGivesThreeDistinctObjectsAndThenHoldsThree) {
  Build({Pool("Five", 2, true)});
  std::set<engine::SceneObject*> got;
  // The set keeps distinct pointers only, so handing out the same object twice would leave it at
  // two. The third call finds the front active and makes the third object.
  for (int i = 0; i < 3; ++i) got.insert(pools->GetObject("Five"));
  EXPECT_EQ(got.size(), 3u);
  EXPECT_EQ(resources->GetObject("Five")->objectList.size(), 3u);
  for (auto* o : got) EXPECT_TRUE(o->ActiveSelf());
}

TEST_F(PoolFixture, AfterPutBackTheNextHandOutTakesTheFrontAndNothingGrows) {
  Build({Pool("Gold", 2, true)});
  // The third hand-out grows the pool from two to three. After the reset all three rest, so the
  // next one finds an inactive front and needs no growth.
  for (int i = 0; i < 3; ++i) pools->GetObject("Gold");
  pools->ResetObjectList("Gold");
  ObjectData* pool = resources->GetObject("Gold");
  ASSERT_EQ(pool->objectList.size(), 3u) << "putting back makes nothing";
  engine::SceneObject* front = pool->objectList.front();
  EXPECT_EQ(pools->GetObject("Gold"), front);
  EXPECT_EQ(pool->objectList.size(), 3u);
}

// A new object is a child of the pool's parent, its first child, at the world origin, resting;
// made at build time it goes to the back of the list, made by growth to the front.
TEST_F(PoolFixture, AnObjectIsMadeRestingUnderThePoolsParentAtTheOrigin) {
  Build({Pool("One", 1, true)});
  ObjectData* pool = resources->GetObject("One");
  // With the parent away from the origin, an object placed at local zero would stand about 7.07
  // units off and fail the distance check below.
  pool->objectParent->GetTransform().SetPosition({3, 4, 5});
  for (bool isNew : {false, true}) {
    SCOPED_TRACE(isNew);
    pool->AddObject(isNew);
    engine::SceneObject* made = isNew ? pool->objectList.front() : pool->objectList.back();
    EXPECT_FALSE(made->ActiveSelf());
    EXPECT_EQ(made->Parent(), pool->objectParent);
    // The place among the children does not follow the place in the list: both ways of making put
    // the object first here.
    EXPECT_EQ(pool->objectParent->GetTransform().GetChild(0), &made->GetTransform());
    EXPECT_NEAR(glm::length(made->GetTransform().Position()), 0.0f, 1e-5f);
  }
}

TEST_F(PoolFixture, APoolThatMayNotGrowIgnoresTheManagersRequest) {
  Build({Pool("Soil", 1, false), Pool("Gold", 1, true)});
  // Soil may not expand and stays at one object, while Gold goes from one to two. The unknown name
  // has to pass without harm.
  resources->AddObject("Soil", true);
  resources->AddObject("Gold", true);
  resources->AddObject("Missing", true);
  EXPECT_EQ(resources->GetObject("Soil")->objectList.size(), 1u);
  EXPECT_EQ(resources->GetObject("Gold")->objectList.size(), 2u);
}

TEST_F(PoolFixture, AHandedOutObjectTakesTheGivenWorldPoseUnderAMovedParent) {
  Build({Pool("One", 1, false)});
  ObjectData* pool = resources->GetObject("One");
  pool->objectParent->GetTransform().SetPosition({10, 0, 0});
  engine::Quat turn = engine::EulerToQuat({0, 90, 0});
  engine::SceneObject* chip = pools->GetObject("One", {1, 2, 3}, turn);
  EXPECT_NEAR(glm::length(chip->GetTransform().Position() - engine::Vec3(1, 2, 3)), 0.0f, 1e-5f);
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and its
  // absolute value is compared.
  EXPECT_NEAR(std::abs(glm::dot(chip->GetTransform().Rotation(), turn)), 1.0f, 1e-5f);
  EXPECT_EQ(chip->Parent(), pool->objectParent) << "the object keeps its parent";
}

TEST_F(PoolFixture, AnObjectHandedBackAloneMovesToTheFront) {
  Build({Pool("One", 3, false)});
  engine::SceneObject* a = pools->GetObject("One");
  engine::SceneObject* b = pools->GetObject("One");
  b->SetActive(false);
  // After two hand-outs the list reads c, a, b. Moving b to the front gives b, c, a, so a is now
  // the back and b is the next to go out.
  pools->RemoveAddObjectToList("One", b);
  // A reference to the live list, so both ends have to be read before the next hand-out moves b to
  // the back again.
  auto& list = *pools->GetObjectPool("One");
  EXPECT_EQ(list.front(), b);
  EXPECT_EQ(list.back(), a);
  EXPECT_EQ(pools->GetObject("One"), b);
}

}  // namespace
