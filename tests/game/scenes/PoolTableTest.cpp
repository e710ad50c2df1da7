// The pool table of assets/config/ and how its rows become pool definitions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/core/Context.h"
#include "engine/platform/Paths.h"
#include "game/core/GameConstants.h"
#include "game/scenes/PoolTable.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// Gives each test a resource manager to fill, a library of templates and a captured log. Skipped
// rows show up as warnings there, so the log is how a test learns why a pool is missing.
class PoolTableFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
    resources = scene.CreateObject("Managers")->AddComponent<ResourceManager>();
  }
  std::string Write(const std::string& text) {
    // The counter gives each text its own file, because one test writes several before it loads
    // the first.
    std::string path = (scratch / ("pools-" + std::to_string(++files) + ".json")).string();
    // The stream closes at the end of the statement, so the file is complete when its path is
    // returned.
    std::ofstream(path) << text;
    return path;
  }
  // The template builds nothing. Loading needs just a name it can find, not a working object.
  void Register(const std::string& name) { prefabs.Register(name, engine::Prefab(name, [](engine::SceneObject&) {})); }
  bool Warned(const std::string& text) { return ctx.GetLog().Contains(engine::LogLevel::Warning, text); }

  ScratchDirectory scratch{"quorvella-pools"};
  engine::Context ctx;
  engine::Scene& scene = ctx.CreateEmptyScene();
  ResourceManager* resources = nullptr;
  PrefabLibrary prefabs;
  int files = 0;
};

TEST_F(PoolTableFixture, TheGamesTableDefinesEveryPoolTheGameUsesInItsGroup) {
  // Templates have to be registered before the table is loaded, because a row whose template is
  // unknown is skipped.
  for (const char* name : {"Chip/One", "Chip/Five", "Chip/Twenty", "Chip/Fifty", "Chip/OneHundred", "Chip/FiveHundred",
                           "Chip/OneThousand", "Gold", "Soil", "LeaderBoardRow"})
    Register(name);
  ASSERT_TRUE(LoadPoolTable(std::string(QUORVELLA_ASSETS_DIR) + "/config/pools.json", prefabs, *resources));
  // Lists a group's names in order and checks on the way that its pools have a template, at least
  // one object and leave to grow.
  auto names = [](const std::vector<ObjectData>& group) {
    std::vector<std::string> out;
    for (const ObjectData& d : group) {
      EXPECT_GE(d.count, 1) << d.name;
      EXPECT_TRUE(d.dataObject) << d.name;
      EXPECT_TRUE(d.shouldExpand) << d.name;
      out.push_back(d.name);
    }
    return out;
  };
  using Names = std::vector<std::string>;
  // The comparison covers order as well as content, so the money pools must stay sorted from the
  // smallest chip to the largest.
  EXPECT_EQ(names(resources->objectMoneyDataPool),
            (Names{GameConstants::ONE, GameConstants::FIVE, GameConstants::TWENTY, GameConstants::FIFTY,
                   GameConstants::ONEHUNDRED, GameConstants::FIVEHUNDRED, GameConstants::ONETHOUSAND}));
  EXPECT_EQ(names(resources->objectDefaultDataPool), (Names{GameConstants::GOLD, "LeaderBoard"}));
  EXPECT_EQ(names(resources->objectParticleDataPool), (Names{GameConstants::SOIL_PARTICLE}));
  EXPECT_EQ(resources->objectMoneyDataPool[0].dataObject.Name(), "Chip/One");
  // An empty log shows that no row of the shipped table was skipped.
  EXPECT_TRUE(ctx.GetLog().Captured().empty());
}

TEST_F(PoolTableFixture, EachBadRowIsSkippedWithItsReasonAndTheRestIsRead) {
  Register("T");
  // One good row comes first, then seven bad ones with a single fault apiece, so that each warning
  // can be traced to its cause.
  std::string path = Write(R"({"pools": [
    {"name": "Good", "count": 2, "template": "T", "shouldExpand": false, "group": "default"},
    {"name": "NoTemplate", "count": 2, "template": "Missing", "group": "money"},
    {"name": "NoGroup", "count": 2, "template": "T", "group": "furniture"},
    {"name": "Zero", "count": 0, "template": "T", "group": "money"},
    {"name": "Text", "count": "3", "template": "T", "group": "money"},
    {"name": "Flag", "count": 3, "template": "T", "group": "money", "shouldExpand": "yes"},
    {"count": 3, "template": "T", "group": "money"},
    7
  ]})");
  // Bad rows don't fail the load. It returns true as long as the file itself can be read as a
  // table.
  ASSERT_TRUE(LoadPoolTable(path, prefabs, *resources));
  ASSERT_EQ(resources->objectDefaultDataPool.size(), 1u);
  EXPECT_EQ(resources->objectDefaultDataPool[0].name, "Good");
  EXPECT_EQ(resources->objectDefaultDataPool[0].count, 2);
  EXPECT_FALSE(resources->objectDefaultDataPool[0].shouldExpand);
  // Five of the bad rows name the money group, so one let through by mistake would show here.
  EXPECT_TRUE(resources->objectMoneyDataPool.empty());
  EXPECT_TRUE(Warned("pool \"NoTemplate\" skipped: no template \"Missing\" is registered"));
  EXPECT_TRUE(Warned("pool \"NoGroup\" skipped: no group \"furniture\""));
  EXPECT_TRUE(Warned("pool \"Zero\" skipped: its \"count\""));
  // A number written as text is refused and not converted.
  EXPECT_TRUE(Warned("pool \"Text\" skipped: its \"count\""));
  EXPECT_TRUE(Warned("pool \"Flag\" skipped: its \"shouldExpand\""));
  // A row without a name is reported as "?", since there is nothing else to call it.
  EXPECT_TRUE(Warned("pool \"?\" skipped: its \"name\" is no text"));
  EXPECT_TRUE(Warned("skipped: it is no object"));
}

TEST_F(PoolTableFixture, AMissingOrMalformedTableIsAnErrorAndDefinesNothing) {
  // In turn: no file, text that is not JSON, "pools" as an object instead of an array, and an
  // array at the top level.
  for (const std::string& path :
       {std::string("/nowhere/pools.json"), Write("{not json"), Write(R"({"pools": {}})"), Write("[]")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(LoadPoolTable(path, prefabs, *resources));
  }
  EXPECT_TRUE(resources->objectMoneyDataPool.empty());
  // One log line for each of the four paths, so a failed load reports itself once.
  EXPECT_EQ(ctx.GetLog().Captured().size(), 4u);
}

TEST_F(PoolTableFixture, TheTableIsFoundInTheAssetsDirectory) {
  // Without paths in the context the answer is an empty string and not a guess at a directory.
  EXPECT_EQ(PoolTablePath(ctx), "");
  ctx.Provide(std::make_unique<engine::Paths>(engine::Paths{"/data", "/config", "/game/assets"}));
  EXPECT_EQ(PoolTablePath(ctx), "/game/assets/config/pools.json");
}

}  // namespace
