/*
 * Runs command lines through app::ParseOptions and checks both outcomes: the fields of the options
 * that come back, and the error text when none do. Parse turns each list of words into an argc and
 * argv pair, so a test names just what follows the program name. Several tests also parse a line
 * without the option under test, to pin its default. The refusal tests look for a fragment of the
 * message, which leaves the wording around it free to change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Options.h"

namespace {

// Takes `args` by value because the program name is inserted in front and argv points into the
// strings' own writable buffers. The insert has to come before the pointers are gathered, since it
// moves the strings. The count includes the program name: {"--fly"} gives an argc of 2.
std::optional<app::Options> Parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "quorvella");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(OptionsTest, ParsesEveryOption) {
  std::string error;
  auto o = Parse({"--headless", "--frames", "600", "--seed", "17", "--data-dir", "/tmp/q", "--size", "2340x1080",
                  "--redraw-every-frame"},
                 error);
  // ASSERT rather than EXPECT, because the lines below dereference the result and the test must
  // stop here when there is none.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->redrawEveryFrame);
  // An empty command line, with an argc of 1, is valid and leaves the flag off.
  EXPECT_FALSE(Parse({}, error)->redrawEveryFrame);
  EXPECT_EQ(*o->frames, 600);
  EXPECT_EQ(*o->seed, 17u);
  EXPECT_EQ(o->dataDir, "/tmp/q");
  EXPECT_EQ(o->width, 2340);
  EXPECT_EQ(o->height, 1080);
}

TEST(OptionsTest, AutomationIsOffUnlessAsked) {
  std::string error;
  auto plain = Parse({"--headless"}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_FALSE(plain->automation);
  // Here --headless comes second, so it is also checked that --automation takes no value and does
  // not swallow the next word.
  auto served = Parse({"--automation", "--headless"}, error);
  ASSERT_TRUE(served) << error;
  EXPECT_TRUE(served->automation);
  EXPECT_TRUE(served->headless);
}

TEST(OptionsTest, SimulatedThrowsRunHeadlessWithEitherPull) {
  std::string error;
  auto plain = Parse({"--headless", "--simulate-throws", "20000", "--seed", "1"}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(*plain->simulateThrows, 20000);
  EXPECT_EQ(plain->pull, "instant");
  auto dragged = Parse({"--headless", "--simulate-throws", "5", "--pull", "drag"}, error);
  ASSERT_TRUE(dragged) << error;
  EXPECT_EQ(dragged->pull, "drag");
  // The optional stays empty unless asked for, which keeps "not simulating" apart from a count.
  EXPECT_FALSE(Parse({"--headless"}, error)->simulateThrows);
}

TEST(OptionsTest, AScreenshotTakesAFileAndATimeInSeconds) {
  std::string error;
  auto o = Parse({"--screenshot", "/tmp/shot.png", "--screenshot-at", "2.5", "--size", "800x600"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->screenshotPath, "/tmp/shot.png");
  EXPECT_DOUBLE_EQ(o->screenshotAt, 2.5);
  EXPECT_EQ(o->width, 800);
  auto plain = Parse({"--screenshot", "a.png"}, error);
  ASSERT_TRUE(plain);
  // Given just the file, the time falls back to zero seconds.
  EXPECT_DOUBLE_EQ(plain->screenshotAt, 0);
}

TEST(OptionsTest, AutoplayRunsHeadlessForAGivenNumberOfTurns) {
  std::string error;
  auto options = Parse({"--headless", "--autoplay", "1000", "--seed", "7"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(*options->autoplay, 1000);
  EXPECT_EQ(*options->seed, 7u);
  EXPECT_FALSE(Parse({"--headless"}, error)->autoplay);
}

TEST(OptionsTest, RefusesBadValuesWithAReadableReason) {
  // Each row breaks one rule. Rows with a bad count carry --headless, so the demand for --headless
  // cannot be the reason reported instead. "0x100" has the right shape but a width of zero.
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-3"}, "--frames needs a whole number"},
      {{"--seed", "abc"}, "--seed needs a whole number"},
      {{"--size", "1920"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "0x100"}, "--size needs WIDTHxHEIGHT"},
      {{"--data-dir", ""}, "--data-dir needs a directory"},
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--headless", "--simulate-throws", "0"}, "--simulate-throws needs a number of throws"},
      {{"--headless", "--simulate-throws", "many"}, "--simulate-throws needs a number of throws"},
      {{"--simulate-throws", "10"}, "add --headless"},
      {{"--headless", "--simulate-throws", "10", "--pull", "flick"}, "--pull needs instant or drag"},
      {{"--headless", "--autoplay", "-1"}, "--autoplay needs a number of turns"},
      {{"--autoplay", "10"}, "--autoplay runs without a window"},
      {{"--headless", "--autoplay", "3", "--simulate-throws", "3"}, "cannot be used together"},
      {{"--screenshot-at", "soon"}, "--screenshot-at needs seconds"},
      {{"--screenshot-at", "-1"}, "--screenshot-at needs seconds"},
      {{"--screenshot-at", ""}, "--screenshot-at needs seconds"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--headless", "--screenshot", "x.png"}, "needs a window"},
  };
  for (const auto& c : cases) {
    // A fresh string for each row, so that a message left by the row before cannot satisfy the
    // search.
    std::string error;
    EXPECT_FALSE(Parse(c.args, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace

namespace {
TEST(OptionsTest, TheClockTakesALocalTimeInOneShape) {
  std::string error;
  auto o = Parse({"--headless", "--clock", "2026-12-25T08:00:00"}, error);
  ASSERT_TRUE(o) << error;
  ASSERT_TRUE(o->clock);
  EXPECT_EQ(*o->clock, engine::DateTime::FromCivil(2026, 12, 25, 8, 0, 0, engine::DateTimeKind::Local));
  EXPECT_FALSE(Parse({"--headless"}, error)->clock) << "the device's time by default";
  // Three different failures: no date at all, a date without its time, and the right shape with a
  // day that February does not have.
  for (const char* bad : {"tomorrow", "2026-12-25", "2026-02-30T08:00:00"}) {
    EXPECT_FALSE(Parse({"--clock", bad}, error)) << bad;
    EXPECT_NE(error.find("--clock"), std::string::npos);
  }
  EXPECT_FALSE(Parse({"--clock"}, error));
}
}  // namespace
