/*
 * Drives the leaderboard manager against a local HTTP server whose routes decide each reply. A
 * test sets a route, calls the manager and runs frames until the reply has been applied, then
 * compares the stored text, the lists drawn from it and the requests the server recorded. Reads,
 * score posts and deletes share one reply text, but they wait and finish differently. Most cases
 * therefore check both what was sent and what was not. After each test the fixture searches the
 * captured log for the access codes.
 */
#include "game/online/LeaderboardManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "FrameLoop.h"
#include "LocalHttpServer.h"
#include "engine/core/Context.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Settings.h"

namespace {
using testing_http::LocalHttpServer;
using testing_http::RunFrames;
using testing_http::RunFramesUntil;
using Reply = LocalHttpServer::Reply;

const std::string kPrivate = "priv-5eCr3t";
const std::string kPublic = "pub-7f3a9";

// Keeps the order of the scores, so comparing the names also checks the sorting.
std::vector<std::string> Names(const std::vector<UserScore>& scores) {
  std::vector<std::string> names;
  for (const UserScore& s : scores) names.push_back(s.name);
  return names;
}

class Leaderboard : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
    ctx.Provide(std::make_unique<engine::Settings>());
    Configure(server.Url("/lb/"), kPrivate, kPublic);
  }
  // The codes are secrets: whatever a test did, none reached the log.
  void TearDown() override {
    // Covers the entries still captured at the end. A test that clears the log part-way has only
    // the later ones searched here.
    for (const engine::LogEntry& entry : ctx.GetLog().Captured()) {
      EXPECT_EQ(entry.message.find(kPrivate), std::string::npos) << entry.message;
      EXPECT_EQ(entry.message.find(kPublic), std::string::npos) << entry.message;
    }
  }

  // A fresh manager reading these settings.
  void Configure(const std::string& url, const std::string& privateCode, const std::string& publicCode) {
    // The old manager goes first, so that no more than one is reading replies and counting
    // downloads.
    if (manager) scene.Destroy(&manager->GetObject());
    auto* settings = ctx.Find<engine::Settings>();
    settings->Set("leaderboardUrl", url);
    settings->Set("leaderboardPrivateCode", privateCode);
    settings->Set("leaderboardPublicCode", publicCode);
    // The settings must be complete before this line, because the manager reads them as it is
    // created, before any frame.
    manager = scene.CreateObject("Leaderboard")->AddComponent<LeaderboardManager>();
    downloads = 0;
    // The listener counts finished reads. Posts and deletes leave the count alone, which several
    // tests rely on.
    manager->OnFinishDownloadScores.AddListener(manager, [this] { ++downloads; });
  }

  // Adds and deletes go under the private code and reads under the public one.
  static std::string Private(const std::string& path) { return "/lb/" + kPrivate + path; }
  static std::string Public(const std::string& path) { return "/lb/" + kPublic + path; }

  std::size_t Pending() { return engine::net::HttpClient::In(ctx).PendingCount(); }
  bool ServerSaw(std::size_t count) {
    // The count runs from the start of the server, so a test passes the total it expects and not
    // the number of new requests.
    return RunFramesUntil(ctx, [&] { return server.Requests().size() >= count; });
  }
  // Downloads the list the service answers with `body`.
  void Download(const std::string& body) {
    // The last field of a reply tells the server to leave the request unanswered when it is true,
    // which the tests of waiting use.
    server.Route(Public("/pipe"), {200, body, false});
    // Counting from the present value lets one test call this helper several times.
    const int before = downloads;
    manager->GetScores();
    // A failed ASSERT here leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(RunFramesUntil(ctx, [&] { return downloads > before; }));
    EXPECT_EQ(downloads, before + 1);
  }

  LocalHttpServer server;
  engine::Context ctx;
  // Bound to the scene made by `ctx`, so it must be declared after it.
  engine::Scene& scene = ctx.CreateEmptyScene();
  LeaderboardManager* manager = nullptr;
  int downloads = 0;
};

