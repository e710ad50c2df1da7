/*
 * Round-trips block-compressed images through the KTX writer and reader, then feeds the reader
 * damaged copies. Both tests start from the same three-level sample and share one temporary path,
 * which the fixture derives from the running test's name and deletes afterwards. The damage test
 * writes one good file, keeps its bytes in memory, and for each case changes a fresh copy, writes
 * it back and reads it.
 */
#include "engine/render/KtxFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

namespace engine::render {
namespace {

class KtxFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = ::testing::TempDir() + "/ktx-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ktx";
  }
  void TearDown() override { std::filesystem::remove(file); }

  // 10 x 6 of DXT5 blocks, three levels of recognisable bytes.
  static BlockImage Sample() {
    BlockImage image{BlockFormat::Bc3, 10, 6, {}};
    for (int n = 0; n < 3; ++n) {
      // Blocks cover 4 x 4 pixels and sides round up: 10 x 6 takes 3 x 2 blocks of 16 bytes, 96 in
      // all, then 5 x 3 takes 32 and 2 x 1 takes 16.
      std::vector<std::uint8_t> level(LevelBytes(image.format, LevelSide(10, n), LevelSide(6, n)));
      for (std::size_t i = 0; i < level.size(); ++i) level[i] = static_cast<std::uint8_t>(i * 7 + n);
      image.levels.push_back(level);
    }
    return image;
  }
  std::vector<char> Bytes() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Rewrite(const std::vector<char>& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // reader opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  }
  std::string file;
};

// The 32-bit header field at `index` (0: endianness, 4: internal format, 11: levels).
void SetField(std::vector<char>& bytes, int index, std::uint32_t value) {
  std::memcpy(bytes.data() + 12 + 4 * index, &value, 4);
}

TEST_F(KtxFileTest, WrittenImagesReadBackAsTheyWere) {
  for (BlockFormat format : {BlockFormat::Bc1, BlockFormat::Bc3}) {
    BlockImage image = Sample();
    image.format = format;
    // DXT1 blocks take 8 bytes, half of DXT5's, so level 0 shrinks from 96 to 48 bytes.
    for (int n = 0; n < 3; ++n) image.levels[n].resize(LevelBytes(format, LevelSide(10, n), LevelSide(6, n)));
    ASSERT_EQ(WriteKtxFile(file, image), "");
    BlockImage read;
    ASSERT_EQ(ReadKtxFile(file, read), "");
    EXPECT_EQ(read.format, image.format);
    EXPECT_EQ(read.width, 10);
    EXPECT_EQ(read.height, 6);
    EXPECT_EQ(read.levels, image.levels);
  }
}

TEST_F(KtxFileTest, DamagedFilesAreRefusedSayingWhatIsWrong) {
  ASSERT_EQ(WriteKtxFile(file, Sample()), "");
  const std::vector<char> good = Bytes();
  struct Damage {
    std::string what, expected;
    std::function<void(std::vector<char>&)> apply;
  };
  // The cuts follow the layout: a 64-byte header, key and value data, then each level's 4-byte
  // size and its blocks. Dropping 16 + 4 bytes removes level 2 with its size. Sides 10, 5, 2, 1
  // allow four levels, so five are too many. Field 20 lies at byte 92, so that case needs 28 bytes
  // of key and value data before level 0's size.
  const std::vector<Damage> cases = {
      {"empty", "truncated header", [](auto& b) { b.clear(); }},
      {"cut in the header", "truncated header", [](auto& b) { b.resize(40); }},
      {"cut in the key and value data", "truncated key and value data", [](auto& b) { b.resize(70); }},
      {"cut before a level's size", "truncated before level 2",
       [&](auto& b) { b.resize(b.size() - LevelBytes(BlockFormat::Bc3, 2, 1) - 4); }},
      {"cut inside the last level", "truncated in level 2", [](auto& b) { b.pop_back(); }},
      {"another container", "not a KTX 1.1 file", [](auto& b) { b[5] = '2'; }},
      {"other byte order", "byte order", [](auto& b) { SetField(b, 0, 0x01020304); }},
      {"uncompressed", "not a compressed image", [](auto& b) { SetField(b, 1, 0x1401); }},
      {"other blocks", "neither DXT1 nor DXT5", [](auto& b) { SetField(b, 4, 0x8E8C); }},
      {"no width", "out of range", [](auto& b) { SetField(b, 6, 0); }},
      {"a cube map", "not a flat 2D image", [](auto& b) { SetField(b, 10, 6); }},
      {"no levels", "0 levels", [](auto& b) { SetField(b, 11, 0); }},
      {"more levels than the size has", "5 levels", [](auto& b) { SetField(b, 11, 5); }},
      {"wrong size of a level", "level 0 holds", [](auto& b) { SetField(b, 20, 64); }},
  };
  for (const Damage& d : cases) {
    std::vector<char> bytes = good;
    d.apply(bytes);
    Rewrite(bytes);
    // Starts filled, so the check for empty levels shows that a failed read clears old content.
    BlockImage read = Sample();
    const std::string error = ReadKtxFile(file, read);
    EXPECT_NE(error.find(file), std::string::npos) << d.what << ": " << error;
    EXPECT_NE(error.find(d.expected), std::string::npos) << d.what << ": " << error;
    EXPECT_TRUE(read.levels.empty()) << d.what;
  }
  std::filesystem::remove(file);
  BlockImage read;
  EXPECT_NE(ReadKtxFile(file, read).find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace engine::render
