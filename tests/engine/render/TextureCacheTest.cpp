/*
 * Writes small PNG files to a temporary folder and reads them back through TextureCache, by path
 * without extension. Loading yields a texture of known size whose pixels are read from the file
 * later, on first use, and can be released and read again. Editing cuts that tie: the pixels then
 * exist only in memory and must not be dropped. The cache hands out the same object for the same
 * request but does not remember failures.
 */
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/ImageFile.h"

namespace engine::render {
namespace {

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the folder after the running test keeps the files of one test out of the others, even
    // when they run at the same time.
    root = ::testing::TempDir() + "/textures-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(root + "/Boards");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // Builds RGBA bytes row by row. Red alternates between neighbours and blue grows by 10 with each
  // column, so shifted or mirrored columns show. An alpha of 200 would change the red of the lit
  // pixels if colours were premultiplied. Blue stays in range up to a width of 26.
  static Texture Checker(int w, int h) {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        bool on = (x + y) % 2 == 0;
        px.insert(px.end(), {static_cast<std::uint8_t>(on ? 255 : 0), 40, static_cast<std::uint8_t>(x * 10), 200});
      }
    return Texture(w, h, px);
  }
  std::string root;
};

TEST_F(TextureCacheTest, LoadsPngByPathWithoutExtensionOnce) {
  Texture image = Checker(6, 3);
  ASSERT_EQ(WritePngFile(root + "/Boards/Bronze.png", image), "");
  TextureCache cache(root);
  TexturePtr loaded = cache.LoadTexture("Boards/Bronze");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 6);
  EXPECT_EQ(loaded->Height(), 3);
  EXPECT_FALSE(loaded->PixelsLoaded()) << "the pixels are read when first needed";
  EXPECT_EQ(loaded->Pixels(), image.Pixels());  // top row first, straight alpha kept
  // The second request returns the same object, not an equal copy.
  EXPECT_EQ(cache.LoadTexture("Boards/Bronze"), loaded);
}

TEST_F(TextureCacheTest, ReleasedPixelsAreReadAgainUnlessEditedAndABrokenFileGivesTransparency) {
  ASSERT_EQ(WritePngFile(root + "/Coin.png", Checker(4, 2)), "");
  TextureCache cache(root);
  TexturePtr coin = cache.LoadTexture("Coin");
  ASSERT_NE(coin, nullptr);
  // This has to be a copy, as the texture gives up its own pixels two lines further on.
  const std::vector<std::uint8_t> original = coin->Pixels();
  const std::uint64_t version = coin->Version();
  coin->ReleasePixels();
  EXPECT_FALSE(coin->PixelsLoaded());
  EXPECT_EQ(coin->Pixels(), original);
  EXPECT_EQ(coin->Version(), version) << "the same image: nothing to upload again";

  coin->MutablePixels()[0] = 7;
  coin->ReleasePixels();
  EXPECT_TRUE(coin->PixelsLoaded()) << "edited pixels are not in the file";
  EXPECT_EQ(coin->Pixels()[0], 7);

  ASSERT_EQ(WritePngFile(root + "/Gem.png", Checker(3, 3)), "");
  TexturePtr gem = cache.LoadTexture("Gem");
  ASSERT_NE(gem, nullptr);
  // The texture was created as 3 by 3 and its pixels have not been read. The file now holds 5 by
  // 1, so reading gives 36 zero bytes, transparent pixels at the old size, and no mismatch between
  // size and data.
  ASSERT_EQ(WritePngFile(root + "/Gem.png", Checker(5, 1)), "");  // replaced before it was drawn
  EXPECT_EQ(gem->Pixels(), std::vector<std::uint8_t>(3 * 3 * 4, 0)) << "the size laid out stays";
}