TEST_F(Leaderboard, TiersSplitAtTheirBoundsHighestFirst) {
  // The values serve as positions in the `tiers` array below, so both must keep the same order.
  enum Tier { Alipin, Middle, Millionaire };
  struct Case {
    const char* name;
    // Both bounds are inclusive upwards: 100000 is still Alipin and 100001 is Middle, 1000000 is
    // still Middle and 1000001 is Millionaire. The extremes of int check that the comparisons hold
    // at either end.
    int score;
    Tier tier;
  } cases[] = {
      {"Ann", 100000, Alipin},      {"Mia", 100001, Middle},         {"Bob", 1000000, Middle},
      {"Zed", 1000001, Millionaire}, {"Neg", -5, Alipin},              {"Nil", 0, Alipin},
      {"Top", std::numeric_limits<int>::max(), Millionaire},         {"Low", std::numeric_limits<int>::min(), Alipin},
  };
  std::string body;
  for (const Case& c : cases) body += std::string(c.name) + "|" + std::to_string(c.score) + "|0||12/23/2026\n";
  Download(body);

  const std::vector<UserScore> tiers[] = {manager->AlipinScores(), manager->MiddleClassScores(),
                                          manager->MillionaireScores()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int t = 0; t < 3; ++t) {
      const auto names = Names(tiers[t]);
      // Each name must appear once in its own tier and not at all in the other two.
      EXPECT_EQ(std::count(names.begin(), names.end(), c.name), t == c.tier ? 1 : 0) << "tier " << t;
    }
  }
  for (const auto& tier : tiers)
    EXPECT_TRUE(std::is_sorted(tier.begin(), tier.end(), [](const UserScore& a, const UserScore& b) { return a.score > b.score; }));
  // Bob with 1000000 comes before Mia with 100001, the reverse of their order in the reply.
  EXPECT_EQ(Names(tiers[Middle]), (std::vector<std::string>{"Bob", "Mia"}));
}

// The parse itself is ScoreList's; here the downloaded reply reaches every view of it.
TEST_F(Leaderboard, TheDownloadedReplyIsWhatEveryListReads) {
  // Bob's score is no number and Cid has none, yet both remain entries. Only the blank line is
  // dropped, which leaves three.
  Download("Ann|300|0||date\nBob|x\n\nCid");
  auto scores = manager->ToScoreArray();
  ASSERT_TRUE(scores);
  EXPECT_EQ(Names(*scores), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
  EXPECT_EQ(manager->ToStringArray()->size(), 3u);
  auto up = manager->ToListLowToHigh();
  ASSERT_EQ(up.size(), 3u);
  EXPECT_EQ(up.back().name, "Ann");
  EXPECT_EQ(manager->ToListHighToLow().front().name, "Ann");
}

TEST_F(Leaderboard, AnEmptyReplyGivesNoEntriesAndStillFinishes) {
  Download("");
  // The stored text is an empty string here and not an unset optional. The two arrays have no
  // value, while the lists are merely empty.
  EXPECT_EQ(manager->dataScores, "");
  EXPECT_FALSE(manager->ToStringArray());
  EXPECT_FALSE(manager->ToScoreArray());
  EXPECT_TRUE(manager->ToListHighToLow().empty());
  EXPECT_TRUE(manager->AlipinScores().empty());
  EXPECT_TRUE(manager->MiddleClassScores().empty());
  EXPECT_TRUE(manager->MillionaireScores().empty());
  EXPECT_FALSE(manager->IsNameAlreadyExist(""));
}

TEST_F(Leaderboard, AddingPostsTheCleanedEscapedNameAndTheScore) {
  struct Case {
    // Slashes and bars are removed from the name first, and the rest is escaped byte by byte, so
    // the two bytes of the accented letter become %C3%AB. A name made only of removed characters
    // leaves an empty segment and a double slash.
    const char* name;
    int score;
    std::string path;
  } cases[] = {
      {"a/b|c", 7, "/add-pipe/abc/7"},
      {"Ann Lee", 5000, "/add-pipe/Ann%20Lee/5000"},
      {"Zo\xc3\xab", -20, "/add-pipe/Zo%C3%AB/-20"},
      {"100%?#&", std::numeric_limits<int>::max(), "/add-pipe/100%25%3F%23%26/2147483647"},
      {"//||", 0, "/add-pipe//0"},
  };
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // Every case has its own reply text, so the wait below cannot be satisfied by the reply to the
    // case before.
    const std::string reply = "OK" + std::to_string(i);
    server.Route(Private(c.path), {200, reply, false});
    // Both operations send the same request.
    if (i % 2) manager->AddScore(c.name, c.score);
    else manager->AddScoreWithPipe(c.name, c.score);
    expected.push_back(Private(c.path));
    ASSERT_TRUE(RunFramesUntil(ctx, [&] { return manager->dataScores == reply; }));
    EXPECT_EQ(downloads, 0);  // an add is not a read
  }
  // Comparing the whole list also shows that each add sent exactly one request.
  EXPECT_EQ(server.Requests(), expected);
}

