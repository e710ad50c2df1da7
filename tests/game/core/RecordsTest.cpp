/*
 * Checks the saved records against the .NET binary format in two ways. Fixture files must load
 * with known values and be written back byte for byte, and the direct writer must agree with the
 * general one that goes through an object graph. Both template helpers also read the bytes back
 * into a fresh record and compare it with the expected values. The last test covers a file that
 * holds a record of another class.
 */
#include "game/core/Records.h"

#include <gtest/gtest.h>

#include "MessageBytes.h"
#include "engine/data/RecordCodec.h"
#include "game/core/Utils.h"

namespace {
using testing_nrbf::kFixtureLibrary;
using testing_nrbf::ReadFixture;

// Each fixture loads with the values its README lists, and our writer gives the same bytes for
// those values.
template <class T>
void ExpectFixture(const std::string& file, const T& values) {
  // Names the fixture in failure messages, since one test runs the helper for several files.
  SCOPED_TRACE(file);
  const std::string bytes = ReadFixture(file);
  T loaded{};
  ASSERT_EQ(engine::data::Deserialize(bytes, loaded), "");
  EXPECT_EQ(loaded, values);
  T direct{};
  EXPECT_TRUE(engine::data::ReadDirect(bytes, direct));  // .NET's files take the direct way too
  EXPECT_EQ(direct, values);
  // The library name is part of the message, so the bytes can match only when written with the
  // name the fixtures carry.
  engine::data::WriteResult written = engine::data::Serialize(values, kFixtureLibrary);
  ASSERT_TRUE(written.Ok()) << written.error;
  EXPECT_EQ(written.bytes, bytes);
}

TEST(Records, FixturesLoadWithTheirValuesAndWriteBackIdentically) {
  ExpectFixture("PlayerData.dat", PlayerData{5000, true, true, false, "Player3071", 0});
  ExpectFixture("PlayerData-nullname.dat", PlayerData{123, false, true, false, std::nullopt, 7});
  ExpectFixture("BronzeMarket.dat", SaveMarketData{0, 12500, 12500, 60, false});
  ExpectFixture("DailyRewardTime.dat",
                SaveDaily{engine::DateTime::FromCivil(2026, 12, 23, 10, 30, 0, engine::DateTimeKind::Local), 1, 1, false, -3600});
  ExpectFixture("StoreData.dat", SaveItem{"3,12,"});
}

// Every record writes the same bytes the direct way as through the general graph writer, and
// reads back the direct way.
template <class T>
void ExpectBothWritersAgree(const T& values) {
  const std::optional<std::string> direct = engine::data::WriteDirect(values, Common::Utils::LIBRARY_NAME);
  const engine::data::WriteResult general =
      engine::data::WriteMessage(engine::data::ToGraph(values, Common::Utils::LIBRARY_NAME));
  // Has to stop the helper here: direct is dereferenced right below and may be empty.
  ASSERT_TRUE(direct && general.Ok()) << general.error;
  EXPECT_EQ(*direct, general.bytes);
  T back{};
  ASSERT_TRUE(engine::data::ReadDirect(*direct, back));
  EXPECT_EQ(back, values);
}

TEST(Records, EveryRecordWritesTheSameBytesBothWays) {
  ExpectBothWritersAgree(PlayerData{});
  ExpectBothWritersAgree(PlayerData{48250, true, false, true, "Player3071", 17});
  // 300 characters do not fit a length prefix of one byte, which reaches 127. The format spreads
  // the length over two bytes of seven bits each: 300 = 2 * 128 + 44. The integers are the two
  // ends of the 32-bit range.
  ExpectBothWritersAgree(PlayerData{INT32_MAX, false, true, false, std::string(300, 'n'), INT32_MIN});
  ExpectBothWritersAgree(SaveMarketData{});
  ExpectBothWritersAgree(SaveMarketData{3, 11300, 12500, 60, true});
  ExpectBothWritersAgree(SaveItem{});
  ExpectBothWritersAgree(SaveItem{"0,1,2,3,12,"});
  ExpectBothWritersAgree(SaveDaily{});
  ExpectBothWritersAgree(SaveDaily{engine::DateTime::FromCivil(2026, 12, 25, 17, 0, 0, engine::DateTimeKind::Utc), 4, 3, true, 7200});
  ExpectBothWritersAgree(SaveThrowStatistics{});
  ExpectBothWritersAgree(SaveThrowStatistics{10, 5, 3, 4, 5, 3, 10, 900, 450, 120, 300, "012345"});
}

TEST(Records, ARecordOfAnotherClassIsRefused) {
  PlayerData player{1, true, true, true, "keep", 2};
  // Kept to show that a refused load leaves the record as it was, without a field half filled in.
  const PlayerData before = player;
  std::string error = engine::data::Deserialize(ReadFixture("StoreData.dat"), player);
  EXPECT_NE(error.find("the record is a SaveItem, not a PlayerData"), std::string::npos) << error;
  EXPECT_EQ(player, before);
  SaveMarketData market;
  // The matching class is the counterpart: the same file loads without an error here and is
  // refused for SaveDaily below.
  error = engine::data::Deserialize(ReadFixture("BronzeMarket.dat"), market);
  EXPECT_EQ(error, "");
  SaveDaily daily;
  error = engine::data::Deserialize(ReadFixture("BronzeMarket.dat"), daily);
  EXPECT_NE(error.find("not a SaveDaily"), std::string::npos);
}

}  // namespace