TEST_F(TextureCacheTest, ImagesReadSideBySideMatchTheirFilesAndTakenPixelsAreReadAgain) {
  TextureCache cache(root);
  std::vector<TexturePtr> tiles;
  // Holds plain pointers; the tiles vector keeps the textures alive while LoadPixels works on
  // them.
  std::vector<const Texture*> pending;
  for (int i = 0; i < 7; ++i) {
    ASSERT_EQ(WritePngFile(root + "/Tile" + std::to_string(i) + ".png", Checker(3 + i, 2)), "");
    tiles.push_back(cache.LoadTexture("Tile" + std::to_string(i)));
    ASSERT_NE(tiles.back(), nullptr);
    pending.push_back(tiles.back().get());
  }
  LoadPixels(pending);
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(tiles[i]->PixelsLoaded()) << i;
    // The widths run from 3 to 9, so pixels that ended up in the wrong texture would differ in
    // length.
    EXPECT_EQ(tiles[i]->Pixels(), Checker(3 + i, 2).Pixels()) << i;
  }

  // A texture with a file can hand over its pixels and read them again, while one made in memory
  // must keep its own.
  EXPECT_EQ(tiles[0]->TakePixels(), Checker(3, 2).Pixels());
  EXPECT_FALSE(tiles[0]->PixelsLoaded()) << "moved out: the file still has them";
  EXPECT_EQ(tiles[0]->Pixels(), Checker(3, 2).Pixels());
  Texture inMemory = Checker(2, 2);
  EXPECT_EQ(inMemory.TakePixels(), Checker(2, 2).Pixels());
  EXPECT_EQ(inMemory.Pixels(), Checker(2, 2).Pixels()) << "nowhere else to read them from: copied";
}

TEST_F(TextureCacheTest, ABlockFileBesideTheImageIsKeptUntilThePixelsAreEdited) {
  ASSERT_EQ(WritePngFile(root + "/Boards/Bronze.png", Checker(4, 4)), "");
  ASSERT_EQ(WritePngFile(root + "/Plain.png", Checker(4, 4)), "");
  // An empty file is enough, since the texture only reports its path here.
  std::fclose(std::fopen((root + "/Boards/Bronze.ktx").c_str(), "wb"));
  TextureCache cache(root);
  TexturePtr bronze = cache.LoadTexture("Boards/Bronze");
  ASSERT_NE(bronze, nullptr);
  EXPECT_EQ(bronze->BlockFile(), root + "/Boards/Bronze.ktx");
  EXPECT_EQ(cache.LoadTexture("Plain")->BlockFile(), "");
  // Asking for writable pixels drops the link to the block file, which would otherwise go on
  // showing the old image.
  bronze->MutablePixels()[0] = 1;
  EXPECT_EQ(bronze->BlockFile(), "") << "the blocks no longer show these pixels";
}

TEST_F(TextureCacheTest, MissingImagesAreNullAndFoundOnceTheyAppear) {
  TextureCache cache(root);
  // A failed lookup must not be stored, or the load after the file is written would still return
  // null.
  EXPECT_EQ(cache.LoadTexture("Boards/Gold"), nullptr);
  EXPECT_EQ(cache.LoadTexture(""), nullptr);
  EXPECT_EQ(cache.LoadSprite("Boards/Gold"), nullptr);
  ASSERT_EQ(WritePngFile(root + "/Boards/Gold.png", Checker(2, 2)), "");
  EXPECT_NE(cache.LoadTexture("Boards/Gold"), nullptr);
}

TEST_F(TextureCacheTest, SpritesCoverTheWholeImage) {
  ASSERT_EQ(WritePngFile(root + "/Nugget.png", Checker(8, 4)), "");
  TextureCache cache(root);
  SpritePtr sprite = cache.LoadSprite("Nugget", 50);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->pixelRect, (Rect{0, 0, 8, 4}));
  EXPECT_EQ(sprite->texture, cache.LoadTexture("Nugget"));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 50);
  // The same path and the same pixels per unit give the same sprite object.
  EXPECT_EQ(cache.LoadSprite("Nugget", 50), sprite);
}

TEST_F(TextureCacheTest, NonImagesAndUnwritablePathsReportFailure) {
  std::FILE* f = std::fopen((root + "/Broken.png").c_str(), "wb");
  std::fputs("not a png", f);
  std::fclose(f);
  EXPECT_EQ(TextureCache(root).LoadTexture("Broken"), nullptr);
  // WritePngFile returns an error text, empty on success. It does not create missing folders, and
  // it refuses an image without pixels.
  EXPECT_NE(WritePngFile(root + "/missing/dir/x.png", Checker(1, 1)), "");
  EXPECT_NE(WritePngFile(root + "/empty.png", Texture(0, 0, {})), "");
}

}  // namespace
}  // namespace engine::render