TEST_F(Leaderboard, NamesAreComparedExactly) {
  Download("Ann|300\n");
  struct Case {
    const char* name;
    // Case, a trailing space and a mere prefix all count as different names.
    bool exists;
  } cases[] = {{"Ann", true}, {"ann", false}, {"ANN", false}, {"Ann ", false}, {"An", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(manager->IsNameAlreadyExist(c.name), c.exists) << c.name;
}

TEST_F(Leaderboard, AReadEmptiesTheLastReplyWhenItStarts) {
  server.Route(Private("/add-pipe/Ann/5"), {200, "Ann|5", false});
  server.Route(Public("/pipe-get/Ann%20Lee"), {200, "Ann Lee|42|0||date", false});
  manager->AddScore("Ann", 5);
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return manager->dataScores == "Ann|5"; }));
  EXPECT_TRUE(manager->IsNameAlreadyExist("Ann"));  // the add's reply is read like a list

  // This route gives no answer, so the empty text seen below comes from the start of the read and
  // not from its reply.
  server.Route(Public("/pipe"), {200, "", true});
  manager->GetScores();
  EXPECT_EQ(manager->dataScores, "");
  EXPECT_FALSE(manager->IsNameAlreadyExist("Ann"));

  // Filled by hand to show that the single read empties the text as well.
  manager->dataScores = "Old|1";
  manager->GetSingleScore("Ann Lee");
  EXPECT_EQ(manager->dataScores, "");
  // The read before this one got no answer, so the count of 1 belongs to the single read.
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return downloads == 1; }));
  auto scores = manager->ToScoreArray();
  ASSERT_TRUE(scores);
  EXPECT_EQ((*scores)[0].name, "Ann Lee");
  EXPECT_EQ((*scores)[0].score, 42);
}

TEST_F(Leaderboard, ASingleReadEscapesWithoutCleaning) {
  // Adding this name would send "abc". The read keeps the slash and the bar and sends them as %2F
  // and %7C.
  server.Route(Public("/pipe-get/a%2Fb%7Cc"), {200, "a/b|9", false});
  manager->GetSingleScore("a/b|c");
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return downloads == 1; }));
  EXPECT_EQ(server.Requests(), std::vector<std::string>{Public("/pipe-get/a%2Fb%7Cc")});
}

TEST_F(Leaderboard, ANewDownloadStopsWaitingForTheOlderOne) {
  server.Route(Public("/pipe"), {200, "", true});
  manager->GetScores();
  // The first request must have arrived before the route changes, or it would receive the new
  // reply itself.
  ASSERT_TRUE(ServerSaw(1));
  server.Route(Public("/pipe"), {200, "New|1", false});
  manager->GetScores();
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return downloads == 1; }));
  // Extra frames leave time for a second finish, which the count below would reveal.
  RunFrames(ctx, 30);
  EXPECT_EQ(downloads, 1);
  EXPECT_EQ(manager->dataScores, "New|1");
  EXPECT_EQ(Pending(), 0u);  // the older request was released, not left hanging
}

// A listener that starts the next download must not lose track of it.
TEST_F(Leaderboard, ADownloadStartedByAListenerIsTheOneWaitedFor) {
  bool chained = false;
  manager->OnFinishDownloadScores.AddListener(manager, [&] {
    // The listener runs at every finish. Without this guard the third download would start yet
    // another one.
    if (chained) return;
    chained = true;
    server.Route(Public("/pipe"), {200, "", true});
    manager->GetScores();
  });
  Download("First|1");
  // The first download has finished and the one started inside its listener is now waiting at the
  // server.
  ASSERT_TRUE(ServerSaw(2));
  // Replaces the unanswered download. If the manager had lost track of that one, it would still be
  // pending at the end.
  Download("Third|3");
  RunFrames(ctx, 10);
  EXPECT_EQ(manager->dataScores, "Third|3");
  EXPECT_EQ(Pending(), 0u);
}

