// The leaderboard codes through the real binary: set to marker strings, and sent down every
// failing path (an address that is no http address, one without a path, a refused port, a server
// that answers garbage echoing the request), they appear on no line of standard error and in no
// answer of the automation session.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LocalHttpServer.h"

namespace {
namespace fs = std::filesystem;
using testing_http::LocalHttpServer;

const std::string kPrivate = "PRIVATEMARKER";
const std::string kPublic = "PUBLICMARKER";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(LeaderboardSecrets, TheCodesReachNeitherStandardErrorNorAnyAnswer) {
  LocalHttpServer garbage;
  garbage.RouteAll({200, "\xff\xfe|" + kPrivate + "|" + kPublic + "\n/lb/" + kPrivate + "/add-pipe|x", false});
  const std::string cases[] = {
      "dreamlo.com/lb/",                                                                // not an http address
      "http://127.0.0.1:" + std::to_string(garbage.Port()),                             // no path
      "http://127.0.0.1:" + std::to_string(testing_http::ClosedPort()) + "/lb/",        // refused
      garbage.Url("/lb/"),                                                              // garbage
  };
  const fs::path dir = fs::temp_directory_path() / ("quorvella-secrets-" + std::to_string(::getpid()));
  for (const std::string& url : cases) {
    SCOPED_TRACE(url);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      std::ofstream in(dir / "in.jsonl");
      in << R"({"cmd":"step","seconds":2})" << '\n'
         << R"({"cmd":"state"})" << '\n'
         << R"({"cmd":"click","name":"Play"})" << '\n'
         << R"({"cmd":"step","seconds":1})" << '\n'
         << R"({"cmd":"state"})" << '\n'
         << R"({"cmd":"quit"})" << '\n';
    }
    const std::string command = "QUORVELLA_LEADERBOARD_URL='" + url + "' QUORVELLA_LEADERBOARD_PRIVATE_CODE=" + kPrivate +
                                " QUORVELLA_LEADERBOARD_PUBLIC_CODE=" + kPublic + " XDG_CONFIG_HOME=" + dir.string() + " " +
                                QUORVELLA_BINARY_DIR + "/app/quorvella --automation --headless --seed 3 --data-dir " +
                                (dir / "data").string() + " < " + (dir / "in.jsonl").string() + " > " +
                                (dir / "out.jsonl").string() + " 2> " + (dir / "err.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string out = ReadFile(dir / "out.jsonl"), err = ReadFile(dir / "err.txt");
    EXPECT_NE(out.find("\"gameState\""), std::string::npos) << "the session answered";
    for (const std::string& marker : {kPrivate, kPublic}) {
      EXPECT_EQ(out.find(marker), std::string::npos) << out.substr(0, 2000);
      EXPECT_EQ(err.find(marker), std::string::npos) << err;
    }
    if (url != garbage.Url("/lb/")) {
      EXPECT_NE(err.find("leaderboard"), std::string::npos) << "the failure was logged: " << err;
    }
  }
  EXPECT_FALSE(garbage.Requests().empty());
  fs::remove_all(dir);
}

}  // namespace
