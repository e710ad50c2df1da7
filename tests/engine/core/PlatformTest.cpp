/*
 * Checks the services that connect the engine to the machine: random draws, dates and clocks,
 * stored preferences, file writes, settings and the choice of the data directory. Tests that write
 * files work in a ScratchDirectory of their own. Those that depend on environment variables set
 * them first and unset them afterwards, because the environment is shared by the whole process.
 * The test of damaged preferences also needs a Context, whose clock dates the copies and whose log
 * is inspected.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Context.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "tests/support/ScratchDirectory.h"

namespace {
namespace fs = std::filesystem;


// a and b must make the same calls in the same order, because each draw depends on the seed and on
// the draws before it. The float range may return its upper bound, the integer range may not.
TEST(RandomTest, SameSeedGivesSameDrawsAndDrawsStayInTheirRanges) {
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    int ia = a.Range(0, 9), ib = b.Range(0, 9);
    float fa = a.Range(0.2f, 0.32f), fb = b.Range(0.2f, 0.32f);
    engine::Vec3 sa = a.InsideUnitSphere(), sb = b.InsideUnitSphere();
    ASSERT_EQ(ia, ib);
    ASSERT_EQ(fa, fb);
    ASSERT_EQ(sa, sb);
    ASSERT_GE(ia, 0);
    ASSERT_LT(ia, 9);
    ASSERT_GE(fa, 0.2f);
    ASSERT_LE(fa, 0.32f);
    ASSERT_LE(glm::length(sa), 1.0f);
    differs |= c.Range(0, 1000000) != ia;
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5);  // an empty range gives its minimum
}

TEST(RandomTest, IntegerRangeExcludesItsMaximumAndReachesEveryValue) {
  engine::Random r(7);
  int seen[4] = {};
  for (int i = 0; i < 4000; ++i) ++seen[r.Range(0, 4)];
  // 4000 draws over 4 values give about 1000 each with a standard deviation near 27, so 800 leaves
  // a wide margin, and the fixed seed makes the outcome repeatable.
  for (int v : seen) EXPECT_GT(v, 800);
}

TEST(DateTimeTest, CivilDatesMapToDotNetTicks) {
  // 2026-12-23 10:30:00 as .NET counts it.
  auto t = engine::DateTime::FromCivil(2026, 12, 23, 10, 30, 0, engine::DateTimeKind::Local);
  // Ticks are 100 ns steps since 0001-01-01: 739972 whole days plus 37800 s for 10:30 make
  // 63933618600 s, times 10^7.
  EXPECT_EQ(t.ticks, 639336186000000000LL);
  EXPECT_EQ(t.Year(), 2026);
  EXPECT_EQ(t.Month(), 12);
  EXPECT_EQ(t.Day(), 23);
  EXPECT_EQ(t.Hour(), 10);
  EXPECT_EQ(t.Minute(), 30);
  EXPECT_EQ(t.ToIso(), "2026-12-23T10:30:00");
  // Leaving out the time means midnight, so the first day of the Unix epoch gives exactly 0.
  EXPECT_EQ(engine::DateTime::FromCivil(1970, 1, 1).ToUnixSeconds(), 0.0);
  EXPECT_EQ(engine::DateTime::FromCivil(2024, 2, 29).AddSeconds(86400).Month(), 3);
}

TEST(DateTimeTest, FromIsoReadsOnlyRealDatesInTheOneShape) {
  auto t = engine::DateTime::FromIso("2026-12-23T10:30:00", engine::DateTimeKind::Local);
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, engine::DateTime::FromCivil(2026, 12, 23, 10, 30, 0, engine::DateTimeKind::Local));
  EXPECT_TRUE(engine::DateTime::FromIso("2024-02-29T23:59:59", engine::DateTimeKind::Local));
  // These break the separator, the missing seconds, the zone suffix, the days of the month, month
  // 13, hour 24 and year 0. The strings with a sign or a leading space have the right length, so a
  // length check alone would let them through.
  for (const char* bad : {"2026-12-23 10:30:00", "2026-12-23T10:30", "2026-12-23T10:30:00Z", "2026-02-29T00:00:00",
                          "2026-04-31T00:00:00", "2026-13-01T00:00:00", "2026-12-23T24:00:00", "0000-01-01T00:00:00",
                          "+026-12-23T10:30:00", " 2026-12-23T10:30:0", ""})
    EXPECT_FALSE(engine::DateTime::FromIso(bad, engine::DateTimeKind::Local)) << bad;
}

TEST(ClockTest, AShiftedClockRunsAsItsBaseFromItsStartAndMovesBothWays) {
  const auto base = engine::DateTime::FromCivil(2026, 12, 23, 10, 0, 0, engine::DateTimeKind::Local);
  auto manual = std::make_unique<engine::ManualClock>(base);
  // Stays valid after the move below, since only the ownership passes to the shifted clock; it
  // must not be used once that clock is gone.
  engine::ManualClock& underneath = *manual;
  const auto start = engine::DateTime::FromCivil(2027, 1, 1, 8, 0, 0, engine::DateTimeKind::Local);
  engine::ShiftedClock clock(std::move(manual), start);
  EXPECT_EQ(clock.Now(), start);
  underneath.Advance(90);
  EXPECT_EQ(clock.Now(), start.AddSeconds(90));
  clock.Advance(86400);
  clock.Advance(-3600.5);
  // The shifts add up with the 90 s the base has run: 82889.5 s in all, and the half second must
  // not be lost.
  EXPECT_EQ(clock.Now(), start.AddSeconds(90 + 86400 - 3600.5));
  EXPECT_EQ(underneath.Now(), base.AddSeconds(90)) << "the base is not moved";
  engine::ShiftedClock unshifted(std::make_unique<engine::ManualClock>(base));
  EXPECT_EQ(unshifted.Now().ticks, base.ticks);
  EXPECT_EQ(unshifted.Now().kind, engine::DateTimeKind::Local);
}

TEST(PreferencesTest, ValuesPersistAcrossInstances) {
  ScratchDirectory scratch{"quorvella-prefs"};
  const fs::path& dir = scratch.Path();
  std::string path = (dir / "prefs.json").string();
  {
    engine::Preferences p(path);
    EXPECT_EQ(p.GetInt("BONUS"), 0);
    p.SetInt("BONUS", 1);
    p.SetFloat("volume", 0.5f);
    p.SetString("name", "Ann");
  }
  // p ended with its block, so this instance has to get its values from the file.
  engine::Preferences again(path);
  EXPECT_EQ(again.GetInt("BONUS"), 1);
  EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.5f);
  EXPECT_EQ(again.GetString("name"), "Ann");
  EXPECT_EQ(again.GetInt("name", -1), -1);  // wrong type gives the fallback

  EXPECT_FALSE(again.WasDamaged());
}

// Each damaged copy is kept (a second damage must not overwrite the first), the log says where
// it went, and a directory in the file's place is moved aside the same way.
TEST(PreferencesTest, EveryDamagedFileIsKeptAsideWithATimeStampAndTheLogSaysWhere) {
  ScratchDirectory scratch{"quorvella-prefs-damaged"};
  const fs::path& dir = scratch.Path();
  const std::string path = (dir / "prefs.json").string();
  engine::Context ctx;
  ctx.GetLog().StartCapture();
  ctx.GetLog().SetQuiet(true);
  // The clock stands still, so all three cases ask for the same stamp, 20261225-090507, and must
  // be told apart by the suffixes: none, then -1, then -2.
  ctx.SetClock(std::make_unique<engine::ManualClock>(engine::DateTime::FromCivil(2026, 12, 25, 9, 5, 7, engine::DateTimeKind::Local)));
  const struct {
    const char* content;  // null: a directory
    const char* aside;
    const char* reason;
  } cases[] = {{"{ not json", "prefs.json.damaged-20261225-090507", "it is not JSON"},
               {"[1, 2]", "prefs.json.damaged-20261225-090507-1", "it is not a JSON object"},
               {nullptr, "prefs.json.damaged-20261225-090507-2", "a directory stands in its place"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aside);
    // Without this the count of one entry below would include the rounds before.
    ctx.GetLog().ClearCaptured();
    // The temporary stream closes at the end of the statement, so the content is on file before
    // Preferences opens it. The directory case gets an entry inside, to show that it is moved with
    // its contents.
    if (c.content) std::ofstream(path) << c.content;
    else fs::create_directories(fs::path(path) / "inside");
    engine::Preferences damaged(path);
    EXPECT_TRUE(damaged.WasDamaged());
    EXPECT_FALSE(damaged.HasKey("BONUS"));
    if (c.content) EXPECT_EQ(engine::files::Read((dir / c.aside).string()).value_or(""), c.content);
    else EXPECT_TRUE(fs::is_directory(dir / c.aside / "inside"));
    ASSERT_EQ(ctx.GetLog().Captured().size(), 1u);
    const std::string& logged = ctx.GetLog().Captured()[0].message;
    EXPECT_NE(logged.find((dir / c.aside).string()), std::string::npos) << logged;
    EXPECT_NE(logged.find(c.reason), std::string::npos) << logged;
    damaged.SetInt("BONUS", 1);  // the preferences work again at once
    // damaged is still alive here, so SetInt must have written the file by itself and not left it
    // to the destructor.
    EXPECT_EQ(engine::Preferences(path).GetInt("BONUS"), 1);
    // Clears the path for the next round; the last case could not create a directory where a file
    // stands.
    fs::remove(path);
  }
  EXPECT_TRUE(fs::exists(dir / cases[0].aside));  // the first copy survived the later ones
}

TEST(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryBehind) {
  ScratchDirectory scratch{"quorvella-files"};
  const fs::path& dir = scratch.Path();
  std::string path = (dir / "data.bin").string();
  // An empty result means success and any other text a failure, as for the missing parent
  // directory at the end, which is not created.
  ASSERT_EQ(engine::files::WriteAtomically(path, std::string(1000, 'x')), "");
  // Far shorter than the first content, so any remainder of the 1000 characters would show up in
  // the read.
  ASSERT_EQ(engine::files::WriteAtomically(path, "short"), "");
  EXPECT_EQ(*engine::files::Read(path), "short");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_NE(engine::files::WriteAtomically((dir / "missing" / "x").string(), "y"), "");
}

TEST(SettingsTest, FileThenEnvironmentOverrideDefaultsAndSecretsAreMasked) {
  ScratchDirectory scratch{"quorvella-settings"};
  const fs::path& dir = scratch.Path();
  std::string path = (dir / "settings.json").string();
  std::ofstream(path) << R"({"leaderboardUrl": "http://localhost:9/lb/", "leaderboardPrivateCode": "s3cr3t"})";
  ::setenv("QUORVELLA_INTERNET_CHECK_URL", "http://127.0.0.1:1/", 1);
  // The environment is read during Load: the variable is unset right after it, yet s still returns
  // its value.
  auto s = engine::Settings::Load(path);
  ::unsetenv("QUORVELLA_INTERNET_CHECK_URL");
  EXPECT_EQ(s.Get("leaderboardUrl"), "http://localhost:9/lb/");
  EXPECT_EQ(s.Get("internetCheckUrl"), "http://127.0.0.1:1/");
  EXPECT_EQ(s.Get("leaderboardPrivateCode"), "s3cr3t");
  std::string shown = s.Describe();
  EXPECT_EQ(shown.find("s3cr3t"), std::string::npos);
  EXPECT_NE(shown.find("leaderboardPrivateCode = (set, hidden)"), std::string::npos);
  // The name is a fixed prefix plus the key in capitals, with an underscore before each letter
  // that was a capital; internetCheckUrl was matched to its variable above in the same way.
  EXPECT_EQ(engine::Settings::EnvironmentName("leaderboardPrivateCode"), "QUORVELLA_LEADERBOARD_PRIVATE_CODE");
}

TEST(DataDirectoryTest, CommandLineThenEnvironmentThenXdg) {
  ::setenv("QUORVELLA_DATA_DIR", "/env/dir", 1);
  ::setenv("XDG_DATA_HOME", "/xdg", 1);
  // Both variables are set here, so each check removes the strongest remaining source and the next
  // one takes over.
  EXPECT_EQ(engine::ResolveDataDirectory("/cli"), "/cli");
  EXPECT_EQ(engine::ResolveDataDirectory(""), "/env/dir");
  ::unsetenv("QUORVELLA_DATA_DIR");
  // Only the XDG directory gets a subdirectory appended, as it is shared between programs; the
  // other two are used as given.
  EXPECT_EQ(engine::ResolveDataDirectory(""), "/xdg/quorvella");
  ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
