/*
 * Drives the save tool through RunSaveTool with string streams in place of the standard ones, on
 * fixture files and on files made in a scratch directory that each test gets anew. Dumps are
 * parsed as JSON, sometimes edited, and fed back to the write command, whose output is compared
 * with the fixture's bytes or read again with the message reader. Status 0 stands for success, 1
 * for input that is refused and 2 for wrong usage. The last test starts the built program through
 * the shell instead, to see real redirection and exit codes.
 */
#include "tools/save/SaveTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "GraphShape.h"
#include "MessageBytes.h"
#include "RichGraph.h"
#include "engine/data/NrbfReader.h"
#include "engine/data/NrbfWriter.h"
#include "engine/platform/Files.h"
#include "tools/save/GraphJson.h"

namespace tools::save {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// The round trip test goes through this list; a new fixture added here must come back from dump
// and write byte for byte.
const char* const kFixtures[] = {"PlayerData.dat", "PlayerData-nullname.dat", "BronzeMarket.dat", "DailyRewardTime.dat",
                                 "StoreData.dat"};

struct ToolRun {
  int status;
  std::string out, err;
};

class SaveToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the XXXXXX in place, so the pattern holds the real directory name only
    // after the call.
    std::string pattern = (fs::temp_directory_path() / "quorvella-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // The file name is passed even when empty, so the tool gets two arguments here; a call with none
  // has to go to RunSaveTool directly. The input plays the part of standard input, which the write
  // command reads its JSON from.
  ToolRun Tool(const std::string& command, const std::string& file, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    int status = RunSaveTool({command, file}, in, out, err);
    return {status, out.str(), err.str()};
  }
  std::string Temp(const std::string& name) const { return (dir / name).string(); }
  std::string Put(const std::string& name, const std::string& bytes) const {
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the path is handed to the tool.
    std::ofstream(Temp(name), std::ios::binary) << bytes;
    return Temp(name);
  }

  fs::path dir;
};

TEST_F(SaveToolTest, DumpShowsClassLibraryMembersTypesAndValues) {
  ToolRun r = Tool("dump", testing_nrbf::FixturePath("PlayerData.dat"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  json j = json::parse(r.out);
  EXPECT_EQ(j["class"], "PlayerData");
  EXPECT_EQ(j["library"], testing_nrbf::kFixtureLibrary);
  ASSERT_EQ(j["members"].size(), 6u);
  // Comparing whole objects also catches an additional or missing key, which checks of single
  // values would let through.
  EXPECT_EQ(j["members"][0], (json{{"name", "<coins>k__BackingField"}, {"type", "Int32"}, {"value", 5000}}));
  EXPECT_EQ(j["members"][1]["value"], true);
  EXPECT_EQ(j["members"][4], (json{{"name", "<playerName>k__BackingField"}, {"type", "String"}, {"value", "Player3071"}}));

  json daily = json::parse(Tool("dump", testing_nrbf::FixturePath("DailyRewardTime.dat")).out);
  EXPECT_EQ(daily["members"][0]["value"],
            (json{{"iso", "2026-12-23T10:30:00"}, {"kind", "Local"},
                  {"ticks", engine::DateTime::FromCivil(2026, 12, 23, 10, 30, 0).ticks}}));
  json nullName = json::parse(Tool("dump", testing_nrbf::FixturePath("PlayerData-nullname.dat")).out);
  EXPECT_TRUE(nullName["members"][4]["value"].is_null());
}

TEST_F(SaveToolTest, DumpThenWriteGivesTheSameFile) {
  for (const char* file : kFixtures) {
    SCOPED_TRACE(file);
    ToolRun dumped = Tool("dump", testing_nrbf::FixturePath(file));
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    // For write, the file argument is the destination and the record comes from the dump's text.
    ToolRun written = Tool("write", Temp(file), dumped.out);
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(engine::files::Read(Temp(file)), testing_nrbf::ReadFixture(file));
  }
}

TEST_F(SaveToolTest, JsonKeepsEveryKindOfObject) {
  const engine::data::Graph original = testing_nrbf::RichGraph();
  json j;
  ASSERT_EQ(ToJson(original, j), "");
  engine::data::Graph back;
  // Going through text and parsing again, rather than passing j itself, also proves that the
  // values survive being printed.
  ASSERT_EQ(FromJson(json::parse(j.dump()), back), "");
  EXPECT_TRUE(testing_nrbf::GraphShape(original, back).Same());
}

TEST_F(SaveToolTest, AGraphTooDeepForJsonIsRefused) {
  engine::data::Graph g;
  const engine::data::MemberType next{engine::data::BinaryType::Class, engine::data::PrimitiveType::Null, "N", "lib"};
  engine::data::Value link = engine::data::Null{};
  // Each object points to the one added before it and the first holds null, so the last one added
  // is the outermost and has to be the root. With 150 links the chain is well past the limit of
  // 100.
  for (int i = 0; i < 150; ++i) link = g.Add(engine::data::ClassObject{"N", "lib", false, {{"next", next, link}}});
  g.rootId = std::get<engine::data::ObjectRef>(link).id;
  json j;
  EXPECT_EQ(ToJson(g, j), "objects nest deeper than 100 levels");
  const std::string file = Put("deep.dat", engine::data::WriteMessage(g).bytes);
  ToolRun r = Tool("dump", file);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("nest deeper than 100"), std::string::npos);
  // The depth limit belongs to the JSON form and not to the message format, so the same file still
  // passes check.
  EXPECT_EQ(Tool("check", file).status, 0);
}

TEST_F(SaveToolTest, AnEditedDumpWritesTheEditedRecord) {
  json j = json::parse(Tool("dump", testing_nrbf::FixturePath("DailyRewardTime.dat")).out);
  // The whole value is replaced, which drops the old ticks; left in place they would contradict
  // the new iso text and the write would be refused.
  j["members"][0]["value"] = {{"iso", "2027-01-02T03:04:05.5"}, {"kind", "Utc"}};
  j["members"][4]["value"] = 120;
  ASSERT_EQ(Tool("write", Temp("d.dat"), j.dump()).status, 0);
  engine::data::ReadResult read = engine::data::ReadMessage(*engine::files::Read(Temp("d.dat")));
  ASSERT_TRUE(read.Ok()) << read.Describe();
  const auto& members = read.graph.RootClass()->members;
  engine::DateTime expected = engine::DateTime::FromCivil(2027, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc);
  // A tick is 100 nanoseconds, so the .5 second in the text adds 5,000,000 to the whole seconds
  // that FromCivil gives.
  expected.ticks += 5'000'000;
  EXPECT_EQ(members[0].value, engine::data::Value{expected});
  EXPECT_EQ(members[4].value, engine::data::Value{120});
}

// One way to spoil a good dump, with a part of the message it must produce, often the path to the
// faulty value.
struct BadInput {
  const char* name;
  std::function<void(json&)> spoil;
  const char* says;
};

TEST_F(SaveToolTest, WriteRefusesJsonThatIsNoRecordAndWritesNothing) {
  const json good = json::parse(Tool("dump", testing_nrbf::FixturePath("DailyRewardTime.dat")).out);
  // Each change breaks one rule and leaves the rest of the record valid, so that the expected
  // message is the one reported. 2147483648 is one more than an Int32 holds; the disagreeing date
  // moves iso by a day but keeps ticks, while the impossible date omits ticks so that only its
  // text can be at fault.
  const std::vector<BadInput> cases = {
      {"Int32 out of range", [](json& j) { j["members"][1]["value"] = 2147483648LL; }, "record.members[1].value: 2147483648 is out of range"},
      {"text for a number", [](json& j) { j["members"][1]["value"] = "1"; }, "record.members[1].value: expected an integer"},
      {"unknown type", [](json& j) { j["members"][2]["type"] = "Int33"; }, "record.members[2].type: \"Int33\" is not a primitive type"},
      {"iso and ticks disagree", [](json& j) { j["members"][0]["value"]["iso"] = "2026-12-24T10:30:00"; }, "disagree"},
      {"impossible date", [](json& j) { j["members"][0]["value"] = {{"iso", "2026-02-30T00:00:00"}}; }, "expected YYYY-MM-DD"},
      {"number for a date's kind", [](json& j) { j["members"][0]["value"]["kind"] = 6000000000LL; }, "record.members[0].value.kind: expected a string"},
      {"text for the system flag", [](json& j) { j["system"] = "yes"; }, "record.system: expected true or false"},
      {"no members", [](json& j) { j.erase("members"); }, "record: \"members\" is missing"},
      {"dangling ref", [](json& j) { j["members"].push_back({{"name", "x"}, {"type", "Object"}, {"value", {{"ref", 9}}}}); }, "\"ref\": 9 names no object"},
      {"not a record", [](json& j) { j = json::array({1, 2}); }, "the top level must be an object"},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case keeps one case's damage out of the next.
    json j = good;
    c.spoil(j);
    ToolRun r = Tool("write", Temp("out.dat"), j.dump());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // The cases share this file name, so the check holds only while none of them has written it.
    EXPECT_FALSE(fs::exists(Temp("out.dat")));
  }
  ToolRun notJson = Tool("write", Temp("out.dat"), "{ nope");
  EXPECT_EQ(notJson.status, 1);
  EXPECT_NE(notJson.err.find("not JSON"), std::string::npos);
}

TEST_F(SaveToolTest, CheckSaysWhetherAndWhyAFileIsReadable) {
  ToolRun ok = Tool("check", testing_nrbf::FixturePath("BronzeMarket.dat"));
  EXPECT_EQ(ok.status, 0);
  EXPECT_NE(ok.out.find("a readable message of 197 bytes, a MarketData+SaveMarketData"), std::string::npos) << ok.out;

  // The added text is five bytes long, the number that the report must give.
  const std::string tail = Put("tail.dat", testing_nrbf::ReadFixture("StoreData.dat") + "older");
  EXPECT_NE(Tool("check", tail).out.find("the 5 bytes after its end are ignored"), std::string::npos);

  std::string cut = testing_nrbf::ReadFixture("BronzeMarket.dat");
  // The member count sits at bytes 112 to 115, so a cut at 120 leaves 4 bytes after it, fewer than
  // the 5 members it announces.
  cut.resize(120);
  ToolRun bad = Tool("check", Put("cut.dat", cut));
  EXPECT_EQ(bad.status, 1);
  // A failed check leaves standard output empty and explains itself on the error stream.
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("not a readable message: byte 112: member count 5 exceeds the 4 bytes left"), std::string::npos) << bad.err;

  ToolRun missing = Tool("check", Temp("absent.dat"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot be opened"), std::string::npos);
}

TEST_F(SaveToolTest, WrongUsageExitsWithTwo) {
  // An empty file name is still an argument, so this counts as a failed dump with status 1; only a
  // missing or unknown command gives 2.
  EXPECT_EQ(Tool("dump", "").status, 1);
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(RunSaveTool({}, in, out, err), 2);
  EXPECT_NE(err.str().find("usage:"), std::string::npos);
  EXPECT_EQ(Tool("frobnicate", "x").status, 2);
}

// The installed program: streams and exit status as a shell sees them.
TEST_F(SaveToolTest, TheProgramReportsOnStandardErrorWithANonZeroExit) {
  const std::string program = std::string(QUORVELLA_BINARY_DIR) + "/tools/save/quorvella-save";
  const std::string bad = Put("bad.dat", "garbage");
  const std::string command = program + " check " + bad + " >" + Temp("out.txt") + " 2>" + Temp("err.txt");
  // std::system returns a wait status, not the exit code, so it must be taken apart with the
  // macros from sys/wait.h.
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(engine::files::Read(Temp("out.txt")), "");
  EXPECT_NE(engine::files::Read(Temp("err.txt"))->find("byte 0:"), std::string::npos);
  // The redirection truncates out.txt, so the file the failed check left behind is used again.
  status = std::system((program + " dump " + testing_nrbf::FixturePath("StoreData.dat") + " >" + Temp("out.txt")).c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(json::parse(*engine::files::Read(Temp("out.txt")))["members"][0]["value"], "3,12,");
}

}  // namespace
}  // namespace tools::save