// A slow service never piles posts up: one runs, the newest score waits behind it, and the
// scores in between are never sent. Other requests do not wait for posts.
TEST_F(Leaderboard, ScorePostsWaitBehindTheOneRunningAndOnlyTheNewestFollows) {
  // Without an answer the first post ends by this timeout, which keeps the test short.
  ctx.Find<engine::Settings>()->Set("webTimeoutSeconds", "1");
  server.Route(Private("/add-pipe/Slow/1"), {200, "", true});
  manager->AddScore("Slow", 1);
  ASSERT_TRUE(ServerSaw(1));
  // The read completes while the post is still waiting.
  Download("Fast|2");
  EXPECT_EQ(manager->dataScores, "Fast|2");

  // All three scores have a route, so one sent by mistake would be answered and would show up in
  // the list of requests.
  for (int score = 2; score <= 4; ++score) server.Route(Private("/add-pipe/Quick/" + std::to_string(score)), {200, "OK", false});
  manager->AddScoreWithPipe("Quick", 2);
  manager->AddScore("Quick", 3);
  manager->AddScoreWithPipe("Quick", 4);
  RunFrames(ctx, 20);
  // The two are the unanswered post and the read.
  EXPECT_EQ(server.Requests().size(), 2u) << "nothing follows the running post before it ends";
  // The limit of 5 leaves room for the one-second timeout that has to pass first.
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return manager->dataScores == "OK"; }, 5));
  RunFrames(ctx, 10);
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{Private("/add-pipe/Slow/1"), Public("/pipe"), Private("/add-pipe/Quick/4")}));
  EXPECT_EQ(Pending(), 0u);

  // The score is lower than the 4 sent before, so what counts is the newest post and not the
  // highest score.
  manager->AddScore("Quick", 2);  // nothing running: sent at once
  ASSERT_TRUE(ServerSaw(4));
  EXPECT_EQ(server.Requests().back(), Private("/add-pipe/Quick/2"));
}

TEST_F(Leaderboard, DownloadListenersStayUntilDisconnected) {
  int second = 0;
  engine::Connection connection = manager->OnFinishDownloadScores.AddListener([&] { ++second; });
  Download("A|1");
  Download("A|1");
  connection.Disconnect();
  Download("A|1");
  // The listener heard the two downloads before it was disconnected, while the fixture's own
  // listener heard all three.
  EXPECT_EQ(second, 2);
  EXPECT_EQ(downloads, 3);
}

TEST_F(Leaderboard, ADeleteCallsItsCallbackOnceAndEscapesWithoutCleaning) {
  server.Route(Private("/delete/a%2Fb%7Cc"), {200, "Deleted", false});
  server.Route(Private("/delete/Bob"), {200, "Deleted Bob", false});
  int finished = 0;
  manager->DeleteUser("a/b|c", [&] { ++finished; });
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return finished > 0; }));
  EXPECT_EQ(manager->dataScores, "Deleted");
  manager->DeleteUser("Bob");
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return manager->dataScores == "Deleted Bob"; }));
  // The second delete brought no callback and the first one was already used up, so the count
  // stays at one.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(downloads, 0);
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{Private("/delete/a%2Fb%7Cc"), Private("/delete/Bob")}));
}

TEST_F(Leaderboard, ADeleteWithoutACallbackLeavesTheEarlierOne) {
  server.Route(Private("/delete/Slow"), {200, "", true});
  server.Route(Private("/delete/Fast"), {200, "gone", false});
  int finished = 0;
  manager->DeleteUser("Slow", [&] { ++finished; });
  ASSERT_TRUE(ServerSaw(1));
  // The callback is kept by the manager and not by the request: it was given with "Slow", and the
  // reply to "Fast" calls it.
  manager->DeleteUser("Fast");
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return finished == 1; }));  // the first reply to come calls it
  manager->DeleteUser("Fast");
  // Three requests in total: the unanswered delete and two answered ones. The last finds no
  // callback, since the first reply used it up.
  ASSERT_TRUE(ServerSaw(3));
  RunFrames(ctx, 20);
  EXPECT_EQ(finished, 1);
}

TEST_F(Leaderboard, FailedRequestsStillReplyAndWarnWithoutTheCodes) {
  // Nothing listens on this port, so each request fails to connect.
  Configure("http://127.0.0.1:" + std::to_string(testing_http::ClosedPort()) + "/lb/", kPrivate, kPublic);
  int deleted = 0;
  manager->dataScores = "Old|1";
  manager->AddScoreWithPipe("Ann", 10);
  manager->DeleteUser("Ann", [&] { ++deleted; });
  manager->GetScores();
  // A failed read still reports its finish and a failed delete still calls its callback, so
  // callers are not left waiting.
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return downloads == 1 && deleted == 1; }));
  RunFrames(ctx, 5);
  // The earlier text is gone: a failed request leaves an empty reply and not the old list.
  EXPECT_EQ(manager->dataScores, "");
  EXPECT_FALSE(manager->ToScoreArray());
  int warnings = 0;
  for (const auto& e : ctx.GetLog().Captured())
    warnings += e.level == engine::LogLevel::Warning && e.message.find("leaderboard request failed") != std::string::npos;
  // One warning for each of the three requests.
  EXPECT_EQ(warnings, 3);
}

