// The leaderboard screen against a stand-in for the service on this machine: the tier tabs, the
// rows, the status line, and changing the name the coins are published under.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "GameHarness.h"
#include "LeaderboardService.h"
#include "MenuSteps.h"
#include "game/core/Utils.h"
#include "game/online/LeaderBoardMenuController.h"
#include "game/online/LeaderboardManager.h"

namespace {

using Json = GameHarness::Json;
using Mode = LeaderboardService::Mode;

class LeaderBoard : public ::testing::Test {
 protected:
  LeaderBoard() {
    // The scores sit on both sides of the tier borders: 100,000 belongs to the first tier and
    // 100,001 to the second, 1,000,000 to the second and 1,234,567 to the third. Cid covers a
    // negative score. They are in place before Start, so a test can still overwrite some of them
    // with Put.
    for (const auto& [name, score] : std::vector<std::pair<std::string, int>>{{"Ann", 100000},
                                                                             {"Bob", 250},
                                                                             {"Cid", -5},
                                                                             {"Dee", 100001},
                                                                             {"Eve", 1000000},
                                                                             {"Fay", 1234567},
                                                                             {"Gus", 1500000},
                                                                             {"Hal", 2000000000}})
      service.Put(name, score);
  }

  // The game, started and on the main menu, its own entry posted.
  void Start(std::map<std::string, std::string> extra = {}) {
    HarnessOptions options;
    options.welcomeBonusTaken = true;
    options.settings = service.Settings();
    // The extra settings are applied last, so a test can replace one of the service's own, and
    // they reach the game only through a new start.
    for (auto& [key, value] : extra) options.settings[key] = value;
    // Assigning the new harness directly would construct it while the old one still existed.
    game.reset();  // one run at a time
    game = std::make_unique<GameHarness>(options);
    game->Step(0.5);
    name = Player().playerData().playerName.value();
    // Tests count rows and requests from here on, so Start returns only once the player's own
    // entry has reached the service.
    ASSERT_TRUE(Until([&] { return service.Has(name); }));
  }

