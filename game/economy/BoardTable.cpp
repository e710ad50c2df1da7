#include "game/economy/BoardTable.h"

#include <cstdint>
#include <limits>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace {
using nlohmann::json;

constexpr std::size_t kPremiumBoard = 3;
const std::set<std::string> kKeys = {"name", "currentMoney", "money", "price", "isLock", "timeDuration"};

// An error text, empty when `key` holds a whole number from `lowest` to the 32-bit maximum.
std::string Int32Field(const json& entry, const char* key, std::int64_t lowest, std::int32_t& out) {
  constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
  const json& v = entry.at(key);
  if (!v.is_number_integer()) return std::string(key) + " must be a whole number";
  const std::string range =
      std::string(key) + " must lie in " + std::to_string(lowest) + ".." + std::to_string(highest);
  // Positive numbers are read as unsigned and may exceed every signed type.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(highest)) return range;
  const std::int64_t value = v.get<std::int64_t>();
  if (value < lowest || value > highest) return range;
  out = static_cast<std::int32_t>(value);
  return "";
}

// An error text, empty when the entry is a sound board.
std::string ReadBoard(const json& entry, MarketData& board) {
  if (!entry.is_object()) return "is not an object";
  for (const auto& item : entry.items())
    if (!kKeys.count(item.key())) return "has an unknown key \"" + item.key() + "\"";
  for (const std::string& key : kKeys)
    if (!entry.contains(key)) return "lacks \"" + key + "\"";
  const json& name = entry.at("name");
  if (!name.is_string() || name.get<std::string>().empty()) return "name must be a non-empty text";
  board.name = name.get<std::string>();
  // The name becomes a file name in the data directory.
  if (board.name.find_first_of(std::string("/\\\0", 3)) != std::string::npos || board.name == "." || board.name == "..")
    return "name \"" + board.name + "\" cannot name a file";
  if (!entry.at("isLock").is_boolean()) return "isLock must be true or false";
  board.isLock = entry.at("isLock").get<bool>();
  constexpr std::int64_t min = std::numeric_limits<std::int32_t>::min();
  for (auto [key, lowest, field] : {std::tuple{"currentMoney", std::int64_t(1), &board.currentMoney},
                                    std::tuple{"money", std::int64_t(1), &board.money},
                                    std::tuple{"price", std::int64_t(0), &board.price},
                                    std::tuple{"timeDuration", min, &board.timeDuration}})
    if (std::string error = Int32Field(entry, key, lowest, *field); !error.empty()) return error;
  return "";
}

}  // namespace

std::optional<std::vector<MarketData>> BoardTable::Load(const std::string& path, std::string& error) {
  const std::optional<std::string> text = engine::files::Read(path);
  if (!text) {
    error = path + " cannot be read";
    return std::nullopt;
  }
  const json table = json::parse(*text, nullptr, false);
  if (table.is_discarded() || !table.is_array()) {
    error = path + " is not a JSON array";
    return std::nullopt;
  }
  if (table.size() <= kPremiumBoard) {
    error = path + " holds " + std::to_string(table.size()) + " boards; the premium board is the fourth";
    return std::nullopt;
  }
  std::vector<MarketData> boards(table.size());
  std::set<std::string> names;
  for (std::size_t i = 0; i < table.size(); ++i) {
    MarketData& board = boards[i];
    board.index = static_cast<std::int32_t>(i);
    std::string fault = ReadBoard(table[i], board);
    if (fault.empty() && !names.insert(board.name).second) fault = "shares its name with an earlier board";
    if (fault.empty() && i == kPremiumBoard && board.isLock) fault = "is the premium board, which is never locked";
    if (!fault.empty()) {
      error = path + ": board " + std::to_string(i) + " " + fault;
      return std::nullopt;
    }
  }
  return boards;
}

std::vector<MarketData> BoardTable::LoadConfigured(const engine::Context& context) {
  const auto* paths = context.Find<engine::Paths>();
  if (!paths || paths->assetsDirectory.empty()) {
    engine::LogError("no assets directory, so no boards");
    return {};
  }
  std::string error;
  std::optional<std::vector<MarketData>> boards = Load(paths->assetsDirectory + FILE, error);
  if (!boards) engine::LogError("no boards: " + error);
  return boards.value_or(std::vector<MarketData>{});
}
