// The game's final mix, recorded by the binary over whole headless turns: loud landings and
// coins are tamed by the limiter, so no sample reaches full scale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "WavFile.h"

namespace fs = std::filesystem;

namespace {

TEST(RecordedMix, TurnsOfTheGameNeverReachFullScale) {
  // The process id in the name keeps runs at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("quorvella-mix-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path mix = dir / "mix.wav";
  const std::string command = std::string(QUORVELLA_BINARY_DIR) + "/app/quorvella --headless --autoplay 15 --seed 5 " +
                              "--data-dir " + (dir / "data").string() + " --record-mix " + mix.string() + " > " +
                              (dir / "out.json").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto file = engine::audio::testing::ReadWav16(mix.string());
  ASSERT_EQ(file.rate, 44100);
  ASSERT_EQ(file.channels, 2);
  // Samples are counted over both channels, so thirty seconds come to 2 x 44100 x 30 = 2,646,000.
  EXPECT_GT(file.samples.size(), 2u * 44100 * 30) << "at least half a minute of play";
  EXPECT_EQ(engine::audio::testing::FullScaleCount(file), 0);
  // A silent file would also have no sample at full scale, so the peak must show that something
  // was recorded.
  EXPECT_GT(engine::audio::testing::PeakOf(file), 0.2f) << "the turns were heard";
  fs::remove_all(dir);
}

TEST(RecordedMix, AMixFileThatCannotBeWrittenStopsTheRun) {
  // The directory in the path does not exist, so the file cannot be created, and the run must end
  // with a non-zero status. Its error output is discarded.
  const std::string command = std::string(QUORVELLA_BINARY_DIR) +
                              "/app/quorvella --headless --frames 1 --record-mix /nonexistent/dir/mix.wav 2>/dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
