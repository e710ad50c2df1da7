/*
 * Builds the store's two item lists from one JSON object and accepts them only as a whole. Load()
 * runs ReadList() for the upgrades and then for the properties; that checks the array's length,
 * numbers the items and has ReadItem() fill each one. Error texts gain context on the way out:
 * ReadItem() names the rule, ReadList() the list and position, Load() the file. The caller
 * supplies the number of boards, so the board table has to be loaded first.
 */
#include "game/economy/ItemTable.h"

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

const std::set<std::string> kPropertyKeys = {"itemName", "description", "price", "icon"};
const std::set<std::string> kUpgradeKeys = {"itemName",    "description",   "price",    "icon",
                                            "marketIndex", "potMoneyPrice", "timePrice"};

// An error text, empty when the entry is a sound item of its kind.
std::string ReadItem(const json& entry, bool upgrade, int boardCount, ItemData& item) {
  // Each kind has its own exact key set, so a property item that carries marketIndex is refused as
  // having an unknown key.
  const std::set<std::string>& keys = upgrade ? kUpgradeKeys : kPropertyKeys;
  if (!entry.is_object()) return "is not an object";
  for (const auto& field : entry.items())
    if (!keys.count(field.key())) return "has an unknown key \"" + field.key() + "\"";
  for (const std::string& key : keys)
    if (!entry.contains(key)) return "lacks \"" + key + "\"";
  for (auto [key, field] : {std::pair{"itemName", &item.itemName}, std::pair{"description", &item.description},
                            std::pair{"icon", &item.iconPath}})
    if (std::string error = config::TextField(entry, key, *field); !error.empty()) return error;
  // The name becomes the tile button's object name, which automation addresses with "/".
  if (item.itemName.find('/') != std::string::npos) return "itemName \"" + item.itemName + "\" holds a \"/\"";
  constexpr std::int64_t max = std::numeric_limits<std::int32_t>::max();
  if (std::string error = config::Int32Field(entry, "price", 1, item.price); !error.empty()) return error;
  // Property items end here and keep 0 in the upgrade-only fields.
  if (!upgrade) return "";
  // The upper bound of marketIndex follows the board list: 4 boards allow 0 to 3. With no boards
  // the range is 0..-1, which no value meets, so the whole store table is refused too.
  for (auto [key, lowest, highest, field] :
       {std::tuple{"marketIndex", std::int64_t(0), std::int64_t(boardCount) - 1, &item.marketIndex},
        std::tuple{"potMoneyPrice", std::int64_t(1), max, &item.potMoneyPrice},
        std::tuple{"timePrice", std::int64_t(0), max, &item.timePrice}})
    if (std::string error = config::Int32Field(entry, key, lowest, *field, highest); !error.empty()) return error;
  return "";
}

// An error text, empty when `list` holds `count` sound items, which go into `items`.
std::string ReadList(const json& table, const char* key, int count, int firstIndex, int boardCount,
                     std::vector<ItemData>& items) {
  if (!table.contains(key) || !table.at(key).is_array()) return std::string("lacks the array \"") + key + "\"";
  const json& list = table.at(key);
  // The count is exact because owned-indexes are built from positions: one upgrade too many would
  // reach 12, the index of the first property item.
  if (list.size() != std::size_t(count))
    return std::string(key) + " holds " + std::to_string(list.size()) + " items, not " + std::to_string(count);
  // The first index also tells the kind: only the upgrades start at 0. Changing where a list
  // starts would change which keys its items must have.
  const bool upgrade = firstIndex == 0;
  for (int i = 0; i < count; ++i) {
    ItemData item;
    item.index = firstIndex + i;
    if (std::string fault = ReadItem(list[std::size_t(i)], upgrade, boardCount, item); !fault.empty())
      return std::string(key) + " item " + std::to_string(i) + " " + fault;
    items.push_back(std::move(item));
  }
  return "";
}
}  // namespace

std::optional<ItemTable> ItemTable::Load(const std::string& path, int boardCount, std::string& error) {
  const std::optional<json> table = config::ReadTable(path, false, error);
  if (!table) return std::nullopt;
  ItemTable items;
  std::string fault = ReadList(*table, "upgrades", kUpgradeCount, 0, boardCount, items.upgrades);
  // Starting at kUpgradeCount gives property item 0 owned-index 12 and item 16 owned-index 28. The
  // list is skipped when the upgrades already failed, so the first fault is the one reported.
  if (fault.empty()) fault = ReadList(*table, "properties", kPropertyCount, kUpgradeCount, boardCount, items.properties);
  if (!fault.empty()) {
    error = path + ": " + fault;
    return std::nullopt;
  }
  return items;
}

ItemTable ItemTable::LoadConfigured(const engine::Context& context, int boardCount) {
  const auto* paths = context.Find<engine::Paths>();
  if (!paths || paths->assetsDirectory.empty()) {
    engine::LogError("no assets directory, so no store items");
    return {};
  }
  std::string error;
  std::optional<ItemTable> items = Load(paths->assetsDirectory + FILE, boardCount, error);
  if (!items) engine::LogError("no store items: " + error);
  // A failed load gives two empty lists, so code that uses the table must not assume 12 and 17
  // items.
  return items.value_or(ItemTable{});
}
