// The automation protocol through the real binary: requests on its standard input, answers on
// its standard output.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Runs the program once in a shell with the requests as its input, one per line, and returns each
// output line parsed as JSON. The directory carries the process id, so test processes running
// together stay apart, and it is removed at the end, so every session starts with an empty data
// directory.
std::vector<Json> RunSession(const std::vector<std::string>& requests, int& exitCode, const std::string& options = "") {
  fs::path dir = fs::temp_directory_path() / ("quorvella-automation-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    // The inner scope closes the file, so that everything is written out before the program reads
    // it.
    std::ofstream in(dir / "in.jsonl");
    for (const auto& r : requests) in << r << '\n';
  }
  // The error stream goes to a file of its own, so log lines cannot mix with the answers.
  std::string command = std::string(QUORVELLA_BINARY_DIR) + "/app/quorvella --automation --headless --seed 1 " + options +
                        " --data-dir " + (dir / "data").string() + " < " + (dir / "in.jsonl").string() + " > " +
                        (dir / "out.jsonl").string() + " 2> " + (dir / "err.txt").string();
  int status = std::system(command.c_str());
  // std::system returns a wait status and not the exit code itself. A program ended by a signal
  // gives -1, which no test accepts.
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::vector<Json> answers;
  std::ifstream out(dir / "out.jsonl");
  // Json::parse throws on a line that is not JSON, so stray text among the answers fails the test.
  for (std::string line; std::getline(out, line);) answers.push_back(Json::parse(line));
  fs::remove_all(dir);
  return answers;
}

TEST(AutomationAppTest, HeadlessBinaryAnswersEachRequestOnItsOwnLine) {
  int exitCode = -1;
  auto answers = RunSession({R"({"cmd":"step","seconds":1.5})", R"({"cmd":"state"})", "nonsense",
                             R"({"cmd":"click","name":"NoSuchButton"})", R"({"cmd":"tap","x":10,"y":10})",
                             R"({"cmd":"quit"})", R"({"cmd":"state"})"},
                            exitCode);
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(answers.size(), 6u) << "one answer per request up to quit";
  EXPECT_TRUE(answers[0]["ok"]);
  EXPECT_NEAR(answers[0]["time"].get<double>(), 1.5, 1e-3);
  // 1.5 s at 60 frames a second.
  EXPECT_EQ(answers[0]["frame"], 90);
  EXPECT_EQ(answers[1]["screenSize"], Json::array({1920, 1080}));
  EXPECT_FALSE(answers[2]["ok"]);
  EXPECT_FALSE(answers[3]["ok"]);
  // rfind from position 0 can only match at the very start, so this checks a prefix.
  EXPECT_EQ(answers[3]["error"].get<std::string>().rfind("not found", 0), 0u);
  EXPECT_TRUE(answers[4]["ok"]);
  EXPECT_EQ(answers[5], (Json{{"ok", true}}));
}

TEST(AutomationAppTest, TheClockOptionStartsAtItsTimeWhichThenRunsWithTheVirtualTime) {
  int exitCode = -1;
  auto answers = RunSession({R"({"cmd":"state"})", R"({"cmd":"step","seconds":1.5})", R"({"cmd":"state"})",
                             R"({"cmd":"clock","advance":86400})", R"({"cmd":"step","frames":1})", R"({"cmd":"state"})"},
                            exitCode, "--clock 2026-12-31T23:59:59");
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(answers.size(), 6u);
  // One second before the new year, so the 1.5 s step below carries the clock over midnight.
  EXPECT_EQ(answers[0]["clock"], "2026-12-31T23:59:59");
  // Frames of 1/60 s add up to 1.5 s within a tenth of a microsecond.
  EXPECT_EQ(answers[2]["clock"].get<std::string>().rfind("2027-01-01T00:00:00.5", 0), 0u) << answers[2]["clock"];
  // 86400 s is exactly one day, so the half second past midnight stays as it was.
  EXPECT_EQ(answers[3]["now"].get<std::string>().rfind("2027-01-02T00:00:00.5", 0), 0u) << answers[3]["now"];
  EXPECT_EQ(answers[2]["DailyReward"]["hasPendingDailyReward"], true) << "a first start offers reward 0";
  // One more frame adds 1/60 s: 0.5 + 0.0167 = 0.5167, hence the prefix .51.
  EXPECT_EQ(answers[5]["clock"].get<std::string>().rfind("2027-01-02T00:00:00.51", 0), 0u) << "a frame later";
  EXPECT_EQ(answers[5]["DailyReward"]["hasPendingDailyReward"], false) << "a mark passed unclaimed resets";
}

TEST(AutomationAppTest, EndOfInputEndsTheProgram) {
  int exitCode = -1;
  // There is no quit here: the input file ends after one line, and that alone must lead to a
  // normal exit.
  auto answers = RunSession({R"({"cmd":"step","seconds":0.1})"}, exitCode);
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0]["ok"]);
}

}  // namespace
