/*
 * Feeds command lines to app::ParseOptions and checks the values it returns, or the error text it
 * leaves when it refuses a line.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Options.h"

namespace {

std::optional<app::Options> Parse(std::vector<std::string> args, std::string& error) {
  // The program's name takes slot 0, as in a real argv. It goes in before the pointers are
  // gathered, because an insert moves the strings they would point at.
  args.insert(args.begin(), "quorvella");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(ScreenshotOptionsTest, TakesAFileAndATimeInSeconds) {
  std::string error;
  auto o = Parse({"--screenshot", "/tmp/shot.png", "--screenshot-at", "2.5", "--size", "800x600"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->screenshotPath, "/tmp/shot.png");
  EXPECT_DOUBLE_EQ(o->screenshotAt, 2.5);
  EXPECT_EQ(o->width, 800);
  auto plain = Parse({"--screenshot", "a.png"}, error);
  ASSERT_TRUE(plain);
  EXPECT_DOUBLE_EQ(plain->screenshotAt, 0);
}

TEST(ScreenshotOptionsTest, RefusesBadTimesMissingValuesAndHeadlessRuns) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  } cases[] = {
      {{"--screenshot-at", "soon"}, "--screenshot-at"},
      {{"--screenshot-at", "-1"}, "--screenshot-at"},
      {{"--screenshot-at", ""}, "--screenshot-at"},
      {{"--screenshot"}, "--screenshot"},
      {{"--headless", "--screenshot", "x.png"}, "window"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
    // The message has to name the option at fault, or the window that a headless run lacks.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
