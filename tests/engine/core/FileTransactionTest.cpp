// Files replaced together: whole after a commit, completed or rolled back after a crash, and
// written off the caller's thread in order by the writer.
#include "engine/platform/FileTransaction.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"

namespace {
namespace fs = std::filesystem;
using engine::files::FileWrite;
using engine::files::Recovery;

// Gives each test its own temporary root with a Data folder, and helpers to fill, recover and
// compare it. The old and the new turn differ in all three files, so a mix of the two shows up.
class FileTransaction : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quorvella-transaction-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer, and root can be taken from pattern only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    fs::create_directories(root / "Data");
  }
  void TearDown() override { fs::remove_all(root); }

  std::string PathOf(const std::string& rel) const { return (root / rel).string(); }
  std::string Content(const std::string& rel) const { return engine::files::Read(PathOf(rel)).value_or("<missing>"); }
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before the
  // next call reads it.
  void Put(const std::string& rel, const std::string& bytes) const { std::ofstream(PathOf(rel), std::ios::binary) << bytes; }
  // Every entry under the root, directories included, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root)) names.push_back(fs::relative(e.path(), root).string());
    // Directory iteration has no set order; without the sort the comparisons with fixed lists
    // could fail at random.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<FileWrite> NewTurn() const {
    return {{PathOf("Data/PlayerData.dat"), "coins 4000"}, {PathOf("Data/BronzeMarket.dat"), "pot 13500"},
            {PathOf("prefs.json"), "{\"BONUS\": 1}"}};
  }
  void PutOldTurn() const {
    Put("Data/PlayerData.dat", "coins 5000");
    Put("Data/BronzeMarket.dat", "pot 12500");
    Put("prefs.json", "{}");
  }
  void ExpectTurn(const char* coins, const char* pot, const char* prefs) const {
    EXPECT_EQ(Content("Data/PlayerData.dat"), coins);
    EXPECT_EQ(Content("Data/BronzeMarket.dat"), pot);
    EXPECT_EQ(Content("prefs.json"), prefs);
    // The full listing makes a leftover journal or temporary file fail the test even when the
    // three contents are right.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Data", "Data/BronzeMarket.dat", "Data/PlayerData.dat", "prefs.json"}));
  }
  Recovery Recover() const { return engine::files::Recover(root.string(), {PathOf("Data")}, {".dat", ".json"}); }

  fs::path root;
};

TEST_F(FileTransaction, ACommitReplacesEveryFileAndLeavesNothingElse) {
  PutOldTurn();
  ASSERT_EQ(engine::files::Commit(root.string(), NewTurn()), "");
  ExpectTurn("coins 4000", "pot 13500", "{\"BONUS\": 1}");
}

TEST_F(FileTransaction, AWholeJournalLeftByACrashIsCompletedAtTheNextStart) {
  PutOldTurn();
  ASSERT_EQ(engine::files::Stage(root.string(), NewTurn()), "");
  EXPECT_EQ(Content("Data/PlayerData.dat"), "coins 5000");  // nothing renamed yet
  // A crash during the renames: one file already in place.
  for (const auto& e : fs::directory_iterator(root / "Data")) {
    std::string target;
    if (engine::files::IsTemporaryName(e.path().filename().string(), &target) && target == "PlayerData.dat")
      fs::rename(e.path(), root / "Data" / target);
  }
  const Recovery recovery = Recover();
  EXPECT_EQ(recovery.journal, Recovery::Journal::Completed);
  // PlayerData.dat was already in place, which leaves BronzeMarket.dat and prefs.json to rename.
  EXPECT_EQ(recovery.completed.size(), 2u);
  ExpectTurn("coins 4000", "pot 13500", "{\"BONUS\": 1}");
}

TEST_F(FileTransaction, AJournalLeftHalfWrittenIsRolledBack) {
  PutOldTurn();
  // Cut anywhere before its last byte, the journal is not whole.
  for (double part : {0.0, 0.3, 0.5, 0.99}) {
    SCOPED_TRACE(part);
    ASSERT_EQ(engine::files::Stage(root.string(), NewTurn()), "");
    const std::string journal = Content(engine::files::kJournalName);
    // The cap at size - 1 cuts at least one byte whatever the fraction: a journal of 200 bytes
    // would be left with 0, 60, 100 and 198.
    Put(engine::files::kJournalName, journal.substr(0, std::min(journal.size() - 1, std::size_t(part * double(journal.size())))));
    EXPECT_EQ(Recover().journal, Recovery::Journal::RolledBack);
    ExpectTurn("coins 5000", "pot 12500", "{}");
  }
}

// The disk lost part of a file it said was flushed: before any rename the whole change is
// dropped; once renames have begun, the torn file alone keeps its old content.
TEST_F(FileTransaction, ATornNewFileIsNeverPutInPlace) {
  for (bool renamingBegun : {false, true}) {
    SCOPED_TRACE(renamingBegun);
    PutOldTurn();
    ASSERT_EQ(engine::files::Stage(root.string(), NewTurn()), "");
    for (const auto& e : fs::directory_iterator(root / "Data")) {
      std::string target;
      if (!engine::files::IsTemporaryName(e.path().filename().string(), &target)) continue;
      if (target == "BronzeMarket.dat") fs::resize_file(e.path(), 3);
      if (target == "PlayerData.dat" && renamingBegun) fs::rename(e.path(), root / "Data" / target);
    }
    Recover();
    // With PlayerData.dat already renamed its old content is gone, so recovery goes forward with
    // prefs.json and leaves out only the file cut to three bytes.
    if (renamingBegun) ExpectTurn("coins 4000", "pot 12500", "{\"BONUS\": 1}");
    else ExpectTurn("coins 5000", "pot 12500", "{}");
  }
}

