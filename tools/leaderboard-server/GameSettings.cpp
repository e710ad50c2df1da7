/*
 * Merges this server's address and codes into the game's JSON settings. The options are checked
 * first, then the server's own settings are read, then the game file is loaded, and only when all
 * of that has succeeded are three keys set and the file replaced. A refusal on the way leaves the
 * game file as it was.
 */
#include "GameSettings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "ServerSettings.h"

namespace leaderboard {
namespace {
constexpr int kOtherService = 3;

int Fail(const std::string& why) {
  std::cerr << "quorvella-leaderboard write-game-settings: " << why << "\n";
  return 2;
}

// The game already speaks to a service of its own: codes given in the environment, or codes in
// its settings with an address that is not this server's.
bool OtherServiceConfigured(const nlohmann::json& game, const std::string& url) {
  // A variable that is set but empty counts as not set.
  for (const char* variable : {"QUORVELLA_LEADERBOARD_URL", "QUORVELLA_LEADERBOARD_PRIVATE_CODE"})
    if (const char* value = std::getenv(variable); value && *value) return true;
  const auto code = game.find("leaderboardPrivateCode");
  // Without a private code in the file the game counts as not set up, even if an address is there.
  if (code == game.end() || !code->is_string() || code->get<std::string>().empty()) return false;
  return game.value("leaderboardUrl", std::string()) != url;
}

// Written beside the old file and renamed over it, created with owner-only rights.
bool WriteAtomically(const std::filesystem::path& path, const std::string& text) {
  // The error can be dropped: if the directory is really missing, opening the temporary file fails
  // and is reported below.
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  // The same directory means the same file system, which rename needs in order to replace the file
  // in one step.
  const std::filesystem::path temporary = path.string() + ".tmp";
  // The mask turns the usual creation mode 0666 into 0600, so the codes are not readable by others
  // even briefly. It applies to the whole process, hence the restore right after opening.
  const mode_t old = umask(077);
  std::ofstream out(temporary, std::ios::trunc);
  umask(old);
  out << text;
  // Closing flushes the buffer, so a full disk shows up in the stream state before the old file is
  // replaced.
  out.close();
  if (!out) return false;
  // A temporary file left by an earlier run keeps its old mode when truncated; the mask affects
  // new files only.
  chmod(temporary.c_str(), 0600);
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}
}  // namespace

int WriteGameSettings(const std::vector<std::string>& arguments) {
  std::string gameFile, url;
  std::vector<std::string> serverArguments;
  bool unlessOther = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--unless-other-service") {
      unlessOther = true;
      continue;
    }
    // Every option from here on takes a value, so this one check covers the reads of the next
    // argument below.
    if (i + 1 >= arguments.size()) return Fail(arguments[i] + " needs a value");
    if (arguments[i] == "--game-settings") gameFile = arguments[++i];
    else if (arguments[i] == "--url") url = arguments[++i];
    else if (arguments[i] == "--settings") serverArguments = {arguments[i], arguments[i + 1]}, ++i;
    else return Fail("unknown option " + arguments[i]);
  }
  if (gameFile.empty() || url.empty()) return Fail("needs --game-settings FILE and --url URL");
  SettingsResult read = ReadSettings(serverArguments);
  if (!read.settings) return Fail(read.error);

  nlohmann::json game = nlohmann::json::object();
  // A file that cannot be opened is treated as absent, and the settings start as an empty object.
  if (std::ifstream in(gameFile); in) {
    game = nlohmann::json::parse(in, nullptr, false);
    // Broken JSON parses to a discarded value, which is not an object either, so a damaged file is
    // refused instead of overwritten.
    if (!game.is_object()) return Fail(gameFile + " is not a JSON object; not changed");
  }
  // Has to come before the assignments below, which would make the address equal to url and hide
  // the other service.
  if (unlessOther && OtherServiceConfigured(game, url)) return kOtherService;
  game["leaderboardUrl"] = url;
  game["leaderboardPrivateCode"] = read.settings->service.privateCode;
  game["leaderboardPublicCode"] = read.settings->service.publicCode;
  if (!WriteAtomically(gameFile, game.dump(2) + "\n")) return Fail("cannot write " + gameFile);
  return 0;
}

}  // namespace leaderboard
