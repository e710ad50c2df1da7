// The resource list in assets/Resources/README.md and the files agree: every listed path resolves
// to a file that decodes at the listed size, and every file is listed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/render/KtxFile.h"
#include "tests/assets/ResourceFiles.h"

namespace quorvella::assets_test {
namespace {

namespace fs = std::filesystem;

// One table row, kept as text. `path` has no extension, and `size` is compared as a string, so its
// spacing in the README matters.
struct Listed {
  std::string path, extension, size;
};

// Keeps a line only when the whole of it fits the row pattern; headings and other tables fall
// through. So does a mistyped row, and EveryFileIsListedOnce then reports its file as not listed.
std::vector<Listed> ReadmeEntries() {
  std::ifstream in(ResourceDir() / "README.md");
  const std::regex row(R"(^\| `([^`]+)` \| (png|ktx|ogg|wav) \| [^|]+ \| ([^|]+) \| \d+ \|$)");
  std::vector<Listed> out;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_match(line, m, row)) out.push_back({m[1], m[2], m[3]});
  }
  return out;
}

TEST(Catalogue, ListsTheResources) {
  // Colour sprites, dice, boards, chips, roll numbers, mining, store, interface, icons, sounds.
  EXPECT_GT(ReadmeEntries().size(), 100u);
}

TEST(Catalogue, EveryListedPathResolvesAndDecodesAtItsListedSize) {
  for (const Listed& e : ReadmeEntries()) {
    SCOPED_TRACE(e.path + "." + e.extension);
    if (e.extension == "ktx") {  // blocks beside the PNG, which the loader finds first
      engine::render::BlockImage blocks;
      // An empty string means the file was read; otherwise the failure shows the returned text.
      ASSERT_EQ(engine::render::ReadKtxFile((ResourceDir() / (e.path + ".ktx")).string(), blocks), "");
      EXPECT_EQ(std::to_string(blocks.width) + " x " + std::to_string(blocks.height), e.size);
      EXPECT_EQ(int(blocks.levels.size()), engine::render::FullLevelCount(blocks.width, blocks.height));
      continue;
    }
    const auto file = Resolve(e.path);
    ASSERT_TRUE(file.has_value());
    // Resolve takes the first extension that exists, so a .wav row fails here if a .png or .ogg
    // has the same path.
    EXPECT_EQ(file->extension(), "." + e.extension);
    if (e.extension == "png") {
      const DecodedImage image = DecodeImage(*file);
      ASSERT_GT(image.width, 0) << "does not decode";
      // Decoding expands every image to four channels, so only the count stored in the file tells
      // whether it had alpha.
      EXPECT_EQ(image.channelsInFile, 4) << "not RGBA";
      EXPECT_EQ(std::to_string(image.width) + " x " + std::to_string(image.height), e.size);
    } else {
      const DecodedSound sound = DecodeSound(*file);
      ASSERT_FALSE(sound.samples.empty()) << "does not decode";
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%.2f s", sound.Seconds());
      // Only the part before a comma is the length; without a comma, find gives npos and the whole
      // text is compared.
      EXPECT_EQ(e.size.substr(0, e.size.find(',')), seconds);
    }
  }
}

TEST(Catalogue, EveryFileIsListedOnce) {
  // A multiset, so that a path listed twice counts 2 and fails the exact count below.
  std::multiset<std::string> listed;
  for (const Listed& e : ReadmeEntries()) listed.insert(e.path + "." + e.extension);
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(ResourceDir())) {
    if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
    files.insert(fs::relative(entry.path(), ResourceDir()).generic_string());
  }
  for (const std::string& f : files) EXPECT_EQ(listed.count(f), 1u) << f;
  for (const std::string& l : listed) EXPECT_TRUE(files.count(l)) << l << " is listed but missing";
}

}  // namespace
}  // namespace quorvella::assets_test