TEST_F(FileTransaction, OnlyTheGamesOwnLeftoverTemporaryFilesAreRemoved) {
  PutOldTurn();
  // The pattern is a dot, the target name, a dot and six letters or digits. GoldMarket.dat need
  // not exist for its leftover to go, and the last name goes though .journal is not among the
  // extensions passed to Recover.
  const std::vector<std::string> leftovers = {"Data/.PlayerData.dat.a1B2c3", "Data/.GoldMarket.dat.ZZZZZZ",
                                              ".prefs.json.x9y8z7", ".transaction.journal.Qw3rt6"};
  // These miss the pattern, in order: an extension not passed to Recover, five characters at the
  // end, no leading dot, something after the suffix, a dash in the suffix, and a plain file name.
  const std::vector<std::string> foreign = {"Data/.notes.txt.a1B2c3", "Data/.PlayerData.dat.a1B2c", "Data/PlayerData.dat.a1B2c3",
                                            "Data/.PlayerData.dat.a1B2c3.bak", "Data/.PlayerData.dat.a1-2c3", "mine.dat"};
  for (const std::string& f : leftovers) Put(f, "x");
  for (const std::string& f : foreign) Put(f, "y");
  const Recovery recovery = Recover();
  EXPECT_EQ(recovery.journal, Recovery::Journal::None);
  EXPECT_EQ(recovery.removed.size(), leftovers.size());
  for (const std::string& f : leftovers) EXPECT_FALSE(fs::exists(root / f)) << f;
  for (const std::string& f : foreign) EXPECT_TRUE(fs::exists(root / f)) << f;
  EXPECT_EQ(Content("Data/PlayerData.dat"), "coins 5000");
}

TEST_F(FileTransaction, AJournalNamingFilesOutsideTheRootIsRolledBackWithoutTouchingThem) {
  // Placed beside the root and named after it, so that runs do not share it; TearDown clears only
  // the root, hence the removal at the end.
  const fs::path outside = root.parent_path() / (root.filename().string() + "-outside");
  std::ofstream(outside) << "keep";
  Put(engine::files::kJournalName, "quorvella-journal 1\n0\t4\t../" + outside.filename().string() + "\tData/PlayerData.dat\nend 1\n");
  EXPECT_EQ(Recover().journal, Recovery::Journal::RolledBack);
  EXPECT_EQ(engine::files::Read(outside.string()).value_or(""), "keep");
  fs::remove(outside);
}

TEST_F(FileTransaction, ACommitOverADirectoryChangesNothing) {
  PutOldTurn();
  fs::remove(root / "Data/BronzeMarket.dat");
  // A file cannot be renamed over a directory, so this target is bound to fail. PlayerData.dat
  // comes before it in NewTurn and must still keep its old content.
  fs::create_directory(root / "Data/BronzeMarket.dat");
  EXPECT_NE(engine::files::Commit(root.string(), NewTurn()), "");
  EXPECT_EQ(Content("Data/PlayerData.dat"), "coins 5000");
  EXPECT_EQ(Content("prefs.json"), "{}");
  EXPECT_FALSE(fs::exists(root / engine::files::kJournalName));
}

TEST_F(FileTransaction, TheWriterKeepsTheOrderAndShowsWhatIsStillWaiting) {
  PutOldTurn();
  engine::files::FileWriter writer(root.string());
  const std::string player = PathOf("Data/PlayerData.dat");
  for (int turn = 1; turn <= 200; ++turn) {
    const std::string coins = "coins " + std::to_string(turn);
    // The check below asks Pending before it reads the disk, an order C++17 guarantees: when
    // nothing is waiting any more, the read that follows finds the finished file. The other way
    // round, an old read could be paired with an empty answer.
    writer.Write({{player, coins}, {PathOf("Data/BronzeMarket.dat"), "pot " + std::to_string(turn)}});
    // What a load sees is the newest content, written or not.
    EXPECT_EQ(writer.Pending(player).value_or(Content("Data/PlayerData.dat")), coins);
  }
  writer.Flush();
  EXPECT_FALSE(writer.Pending(player).has_value());
  EXPECT_EQ(Content("Data/PlayerData.dat"), "coins 200");
  EXPECT_EQ(Content("Data/BronzeMarket.dat"), "pot 200");
  const auto figures = writer.GetFigures();
  // One if all 200 writes were merged, 200 if none were; the number between depends on thread
  // timing.
  EXPECT_GE(figures.transactions, 1);
  EXPECT_LE(figures.transactions, 200);  // what waited together was merged
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Data", "Data/BronzeMarket.dat", "Data/PlayerData.dat", "prefs.json"}));
}

TEST_F(FileTransaction, TheWriterWritesWhatIsWaitingBeforeItGoes) {
  {
    engine::files::FileWriter writer(root.string());
    writer.Write({{PathOf("Data/PlayerData.dat"), "last"}});
  }
  // The block has destroyed the writer with no Flush, so its destructor has to finish the waiting
  // write before it returns.
  EXPECT_EQ(Content("Data/PlayerData.dat"), "last");
}

}  // namespace
