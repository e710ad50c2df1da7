#pragma once
// What the server is told at start. Secrets (the two codes, a database address that may carry a
// password) come only from the settings file or the environment, never from the command line,
// where every user of the machine could read them.
#include <optional>
#include <string>
#include <vector>

#include "LeaderboardService.h"

namespace leaderboard {

struct ServerSettings {
  ServiceOptions service;
  std::string database;            // a file path or a postgresql:// address
  std::string listen = "127.0.0.1";
  int port = 8765;                 // 0: any free port
  std::string certificate;         // both set: HTTPS
  std::string privateKey;
  int threads = 8;
};

struct SettingsResult {
  std::optional<ServerSettings> settings;
  std::string error;  // why not, when settings is empty
  bool help = false;
};

// The settings file (--settings FILE, else $XDG_CONFIG_HOME/quorvella/leaderboard-server.json)
// first, then QUORVELLA_LEADERBOARD_* variables, then the command line's options.
SettingsResult ReadSettings(const std::vector<std::string>& arguments);

std::string HelpText();

// Where the settings file is looked for when none is named.
std::string DefaultSettingsPath();

}  // namespace leaderboard
