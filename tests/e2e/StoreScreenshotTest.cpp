// The store and the property showcase in a real window at 1920 x 1080 and 2340 x 1080, written as
// screenshots (build/screenshots/<screen>-<width>.png) and read back.
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotSteps.h"
#include "StoreSteps.h"
#include "engine/render/Camera.h"
#include "game/core/Records.h"
#include "game/economy/PropertyController.h"
#include "game/economy/SaveStoreItem.h"
#include "game/economy/StorePopupView.h"

namespace {

// The width in the name keeps the shots of the two window sizes apart, so "store-popup" at 1920
// becomes "store-popup-1920" and does not overwrite the one at 2340.
std::string Name(const char* screen, ScreenSize size) { return std::string(screen) + "-" + std::to_string(size.width); }

// Gold needs low blue, so white fails here though it passes IsBright, which sets no limit on blue.
// IsRed compares the channels instead of using a fixed level: (120, 40, 40) is red, while a grey
// of whatever brightness is not.
bool IsGold(Rgb c) { return c.r > 170 && c.g > 120 && c.b < 110; }
bool IsBright(Rgb c) { return c.r > 200 && c.g > 160; }
bool IsRed(Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }

// The offset is added in screen pixels after the centre is found, so it does not scale with the
// window. The name has to match exactly one object; give a path when a bare name is shared.
Rgb AtControl(GameHarness& game, const engine::render::Texture& shot, const std::string& name, engine::Vec2 offset = {}) {
  auto found = engine::automation::FindByName(game.Context(), name);
  EXPECT_EQ(found.size(), 1u) << name;
  engine::Vec2 c = found.front()->GetComponent<engine::ui::RectTransform>()->ScreenCenter() + offset;
  return PixelAt(shot, int(c.x), int(c.y));
}

// The screen pixel over a point of the showcase's piece of owned-index `index`.
Rgb AtPiece(GameHarness& game, const engine::render::Texture& shot, int index, engine::Vec3 local) {
  // Property items are numbered from 12 and the furniture list from 0, so item 15 is entry 3 and
  // item 20 is entry 8. The index must not be below 12.
  engine::SceneObject* piece = PropertyController::instance()->furnitures[std::size_t(index - 12)];
  // The piece's scale is not applied, so `local` is a distance in world units along the piece's
  // own axes.
  engine::Vec3 world = piece->GetTransform().Position() + piece->GetTransform().Rotation() * local;
  engine::Vec3 screen = engine::render::Camera::Main(game.Context())->WorldToScreenPoint(world);
  return PixelAt(shot, int(screen.x), int(screen.y));
}

TEST(StoreScreenshot, BothTabsAndAnItemPopupOwnedAndNotOwned) {
  for (ScreenSize size : kScreenSizes) {
    SCOPED_TRACE(size.width);
    HarnessOptions options;
    options.welcomeBonusTaken = true;
    GameHarness game(WindowedAt(size, options));
    Settle(game);
    // Set before the store opens, and ample for upgrade 3, which has to be bought for the sold
    // popup at the end of the test.
    Player().playerData().coins = 1000000;
    Go(game, "Store");
    OpenItem(game, UpgradeTile(3));
    BuyShown(game);
    Settle(game);
    engine::render::TexturePtr upgrades = Screenshot(game, Name("store-upgrades", size));
    ASSERT_NE(upgrades, nullptr);
    // Beside the tabs' labels: the tab shown is the bright one.
    EXPECT_TRUE(IsBright(AtControl(game, *upgrades, "btnBoardUpgrade", {-150, -36})));
    // The same point is read on both tabs, and again after the switch with the results swapped, so
    // tabs drawn alike would fail.
    EXPECT_FALSE(IsBright(AtControl(game, *upgrades, "btnPropertyItems", {-150, -36})));

    game.Ok({{"cmd", "click"}, {"name", "btnPropertyItems"}});
    Settle(game);
    engine::render::TexturePtr properties = Screenshot(game, Name("store-property", size));
    ASSERT_NE(properties, nullptr);
    EXPECT_TRUE(IsBright(AtControl(game, *properties, "btnPropertyItems", {-150, -36})));
    EXPECT_FALSE(IsBright(AtControl(game, *properties, "btnBoardUpgrade", {-150, -36})));
    // This item has not been bought, so its popup still offers the buy button.
    OpenItem(game, PropertyTile(3));
    Settle(game);
    engine::render::TexturePtr offer = Screenshot(game, Name("store-popup", size));
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(IsGold(AtControl(game, *offer, "rectStorePopupPanel/btnBuy", {-100, 0}))) << "the buy button";
    // The popup is modal and would cover the tab button clicked next.
    game.Ok({{"cmd", "click"}, {"name", "rectStorePopupPanel/btnClose"}});
    Settle(game);

    game.Ok({{"cmd", "click"}, {"name", "btnBoardUpgrade"}});
    OpenItem(game, UpgradeTile(3));
    Settle(game);
    engine::render::TexturePtr sold = Screenshot(game, Name("store-popup-sold", size));
    ASSERT_NE(sold, nullptr);
    EXPECT_FALSE(Shown(game, "rectStorePopupPanel/btnBuy"));
    const engine::ui::Text& stamp = *Store().storePopupView->soldGO->GetComponent<engine::ui::Text>();
    engine::Vec2 at = stamp.GetRectTransform()->ScreenCenter();
    int red = 0;  // the letters of the stamp, somewhere across its middle
    // This takes 61 samples, 4 pixels apart, along one row. Many fall between the letters, so more
    // than three red ones are enough.
    for (int dx = -120; dx <= 120; dx += 4) red += IsRed(PixelAt(*sold, int(at.x) + dx, int(at.y)));
    EXPECT_GT(red, 3) << "the sold mark";
  }
}

TEST(StoreScreenshot, TheShowcaseEmptyAndFullyFurnished) {
  for (ScreenSize size : kScreenSizes) {
    SCOPED_TRACE(size.width);
    for (bool everything : {false, true}) {
      SCOPED_TRACE(everything ? "everything owned" : "nothing owned");
      HarnessOptions options;
      options.welcomeBonusTaken = true;
      GameHarness game(WindowedAt(size, options));
      Settle(game);
      std::string owned;
      // With nothing owned the loop never runs and the list stays empty. Otherwise it becomes
      // "12,13," and so on up to "28,", with the trailing comma the store itself writes.
      for (int i = 12; everything && i <= 28; ++i) owned += std::to_string(i) + ",";
      // No purchase is made here, so the list has to be saved before the showcase is opened.
      Common::Utils::Save(SaveStoreItem::STORE_DATA, SaveItem{owned});
      game.Ok({{"cmd", "click"}, {"name", "btnProperty"}});
      Settle(game);
      engine::render::TexturePtr arrival = Screenshot(game, Name(everything ? "showcase-full-popup" : "showcase-empty-popup", size));
      ASSERT_NE(arrival, nullptr);
      // The showcase opens with a popup over it; the furniture is read only from the second shot,
      // after this is closed.
      game.Ok({{"cmd", "click"}, {"name", "btnClose"}});
      Settle(game);
      engine::render::TexturePtr room = Screenshot(game, Name(everything ? "showcase-full" : "showcase-empty", size));
      ASSERT_NE(room, nullptr);
      EXPECT_EQ(room->Width(), size.width);
      // Both points are also read in the empty room, where they must not be red. That shows the
      // colour comes from the piece and not from the wall or floor behind it.
      const Rgb sofa = AtPiece(game, *room, 15, {0.72f, 0.56f, -0.1f});  // a cushion of the red sofa
      const Rgb rug = AtPiece(game, *room, 20, {0.6f, 0.02f, 0.3f});     // the rug's red field
      EXPECT_EQ(IsRed(sofa), everything);
      EXPECT_EQ(IsRed(rug), everything);
      EXPECT_TRUE(Shown(game, "btnBackToGame"));
    }
  }
}

}  // namespace
