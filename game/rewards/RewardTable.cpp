/*
 * Reads the daily-reward rows from a JSON file and accepts them only as a whole: one bad row makes
 * Load return nothing. Load checks from the outside in, first the file, then the array, its length
 * and each row through ReadRow, and its error text names the path and the fault. LoadConfigured
 * builds the path from the assets directory and turns any failure into a log line and an empty
 * list.
 */
#include "game/rewards/RewardTable.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace {
using nlohmann::json;

// An error text, empty when the entry is a sound row.
std::string ReadRow(const json& entry, RewardData& row) {
  if (!entry.is_object()) return "is not an object";
  // Unknown keys are refused before the required ones are checked, so a misspelt "rewardCoins" is
  // reported by its own name rather than as a missing reward.
  for (const auto& item : entry.items())
    if (item.key() != "title" && item.key() != "rewardCoin") return "has an unknown key \"" + item.key() + "\"";
  // The contains test must come first: operator[] on a const json object requires the key to
  // exist.
  if (!entry.contains("title") || !entry["title"].is_string() || entry["title"].get<std::string>().empty())
    return "needs a non-empty \"title\"";
  row.title = entry["title"].get<std::string>();
  // A missing key becomes a null value, which fails the integer test below and gets the same
  // message as a wrong reward.
  const json& coins = entry.contains("rewardCoin") ? entry["rewardCoin"] : json();
  constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
  // Positive numbers are read as unsigned and may exceed every signed type.
  if (!coins.is_number_integer() || (coins.is_number_unsigned() && coins.get<std::uint64_t>() > std::uint64_t(most)) ||
      coins.get<std::int64_t>() < 1 || coins.get<std::int64_t>() > most)
    return "needs \"rewardCoin\", a whole number of coins from 1 to " + std::to_string(most);
  row.rewardCoin = static_cast<int>(coins.get<std::int64_t>());
  return "";
}
}  // namespace

std::optional<std::vector<RewardData>> RewardTable::Load(const std::string& path, std::string& error) {
  const std::optional<std::string> text = engine::files::Read(path);
  if (!text) {
    error = path + " cannot be read";
    return std::nullopt;
  }
  // With exceptions switched off, malformed text yields a discarded value instead of a throw.
  const json table = json::parse(*text, nullptr, false);
  if (table.is_discarded() || !table.is_array()) {
    error = path + " is not a JSON array";
    return std::nullopt;
  }
  if (table.size() != std::size_t(kRows)) {
    error = path + " holds " + std::to_string(table.size()) + " rows, not one per day of the " +
            std::to_string(kRows) + "-day streak";
    return std::nullopt;
  }
  std::vector<RewardData> rows(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    rows[i].index = static_cast<int>(i);
    if (std::string fault = ReadRow(table[i], rows[i]); !fault.empty()) {
      // Rows are counted from 0 here, so "row 2" is the third entry.
      error = path + ": row " + std::to_string(i) + " " + fault;
      return std::nullopt;
    }
  }
  return rows;
}

std::vector<RewardData> RewardTable::LoadConfigured(const engine::Context& context) {
  const auto* paths = context.Find<engine::Paths>();
  if (!paths || paths->assetsDirectory.empty()) {
    engine::LogError("no assets directory, so no daily rewards");
    return {};
  }
  std::string error;
  std::optional<std::vector<RewardData>> rows = Load(paths->assetsDirectory + FILE, error);
  if (!rows) engine::LogError("no daily rewards: " + error);
  return rows.value_or(std::vector<RewardData>{});
}