TEST_F(Leaderboard, AnErrorStatusStillAppliesItsBody) {
  server.Route(Public("/pipe"), {500, "Ann|9", false});
  manager->GetScores();
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return downloads == 1; }));
  // The body is used whatever the status is. The status appears only in the warning.
  EXPECT_EQ(manager->dataScores, "Ann|9");
  EXPECT_TRUE(manager->IsNameAlreadyExist("Ann"));
  EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Warning, "HTTP status 500"));
}

TEST_F(Leaderboard, WithoutItsCodeARequestIsNotSentAndTheLogSaysSoOnce) {
  struct Case {
    const char* what;
    std::string url, privateCode, publicCode;
    // The paths that still reach the server in each row, given once although both rounds send
    // them.
    std::vector<std::string> sent;
    std::string missing;
  } cases[] = {
      {"no codes", "BASE", "", "", {}, "leaderboardPrivateCode, leaderboardPublicCode"},
      {"no private code", "BASE", "", kPublic, {Public("/pipe")}, "leaderboardPrivateCode"},
      {"no public code", "BASE", kPrivate, "", {Private("/add-pipe/Ann/1"), Private("/delete/Ann")}, "leaderboardPublicCode"},
      {"no address", "", kPrivate, kPublic, {}, "leaderboardUrl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A server for each row, so the recorded requests start empty.
    LocalHttpServer service;
    for (const char* path : {"/add-pipe/Ann/1", "/delete/Ann"}) service.Route(Private(path), {200, "OK", false});
    service.Route(Public("/pipe"), {200, "Ann|1", false});
    // "BASE" stands for the address of this row's server, which is not known until the server
    // exists.
    Configure(c.url == "BASE" ? service.Url("/lb/") : c.url, c.privateCode, c.publicCode);
    // Cleared after the settings are read, so the single warning expected below must come from the
    // first request that could not be sent.
    ctx.GetLog().ClearCaptured();
    int deleted = 0;
    for (int round = 0; round < 2; ++round) {
      manager->AddScoreWithPipe("Ann", 1);
      manager->GetScores();
      // A read that is not sent still finishes, and so does the delete below, so both rounds
      // complete even with no codes at all.
      ASSERT_TRUE(RunFramesUntil(ctx, [&] { return downloads == round + 1; }));
      manager->DeleteUser("Ann", [&] { ++deleted; });
      ASSERT_TRUE(RunFramesUntil(ctx, [&] { return deleted == round + 1; }));
    }
    RunFrames(ctx, 10);
    auto requests = service.Requests();
    std::sort(requests.begin(), requests.end());
    std::vector<std::string> expected;
    // Each path is expected twice, once for each round. Both lists are sorted because the order
    // between posts and reads is not fixed.
    for (const auto& path : c.sent) expected.insert(expected.end(), 2, path);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(requests, expected);
    const auto& log = ctx.GetLog().Captured();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log[0].message.find("leaderboard not configured (" + c.missing + " not set)"), std::string::npos)
        << log[0].message;
  }
}

// An address that a code could end up in the host name of turns the leaderboard off, with one
// warning that names the setting and shows no code.
TEST_F(Leaderboard, AnAddressWithoutAPathEndingInASlashTurnsTheLeaderboardOffWithOneWarning) {
  const std::string port = std::to_string(server.Port());
  // The four addresses have no path, a path without its final slash, a scheme other than HTTP, and
  // no scheme at all.
  for (const std::string& url : {"http://127.0.0.1:" + port, "http://127.0.0.1:" + port + "/lb", std::string("ftp://127.0.0.1/lb/"),
                                "127.0.0.1:" + port + "/lb/"}) {
    SCOPED_TRACE(url);
    Configure(url, kPrivate, kPublic);
    // This drops the warning given by Configure, so the zero expected below shows that the
    // requests themselves add none.
    ctx.GetLog().ClearCaptured();
    int deleted = 0;
    manager->AddScoreWithPipe("Ann", 1);
    manager->GetScores();
    manager->DeleteUser("Ann", [&] { ++deleted; });
    // Reads and deletes still finish when the leaderboard is off, although nothing is sent.
    ASSERT_TRUE(RunFramesUntil(ctx, [&] { return downloads == 1 && deleted == 1; }));
    manager->AddScoreWithPipe("Ann", 2);
    RunFrames(ctx, 10);
    EXPECT_EQ(manager->dataScores, "");
    const auto& log = ctx.GetLog().Captured();
    ASSERT_EQ(log.size(), 0u) << "the warning came when the settings were read";
  }
  // The addresses name the port of the fixture's server, so a request that got out would have been
  // recorded here.
  EXPECT_TRUE(server.Requests().empty());
  // The warning itself, once per reading of the settings.
  ctx.GetLog().ClearCaptured();
  Configure("http://127.0.0.1:" + port, kPrivate, kPublic);
  const auto& log = ctx.GetLog().Captured();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].level, engine::LogLevel::Warning);
  EXPECT_NE(log[0].message.find("leaderboard off: leaderboardUrl"), std::string::npos) << log[0].message;
  EXPECT_NE(log[0].message.find("has no path"), std::string::npos) << log[0].message;
}

