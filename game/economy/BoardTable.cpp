/*
 * Turns the board table's JSON into a list of MarketData, all or nothing: the first fault found in
 * an entry ends the load with a text that names the file, the board's position and the rule
 * broken. LoadConfigured() builds the path and calls Load(), which takes the parsed array from
 * config::ReadTable() and hands each entry to ReadBoard(). Rules that depend on more than the
 * entry itself, unique names and the unlocked premium board, are checked in Load().
 */
#include "game/economy/BoardTable.h"

#include <cstdint>
#include <limits>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/economy/ConfigFields.h"

namespace {
using nlohmann::json;

constexpr std::size_t kPremiumBoard = 3;
const std::set<std::string> kKeys = {"name", "currentMoney", "money", "price", "isLock", "timeDuration"};

// An error text, empty when the entry is a sound board.
std::string ReadBoard(const json& entry, MarketData& board) {
  if (!entry.is_object()) return "is not an object";
  // Together with the test for missing keys below, this demands exactly the keys in kKeys: a
  // misspelt one is reported instead of ignored, and the at() calls further down always find their
  // key.
  for (const auto& item : entry.items())
    if (!kKeys.count(item.key())) return "has an unknown key \"" + item.key() + "\"";
  for (const std::string& key : kKeys)
    if (!entry.contains(key)) return "lacks \"" + key + "\"";
  if (std::string error = config::TextField(entry, "name", board.name); !error.empty()) return error;
  // The name becomes a file name in the data directory.
  if (board.name.find_first_of(std::string("/\\\0", 3)) != std::string::npos || board.name == "." || board.name == "..")
    return "name \"" + board.name + "\" cannot name a file";
  // get<bool>() throws on any other JSON type, so a 0 or "true" has to be turned away first.
  if (!entry.at("isLock").is_boolean()) return "isLock must be true or false";
  board.isLock = entry.at("isLock").get<bool>();
  constexpr std::int64_t min = std::numeric_limits<std::int32_t>::min();
  // A price of 0 passes as a free board, while both pot values start at 1; timeDuration may take
  // any int32 value.
  for (auto [key, lowest, field] : {std::tuple{"currentMoney", std::int64_t(1), &board.currentMoney},
                                    std::tuple{"money", std::int64_t(1), &board.money},
                                    std::tuple{"price", std::int64_t(0), &board.price},
                                    std::tuple{"timeDuration", min, &board.timeDuration}})
    if (std::string error = config::Int32Field(entry, key, lowest, *field); !error.empty()) return error;
  return "";
}

}  // namespace

std::optional<std::vector<MarketData>> BoardTable::Load(const std::string& path, std::string& error) {
  const std::optional<json> read = config::ReadTable(path, true, error);
  if (!read) return std::nullopt;
  const json& table = *read;
  // Position 3 must exist, so 3 boards are refused and 4 are enough.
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
    // Names key the data files, so two boards sharing one would overwrite each other's state. If
    // boards 0 and 2 have the same name, insert() fails at 2 and board 2 is the one reported.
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