  // Frames until `done` holds; the replies take real time, however fast the frames run.
  bool Until(const std::function<bool()>& done, double wallSeconds = 10) {
    // The limit is wall time, because the service answers on a thread of its own while game time
    // can run much faster. The condition is tested before the limit, so one that already holds
    // returns true without running a frame, and one met by the last frame still counts.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      game->Step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  Json Screen() { return game->State()["LeaderBoard"]; }
  // A failed download and an empty tier count as shown too; only the downloading status means that
  // a reply is still awaited.
  bool Shown() { return Screen()["status"] != LeaderBoardMenuController::STATUS_DOWNLOADING; }
  void Open() {
    Go(*game, "btnLeaderBoard");
    ASSERT_EQ(game->State()["gameState"], "LeaderBoard");
    ASSERT_TRUE(Until([&] { return Shown(); }));
  }
  void Tab(const std::string& button) {
    // The click sets the downloading status at once, as the first test checks, so the wait below
    // cannot end on the list of the tab being left.
    game->Ok({{"cmd", "click"}, {"name", button}});
    ASSERT_TRUE(Until([&] { return Shown(); }));
  }
  std::string Field() { return TextOf(*game, "inputFieldName/Text"); }
  // Types `typed` as the new name and presses Done.
  void Rename(const std::string& typed) {
    // No game time is stepped here, so the outcome is still open on return: callers follow with
    // Until when they expect a change, or with Settle when they expect a refusal.
    game->Ok({{"cmd", "click"}, {"name", "btnEdit"}});
    game->Ok({{"cmd", "type"}, {"name", "inputFieldName"}, {"text", typed}});
    game->Ok({{"cmd", "click"}, {"name", "btnDone"}});
  }
  // Waits out the requests a rename may send, then lets the popup grow.
  void Settle() {
    const std::size_t before = service.Requests().size();
    // The result is ignored on purpose: a refused rename sends nothing, so the condition stays
    // false and the half second of wall time passes in full. More than two new requests end the
    // wait early.
    Until([&] { return service.Requests().size() > before + 2; }, 0.5);
    game->Step(0.5);
  }

  // Declared before the game, so it is destroyed after it and the game never outlives the service
  // it talks to.
  LeaderboardService service;
  std::unique_ptr<GameHarness> game;
  std::string name;  // the player's name at start
};

// Builds the same JSON shape as the reported rows, so one comparison covers the number of rows,
// their order and both texts.
Json Rows(std::initializer_list<std::pair<const char*, const char*>> rows) {
  Json list = Json::array();
  for (const auto& [n, coins] : rows) list.push_back({{"TxtName", n}, {"TxtCoins", coins}});
  return list;
}

TEST_F(LeaderBoard, EachTabShowsItsTierHighestFirstWithItsRowsAndHeight) {
  Start();
  Open();
  // The player starts with 5,000 coins, which places the entry between Ann's 100,000 and Bob's
  // 250.
  const std::string me = "2. " + name;
  Json screen = Screen();
  EXPECT_EQ(screen["tabIndex"], 0);
  EXPECT_EQ(screen["status"], "");
  EXPECT_EQ(screen["rows"], Rows({{"1. Ann", "100,000"}, {me.c_str(), "5,000"}, {"3. Bob", "250"}, {"4. Cid", "-5"}}));
  // Each row adds 100 and a gap of 5 to a base of 39, so four rows give 459, two give 249, three
  // give 354 and an empty list stays at 39.
  EXPECT_EQ(screen["contentHeight"], 40 + 400 + 20 - 1);
  EXPECT_EQ(screen["tabsEnabled"], true);

  // Clicked directly and not through Tab, which would wait until the downloading state checked
  // here is over.
  game->Ok({{"cmd", "click"}, {"name", "btnMiddleClassClub"}});
  screen = Screen();
  EXPECT_EQ(screen["status"], "DOWNLOADING...");
  EXPECT_EQ(screen["rows"], Json::array());
  EXPECT_EQ(screen["tabsEnabled"], false);
  // Searching backwards from position 0 can only match at the start, so a result of 0 means that
  // the refusal begins with these words.
  EXPECT_EQ(Refusal(*game, "btnAlipinClub").rfind("not interactable", 0), 0u);
  ASSERT_TRUE(Until([&] { return Shown(); }));
  screen = Screen();
  EXPECT_EQ(screen["tabIndex"], 1);
  EXPECT_EQ(screen["rows"], Rows({{"1. Eve", "1,000,000"}, {"2. Dee", "100,001"}}));
  EXPECT_EQ(screen["contentHeight"], 40 + 200 + 10 - 1);
  EXPECT_EQ(screen["tabsEnabled"], true);

  Tab("btnMillionairesClub");
  screen = Screen();
  EXPECT_EQ(screen["rows"],
            Rows({{"1. Hal", "2,000,000,000"}, {"2. Gus", "1,500,000"}, {"3. Fay", "1,234,567"}}));
  EXPECT_EQ(screen["contentHeight"], 40 + 300 + 15 - 1);
}

TEST_F(LeaderBoard, AnEmptyTierShowsNoDataAndNoRows) {
  // Moving both members of the second tier down to 50 leaves it empty, since the player's 5,000
  // belongs to the first tier.
  for (const char* n : {"Dee", "Eve"}) service.Put(n, 50);
  Start();
  Open();
  Tab("btnMiddleClassClub");
  const Json screen = Screen();
  EXPECT_EQ(screen["status"], "NO DATA");
  EXPECT_EQ(screen["rows"], Json::array());
  EXPECT_EQ(screen["contentHeight"], 39);
  EXPECT_EQ(TextOf(*game, "txtStatus"), "NO DATA");
}

TEST_F(LeaderBoard, TheTabChosenLastIsShownOnTheNextVisitAndEachReplyRedrawsOnce) {
  Start();
  Open();
  Tab("btnMillionairesClub");
  // Several visits are needed to show that neither rows nor listeners pile up: a listener left
  // behind by each visit would raise the count checked after the loop.
  for (int visit = 0; visit < 3; ++visit) {
    Go(*game, "btnBack");
    EXPECT_EQ(game->State()["gameState"], "MainMenu");
    EXPECT_EQ(Screen()["rows"], Json::array()) << "rows go back to the pool on leaving";
    Open();
    const Json screen = Screen();
    EXPECT_EQ(screen["tabIndex"], 2);
    ASSERT_EQ(screen["rows"].size(), 3u);
    EXPECT_EQ(screen["rows"][0]["TxtName"], "1. Hal");
  }
  // One listener for the screen however often it was entered, none once it is left.
  auto& leaderboard = *LeaderboardManager::instance();
  EXPECT_EQ(leaderboard.OnFinishDownloadScores.ListenerCount(), 1u);
  int lists = 0;
  {
    // The extra listener counts how often the list is announced for one click. It lives only
    // inside this block, so that the count of 0 at the end speaks for the screen's own listener.
    engine::Connection counter = leaderboard.OnFinishDownloadScores.AddListener([&] { ++lists; });
    Tab("btnAlipinClub");
  }
  EXPECT_EQ(lists, 1);
  EXPECT_EQ(Screen()["rows"].size(), 4u);
  EXPECT_EQ(Screen()["contentHeight"], 40 + 400 + 20 - 1);
  Go(*game, "btnBack");
  EXPECT_EQ(leaderboard.OnFinishDownloadScores.ListenerCount(), 0u);
}

TEST_F(LeaderBoard, ARenameToAFreeNameDeletesTheOldEntryAddsTheNewOneAndIsSaved) {
  Start();
  Open();
  EXPECT_EQ(Field(), name);
  Rename("Zara");
  // Waits for both ends: the service must hold the new name without the old one, and the screen
  // must have drawn its four rows again. Checking the service alone could read the screen before
  // its new list arrived.
  ASSERT_TRUE(Until([&] { return service.Has("Zara") && !service.Has(name) && Screen()["rows"].size() == 4; }));
  EXPECT_EQ(service.ScoreOf("Zara"), 5000);
  // Comparing the whole list proves that exactly one delete was sent and that it named the old
  // entry.
  EXPECT_EQ(service.Requests("/delete/"), std::vector<std::string>{"/delete/" + name});
  EXPECT_EQ(game->State()["playerName"], "Zara");
  EXPECT_EQ(Field(), "Zara");
  EXPECT_EQ(Screen()["rows"][1]["TxtName"], "2. Zara");
  PlayerData saved;
  // Reads the stored player data back, since the name in the running game would look right even if
  // it had not been saved.
  ASSERT_TRUE(Common::Utils::Load(PlayerController::PLAYER_DATA, saved));
  EXPECT_EQ(saved.playerName, "Zara");
  EXPECT_EQ(Screen()["editing"], false);
}

TEST_F(LeaderBoard, ARenameToATakenNameIsRefusedWithTheWarning) {
  Start();
  Open();
  Rename("Ann");
  Settle();
  EXPECT_EQ(Popup(*game), (Json{{"shown", true},
                                {"title", "WARNING"},
                                {"description", "THE NAME Ann ALREADY EXIST."},
                                {"ok", "OK"},
                                {"cancel", ""},
                                {"showOk", true},
                                {"showCancel", false},
                                {"showClose", true}}));
  Answer(*game, "okButton");
  EXPECT_EQ(Field(), name);
  EXPECT_EQ(game->State()["playerName"], name);
  // A refused name must leave the service alone: the player's entry is not deleted, and Ann keeps
  // her score instead of having it overwritten.
  EXPECT_TRUE(service.Requests("/delete/").empty());
  EXPECT_EQ(service.ScoreOf("Ann"), 100000);
}

// A name is cleaned as it will be posted before it is compared or used, so what is deleted later
// is what was added.
TEST_F(LeaderBoard, ATypedNameIsCleanedBeforeItIsCheckedOrUsed) {
  Start();
  Open();
  // The slash and the bar are dropped and the outer spaces trimmed, which leaves Zora. In the
  // service's formats a slash separates the parts of a request path and a bar the fields of a list
  // line.
  Rename("  Zo/ra|  ");
  ASSERT_TRUE(Until([&] { return service.Has("Zora") && Screen()["rows"].size() == 4; }));
  EXPECT_EQ(game->State()["playerName"], "Zora");
  EXPECT_EQ(Field(), "Zora");

  struct Case {
    const char* typed;
    const char* popup;  // "" for none
  } cases[] = {
      {"Zo/ra", ""},  // the same name once cleaned: nothing to do
      {" /|/ ", "A NAME CANNOT BE BLANK OR MADE ONLY OF / AND |."},
      {"A/nn", "THE NAME Ann ALREADY EXIST."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Counted just before each rename, so the comparison after Settle shows that the name was
    // judged without asking the service.
    const std::size_t sent = service.Requests().size();
    Rename(c.typed);
    Settle();
    EXPECT_EQ(Popup(*game)["description"], c.popup);
    if (*c.popup) Answer(*game, "okButton");
    EXPECT_EQ(Field(), "Zora");
    EXPECT_EQ(game->State()["playerName"], "Zora");
    EXPECT_EQ(service.Requests().size(), sent) << "nothing sent to the service";
  }

  // Sixteen characters is what the service keeps; the field takes no more.
  game->Ok({{"cmd", "click"}, {"name", "btnEdit"}});
  // Of the 26 letters the first sixteen, A to P, stay in the field, and the command's answer
  // already shows the shortened text.
  const Json typed =
      game->Ok({{"cmd", "type"}, {"name", "inputFieldName"}, {"text", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}});
  EXPECT_EQ(typed["text"], "ABCDEFGHIJKLMNOP");
  game->Ok({{"cmd", "click"}, {"name", "btnDone"}});
  ASSERT_TRUE(Until([&] { return service.Has("ABCDEFGHIJKLMNOP") && !service.Has("Zora"); }));
}

TEST_F(LeaderBoard, ANameIsChangedOnlyWhenTheDeleteSucceeded) {
  // An error comes back at once, while a delete that hangs ends only through the timeout, set to
  // one second here so that it falls well within the ten seconds Until allows.
  for (Mode failure : {Mode::Fail, Mode::Hang}) {
    SCOPED_TRACE(failure == Mode::Fail ? "an error" : "no answer");
    service.SetDeleteMode(failure);
    Start({{"leaderboardTimeoutSeconds", "1"}});
    Open();
    Rename("Zara");
    ASSERT_TRUE(Until([&] { return Popup(*game)["shown"] == true; }));
    game->Step(0.5);
    const Json popup = Popup(*game);
    EXPECT_EQ(popup["title"], "WARNING");
    EXPECT_EQ(popup["description"], "YOUR NAME COULD NOT BE CHANGED NOW. PLEASE TRY AGAIN LATER.");
    EXPECT_EQ(Field(), name);
    EXPECT_EQ(game->State()["playerName"], name);
    // The new entry is added only after the delete has succeeded, so a failed delete must leave no
    // add request behind; otherwise the player would be listed twice. The service keeps its
    // requests over both rounds, so the second round checks the first again.
    EXPECT_TRUE(service.Requests("/add-pipe/Zara").empty());
    EXPECT_TRUE(service.Has(name));
    Answer(*game, "okButton");
    PlayerData saved;
    ASSERT_TRUE(Common::Utils::Load(PlayerController::PLAYER_DATA, saved));
    EXPECT_EQ(saved.playerName, name);
    service.SetDeleteMode(Mode::Answer);
  }
}

// An add's "OK" that comes after the list must not make every name look free.
TEST_F(LeaderBoard, TheDuplicateCheckReadsTheLastListDownloaded) {
  Start();
  Open();
  // The number of adds is noted first, because Start has already posted one and only a further one
  // shows that the new balance was sent.
  const std::size_t adds = service.Requests("/add-pipe/").size();
  Player().AddCoin(10);  // posts the new balance; its "OK" arrives after the list
  ASSERT_TRUE(Until([&] { return service.Requests("/add-pipe/").size() > adds; }));
  game->Step(0.2);
  // Makes sure the case is really set up: the last reply is now the add's OK and no longer the
  // list, yet Bob must still be recognised as taken.
  ASSERT_EQ(LeaderboardManager::instance()->dataScores, "OK");
  Rename("Bob");
  Settle();
  EXPECT_EQ(Popup(*game)["description"], "THE NAME Bob ALREADY EXIST.");
  EXPECT_TRUE(service.Requests("/delete/").empty());
}

// A list that never comes, or comes as garbage, leaves the screen usable: the tabs come back,
// every frame still runs, and the way back works.
TEST_F(LeaderBoard, AServiceThatFailsNeverAnswersOrAnswersGarbageLeavesTheScreenUsable) {
  struct Case {
    Mode mode;
    const char* status;
  } cases[] = {{Mode::Hang, "NO CONNECTION"}, {Mode::Fail, "NO CONNECTION"}, {Mode::Garbage, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    Start({{"leaderboardTimeoutSeconds", "2"}});
    // Set only after Start, so the fault meets the download that opening the screen begins.
    service.SetListMode(c.mode);
    const int frames = game->Context().GetTime().FrameCount();
    const double start = game->Context().GetTime().UnscaledNow();
    Go(*game, "btnLeaderBoard");
    ASSERT_TRUE(Until([&] { return Shown(); }));
    const double waited = game->Context().GetTime().UnscaledNow() - start;
    // At 60 frames a second, two seconds of game time must show about 120 frames. A frame that
    // blocked on the network would break this relation; the tolerance of 2 covers rounding at both
    // ends.
    EXPECT_NEAR(game->Context().GetTime().FrameCount() - frames, waited * 60, 2) << "no frame waited on the network";
    if (c.mode == Mode::Hang) {
      // The timeout is set to two seconds, so a shorter wait would mean that the request was given
      // up too early.
      EXPECT_GE(waited, 1.9);
    }
    const Json screen = Screen();
    // For garbage no particular status or rows are demanded, only that the tabs return and the
    // next download works.
    if (c.status) {
      EXPECT_EQ(screen["status"], c.status);
      EXPECT_EQ(screen["rows"], Json::array());
      EXPECT_EQ(screen["contentHeight"], 39);
    }
    EXPECT_EQ(screen["tabsEnabled"], true);
    service.SetListMode(Mode::Answer);
    Tab("btnMiddleClassClub");
    // With the service answering again, the second tier holds Dee and Eve.
    EXPECT_EQ(Screen()["rows"].size(), 2u) << "a tab tries again";
    Go(*game, "btnBack");
    EXPECT_EQ(game->State()["gameState"], "MainMenu");
  }
}

}  // namespace
