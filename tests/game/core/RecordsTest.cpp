#include "game/core/Records.h"

#include <gtest/gtest.h>

#include "MessageBytes.h"
#include "engine/data/RecordCodec.h"

namespace {
using testing_nrbf::kFixtureLibrary;
using testing_nrbf::ReadFixture;

// Each fixture loads with the values its README lists, and our writer gives the same bytes for
// those values.
template <class T>
void ExpectFixture(const std::string& file, const T& values) {
  SCOPED_TRACE(file);
  const std::string bytes = ReadFixture(file);
  T loaded{};
  ASSERT_EQ(engine::data::Deserialize(bytes, loaded), "");
  EXPECT_EQ(loaded, values);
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

TEST(Records, ARecordOfAnotherClassIsRefused) {
  PlayerData player{1, true, true, true, "keep", 2};
  const PlayerData before = player;
  std::string error = engine::data::Deserialize(ReadFixture("StoreData.dat"), player);
  EXPECT_NE(error.find("the record is a SaveItem, not a PlayerData"), std::string::npos) << error;
  EXPECT_EQ(player, before);
  SaveMarketData market;
  error = engine::data::Deserialize(ReadFixture("BronzeMarket.dat"), market);
  EXPECT_EQ(error, "");
  SaveDaily daily;
  error = engine::data::Deserialize(ReadFixture("BronzeMarket.dat"), daily);
  EXPECT_NE(error.find("not a SaveDaily"), std::string::npos);
}

}  // namespace
