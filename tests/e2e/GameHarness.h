#pragma once
// The real main scene, headless and in process, played through the automation protocol.
//
//   GameHarness game;                                   // seeded, 1920 x 1080, fresh data
//   game.Ok({{"cmd", "step"}, {"seconds", 0.5}});
//   game.Ok({{"cmd", "click"}, {"name", "okButton"}});
//   EXPECT_EQ(game.State()["gameState"], "MainMenu");
//   EXPECT_EQ(game.Plays("Audio/SFX/MouseClick"), 1);
//
// Each harness is a run of its own (one at a time: the game's singletons are per run), with its own context: a data directory in a new temporary folder (removed
// afterwards), settings whose internet check goes to a closed port on this machine, the null
// drawing and sound services (the sound one records every play), and frames of 1/60 s of virtual
// time, and an address opener that only records. With `windowed` it opens a real window instead (under Xvfb where there is no display):
// frames are the window's, drawn and paced in real time, and the sound is the window's own, so
// Audio() and Plays() are for headless harnesses only. `extend` builds more into the main scene within the same build (test screens, say), so
// that its components wake with the scene's.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/WindowRunner.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/automation/Server.h"
#include "engine/core/Context.h"

struct HarnessOptions {
  std::uint64_t seed = 1;
  int width = 1920;  // pixels
  int height = 1080;
  float dpi = 96;
  bool windowed = false;
  bool welcomeBonusTaken = false;  // the preferences say so already: no welcome offer comes up
  std::string internetCheckUrl;    // empty: a closed port on this machine, so no connection
  // The local time the run starts at; the wall clock then runs with the frames' time (headless)
  // or the real time (windowed), and the "clock" request moves it.
  engine::DateTime clock = engine::DateTime::FromCivil(2026, 12, 25, 9, 0, 0, engine::DateTimeKind::Local);
  std::map<std::string, std::string> settings;  // more settings (the leaderboard's address ...)
  // Where the run keeps its files; empty: a new temporary folder, removed afterwards. Two runs
  // given the same folder are a restart of the game.
  std::string dataDirectory;
  std::function<void(engine::Scene&)> extend;
  bool showcase = true;  // the property showcase is registered as scene 1, as the game does
};

class GameHarness {
 public:
  using Json = engine::automation::Json;

  explicit GameHarness(HarnessOptions options = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // The answer to one request.
  Json Send(const Json& request);
  // The answer to a request that must succeed; a failed one fails the test with its error.
  Json Ok(const Json& request);
  Json State() { return Ok({{"cmd", "state"}}); }
  void Step(double seconds) { Ok({{"cmd", "step"}, {"seconds", seconds}}); }

  engine::Context& Context() { return ctx_; }
  engine::automation::Server& Server() { return *server_; }
  engine::app::WindowRunner* Window() { return window_.get(); }
  engine::audio::NullAudioBackend& Audio();
  // How many times the sound at `path` was played since the start (or the last ClearPlays).
  int Plays(const std::string& path);
  const std::string& DataDirectory() const { return dataDirectory_; }

 private:
  void OpenWindow(const HarnessOptions& options);

  engine::Context ctx_;
  std::string dataDirectory_;
  bool ownsDataDirectory_ = false;
  std::unique_ptr<engine::app::WindowRunner> window_;
  std::unique_ptr<engine::automation::Server> server_;
};
