#pragma once
// The command line of quorvella.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/DateTime.h"

namespace app {

struct Options {
  bool headless = false;
  bool automation = false;                // serve the automation protocol on stdin/stdout
  bool help = false;
  bool redrawEveryFrame = false;          // windowed: draw even frames the same as the one shown
  std::optional<long long> frames;        // stop after this many frames
  std::optional<std::uint64_t> seed;      // random seed (else from the system)
  std::string dataDir;                    // empty: the default data directory
  int width = 0, height = 0;              // 0: 1920 x 1080 scaled to fit the desktop
  std::string screenshotPath;             // windowed: write a PNG of the frame here
  double screenshotAt = 0;                // real seconds after the start
  std::optional<long long> simulateThrows;  // headless: throw the dice this many times, print JSON
  std::string pull = "instant";             // of the simulated throws: "instant" or "drag"
  std::optional<long long> autoplay;        // headless: play this many turns as a robot, print JSON
  std::string ledger;                       // of the autoplay: one JSON line per turn appended here
  std::string mixFile;                      // the final sound mix is written here as WAV
  std::optional<engine::DateTime> clock;    // the local time the run starts at (else the device's)
};

// Parses argv; on a bad command line returns nullopt and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();

}  // namespace app