// Codes set to marker strings go through every failing path: none reaches the log, the reply
// text or the lists drawn from it, even from a server that echoes the request back.
TEST_F(Leaderboard, TheCodesReachNoLogLineAndNoReplyOnAnyFailingPath) {
  // These differ from the fixture's codes, so this test has to search for them itself.
  const std::string privateMark = "PRIVMARK", publicMark = "PUBMARK";
  LocalHttpServer garbage;
  // Both replies repeat the request path with its code, one after bytes that are not text and one
  // in an error page.
  garbage.Route("/lb/" + privateMark + "/add-pipe/Ann/1", {200, "\xff\xfe|||\x01\n/lb/" + privateMark + "/add-pipe|5", false});
  garbage.Route("/lb/" + publicMark + "/pipe", {404, "The requested URL /lb/" + publicMark + "/pipe was not found", false});
  const std::string cases[] = {"http://127.0.0.1:" + std::to_string(garbage.Port()),  // no path: codes in the host
                               "http://127.0.0.1:" + std::to_string(garbage.Port()) + "/lb",  // path not ending in "/"
                               "http://127.0.0.1:" + std::to_string(testing_http::ClosedPort()) + "/lb/",
                               garbage.Url("/lb/")};
  for (const std::string& url : cases) {
    SCOPED_TRACE(url);
    Configure(url, privateMark, publicMark);
    int deleted = 0;
    manager->AddScoreWithPipe("Ann", 1);
    // A new manager has no reply text yet. Every address must give it one, even if it is empty.
    ASSERT_TRUE(RunFramesUntil(ctx, [&] { return manager->dataScores.has_value(); }));
    RunFrames(ctx, 30);
    // Copied now, because the read that follows empties the stored text.
    const std::string afterAdd = manager->dataScores.value_or("");
    manager->GetScores();
    manager->DeleteUser("Ann", [&] { ++deleted; });
    ASSERT_TRUE(RunFramesUntil(ctx, [&] { return downloads == 1 && deleted == 1; }));
    for (const std::string& text : {afterAdd, manager->dataScores.value_or("")}) {
      EXPECT_EQ(text.find(privateMark), std::string::npos) << text;
      EXPECT_EQ(text.find(publicMark), std::string::npos) << text;
    }
  }
  // The log is not cleared between addresses, so this search covers all four.
  for (const engine::LogEntry& entry : ctx.GetLog().Captured()) {
    EXPECT_EQ(entry.message.find(privateMark), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find(publicMark), std::string::npos) << entry.message;
  }
  // At least one request must have reached the echoing server, or the searches above would have
  // had no repeated code to find.
  EXPECT_FALSE(garbage.Requests().empty());
}

TEST_F(Leaderboard, TheManagerGoingEndsItsRequestsQuietly) {
  server.Route(Public("/pipe"), {200, "", true});
  server.Route(Private("/delete/Ann"), {200, "", true});
  bool deleted = false;
  manager->GetScores();
  manager->DeleteUser("Ann", [&] { deleted = true; });
  // Both requests are at the server and unanswered when the manager is destroyed.
  ASSERT_TRUE(ServerSaw(2));
  scene.Destroy(&manager->GetObject());
  RunFrames(ctx, 10);
  EXPECT_EQ(downloads, 0);
  EXPECT_FALSE(deleted);
  // Neither the listener nor the callback is called, and the requests are released with their
  // manager.
  EXPECT_EQ(Pending(), 0u);
  // The object is gone, and Configure would otherwise destroy it through this pointer again.
  manager = nullptr;
}

}  // namespace
