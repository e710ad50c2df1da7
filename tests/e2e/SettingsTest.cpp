// The settings screen's switches, the how-to-play screen it leads to, and the options screen,
// through automation clicks.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameHarness.h"
#include "game/core/Utils.h"
#include "MenuSteps.h"
#include "ScratchDirectory.h"
#include "engine/audio/AudioSource.h"
#include "game/core/AudioManager.h"
#include "game/menus/MainMenuController.h"

namespace {

using Json = GameHarness::Json;

// With the welcome bonus already taken, no offer lies over the controls the tests click.
HarnessOptions Quiet() {
  HarnessOptions options;
  options.welcomeBonusTaken = true;
  return options;
}

bool MusicPlaying() { return AudioManager::Instance().get_bgm_ausource()->IsPlaying(); }

// The music tracks started since the last ClearPlays.
std::vector<engine::audio::PlayRecord> MusicStarts(GameHarness& game) {
  // Picks the plays whose path begins with the music prefix, so effects in the same record do not
  // count.
  std::vector<engine::audio::PlayRecord> starts;
  for (const auto& play : game.Audio().Plays())
    if (play.path.rfind("Audio/BGM", 0) == 0) starts.push_back(play);
  return starts;
}

Json Switches(GameHarness& game) { return game.State()["Settings"]; }

// For controls that stay on their screen: 0.05 s is a few frames for the handler to run, not time
// enough for a screen change, which is what Go is for.
void Click(GameHarness& game, const std::string& control) {
  game.Ok({{"cmd", "click"}, {"name", control}});
  game.Step(0.05);
}

TEST(Settings, MusicOffStopsItAtOnceAndOnRestartsTheLastTrackFromItsStart) {
  GameHarness game(Quiet());
  game.Step(0.5);
  const auto menuMusic = MusicStarts(game);
  // Exactly one start is needed here, as its path is compared with the track that comes back
  // later.
  ASSERT_EQ(menuMusic.size(), 1u);
  Go(game, "Settings");
  EXPECT_EQ(game.State()["gameState"], "Settings");
  EXPECT_EQ(Switches(game), (Json{{"toggleBgm", true}, {"toggleSfx", true}}));
  ASSERT_TRUE(MusicPlaying());

  game.Audio().ClearPlays();
  // Clicked without the extra frames that Click adds, so the next check sees the frame of the
  // click itself.
  game.Ok({{"cmd", "click"}, {"name", "toggleBgm"}});
  EXPECT_FALSE(MusicPlaying()) << "stopped in the frame of the click";
  EXPECT_FALSE(AudioManager::Instance().isBGMOn());
  EXPECT_FALSE(Player().playerData().isBGMOn);
  EXPECT_EQ(game.Plays("Audio/SFX/Toggle"), 1);

  game.Step(1);
  EXPECT_FALSE(MusicPlaying());
  Click(game, "toggleBgm");
  EXPECT_TRUE(MusicPlaying());
  EXPECT_TRUE(Player().playerData().isBGMOn);
  const auto restarted = MusicStarts(game);
  // The plays were cleared before the music went off, so this one entry is the restart, and a
  // track started twice would show.
  ASSERT_EQ(restarted.size(), 1u);
  EXPECT_EQ(restarted[0].path, menuMusic[0].path);
  EXPECT_TRUE(restarted[0].loop);
  EXPECT_EQ(game.Plays("Audio/SFX/Toggle"), 2);
}

TEST(Settings, EffectsOffIsSilentAndOnPlaysTheToggleSound) {
  GameHarness game(Quiet());
  game.Step(0.5);
  Go(game, "Settings");
  game.Audio().ClearPlays();
  Click(game, "toggleSfx");
  EXPECT_FALSE(AudioManager::Instance().isSFXOn());
  EXPECT_FALSE(Player().playerData().isSFXOn);
  // The press that turns effects off is silent itself, while the one that turns them on is heard,
  // so off and on again count one sound.
  EXPECT_EQ(game.Plays("Audio/SFX/Toggle"), 0);
  Click(game, "toggleBgm");  // a switch heard only when effects are on
  EXPECT_EQ(game.Plays("Audio/SFX/Toggle"), 0);
  Click(game, "toggleSfx");
  EXPECT_TRUE(Player().playerData().isSFXOn);
  EXPECT_EQ(game.Plays("Audio/SFX/Toggle"), 1);
  // Music stays off from the click in the middle: the silent switch still did its work.
  EXPECT_EQ(Switches(game), (Json{{"toggleBgm", false}, {"toggleSfx", true}}));
}

// The switch shows the audio manager's state on entry; setting it runs its handler once.
TEST(Settings, EnteringShowsTheMusicSwitchAsItIsAndAChangeOnEntryRunsItsHandlerOnce) {
  GameHarness game(Quiet());
  game.Step(0.5);
  Go(game, "Settings");
  Go(game, "btnMainMenu");
  // Changes the manager and the record while the screen is closed. The switch still stands at on
  // from the first visit, so the next entry has to flip it, and that flip runs the handler.
  AudioManager::Instance().bgmon(false);
  Player().playerData().isBGMOn = false;
  game.Audio().ClearPlays();
  Go(game, "Settings");
  EXPECT_EQ(Switches(game)["toggleBgm"], false);
  EXPECT_EQ(game.Plays("Audio/SFX/Toggle"), 1) << "the switch turned off on entry";
  EXPECT_FALSE(MusicPlaying());
  // Cleared again so that the second entry, where switch and manager agree, is counted by itself.
  game.Audio().ClearPlays();
  Go(game, "btnMainMenu");
  Go(game, "Settings");
  EXPECT_EQ(game.Plays("Audio/SFX/Toggle"), 0) << "already off: no change, no handler";
}

TEST(Settings, FiveVisitsLeaveOneSubscriptionPerControl) {
  GameHarness game(Quiet());
  game.Step(0.5);
  // If each visit left its handler behind, the sixth entry below would have six of them; one click
  // would flip the music six times, leave it on and play six toggle sounds.
  for (int visit = 0; visit < 5; ++visit) {
    Go(game, "Settings");
    Go(game, "btnMainMenu");
  }
  Go(game, "Settings");
  game.Audio().ClearPlays();
  Click(game, "toggleBgm");
  EXPECT_EQ(game.Plays("Audio/SFX/Toggle"), 1);
  EXPECT_FALSE(AudioManager::Instance().isBGMOn()) << "flipped once, not back and forth";
  game.Audio().ClearPlays();
  Go(game, "btnMainMenu");
  // The same check for the back button: a leftover handler would play a second click sound.
  EXPECT_EQ(game.Plays("Audio/SFX/MouseClick"), 1);
  EXPECT_EQ(game.State()["gameState"], "MainMenu");
}

TEST(Settings, LeavingSavesTheRecordEvenUnchangedAndTheSwitchesSurviveARestart) {
  // Declared before both games, so the folder outlives them and the second game reads what the
  // first one saved.
  const ScratchDirectory scratch("quorvella-settings-restart");
  const std::string folder = scratch.Path().string();
  HarnessOptions options = Quiet();
  options.dataDirectory = folder;
  const std::filesystem::path record = folder + "/data/Data/PlayerData.dat";
  {
    GameHarness game(options);
    game.Step(0.5);
    Go(game, "Settings");
    Common::Utils::FlushSaves();  // the first save may still be on the writer thread
    // remove returns false when there was no file, so this also proves that an earlier save had
    // been written. With the file gone, its return can only come from leaving the screen.
    ASSERT_TRUE(std::filesystem::remove(record));
    Go(game, "btnMainMenu");
    Common::Utils::FlushSaves();  // saves go to the writer thread
    EXPECT_TRUE(std::filesystem::exists(record)) << "saved on leaving, nothing changed";
    Go(game, "Settings");
    Click(game, "toggleBgm");
    Click(game, "toggleSfx");
    Go(game, "btnMainMenu");
  }
  {
    // A second game over the same folder plays the part of a restart; what it knows of the
    // switches comes from the saved file.
    GameHarness game(options);
    game.Step(0.5);
    EXPECT_FALSE(AudioManager::Instance().isBGMOn());
    EXPECT_FALSE(AudioManager::Instance().isSFXOn());
    EXPECT_FALSE(MusicPlaying());
    // Stricter than finding the music silent: no track may have been started and then stopped
    // during the start-up.
    EXPECT_TRUE(MusicStarts(game).empty());
    Go(game, "Settings");
    EXPECT_EQ(Switches(game), (Json{{"toggleBgm", false}, {"toggleSfx", false}}));
  }
}

TEST(Tutorial, HowToPlayOpensItAndItsBackButtonLeadsToTheMainMenuWithOneClick) {
  GameHarness game(Quiet());
  game.Step(0.5);
  Go(game, "Settings");
  Go(game, "btnTutorial");
  EXPECT_EQ(game.State()["gameState"], "Tutorial");
  EXPECT_EQ(game.State()["screen"], "Tutorial");
  game.Audio().ClearPlays();
  game.Ok({{"cmd", "click"}, {"name", "TutorialPanel/MainMenu"}});
  // Checked on both sides of the 0.2 s fade: at 0.1 s the old state still stands, at 0.3 s the new
  // one has been entered.
  game.Step(0.1);
  EXPECT_EQ(game.State()["gameState"], "Tutorial") << "still fading out";
  game.Step(0.2);
  EXPECT_EQ(game.State()["gameState"], "MainMenu");
  EXPECT_EQ(game.Plays("Audio/SFX/MouseClick"), 1);
}

// Nothing leads to the options screen: a test enters it as a screen change would.
TEST(Options, OnlyBackActs) {
  GameHarness game(Quiet());
  game.Step(0.5);
  // Calls the transition on the main menu's controller, the screen that is open, so it is left in
  // the usual way.
  GameManager::instance()->mainMenuController->ShowNextState(GameState::Option);
  game.Step(kTransition);
  ASSERT_EQ(game.State()["screen"], "Option");
  for (const char* button : {"Facebook", "Twitter", "Rate", "Credits", "SFX", "BGM", "Watch"}) {
    SCOPED_TRACE(button);
    game.Audio().ClearPlays();
    Go(game, std::string("optionsCard/") + button);
    EXPECT_EQ(game.State()["screen"], "Option");
    // The buttons must not even click: a sound would mean that a handler is attached.
    EXPECT_TRUE(game.Audio().Plays().empty());
  }
  Go(game, "optionsCard/Back");
  EXPECT_EQ(game.State()["screen"], "MainMenu");
}

}  // namespace
