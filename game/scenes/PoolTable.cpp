/*
 * Turns a JSON table into pool entries in the resource manager. LoadPoolTable opens and parses the
 * file, then passes the rows one by one to AddRow, which checks a row, finds its group array and
 * its template, and only then appends. A malformed row costs just itself, with a warning; a
 * malformed document stops the load before anything is appended.
 */
#include "game/scenes/PoolTable.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace {
using Json = nlohmann::json;

std::vector<ObjectData>* GroupOf(ResourceManager& resources, const std::string& group) {
  if (group == "money") return &resources.objectMoneyDataPool;
  if (group == "default") return &resources.objectDefaultDataPool;
  if (group == "particle") return &resources.objectParticleDataPool;
  return nullptr;
}

// The row's reason to be skipped, or "".
std::string Check(const Json& row) {
  if (!row.is_object()) return "it is no object";
  // `contains` comes before the lookup because operator[] on a const json object must not be given
  // a missing key.
  for (const char* key : {"name", "template", "group"})
    if (!row.contains(key) || !row[key].is_string()) return std::string("its \"") + key + "\" is no text";
  // The type test comes before the range, so 30.0 is refused as well as "30"; the upper bound
  // keeps the value within the int that AddRow reads it into.
  if (!row.contains("count") || !row["count"].is_number_integer() || row["count"].get<long long>() < 1 ||
      row["count"].get<long long>() > 100000)
    return "its \"count\" is no whole number from 1 to 100000";
  if (row.contains("shouldExpand") && !row["shouldExpand"].is_boolean()) return "its \"shouldExpand\" is no truth value";
  return "";
}

void AddRow(const Json& row, const PrefabLibrary& prefabs, ResourceManager& resources) {
  // Read before Check, for the warnings, so it has to cope with a row that is no object or has no
  // text name: "?" stands in.
  const std::string name = row.is_object() && row.contains("name") && row["name"].is_string()
                               ? row["name"].get<std::string>()
                               : std::string("?");
  if (std::string why = Check(row); !why.empty()) {
    engine::LogWarning("pool \"" + name + "\" skipped: " + why);
    return;
  }
  std::vector<ObjectData>* group = GroupOf(resources, row["group"].get<std::string>());
  if (!group) {
    engine::LogWarning("pool \"" + name + "\" skipped: no group \"" + row["group"].get<std::string>() +
                       "\" (money, default or particle)");
    return;
  }
  const std::string templateName = row["template"].get<std::string>();
  engine::Prefab prefab = prefabs.Find(templateName);
  if (!prefab) {
    engine::LogWarning("pool \"" + name + "\" skipped: no template \"" + templateName + "\" is registered");
    return;
  }
  ObjectData pool;
  pool.name = name;
  pool.count = row["count"].get<int>();
  pool.dataObject = std::move(prefab);
  pool.shouldExpand = row.value("shouldExpand", false);
  group->push_back(std::move(pool));
}
}  // namespace

std::string PoolTablePath(const engine::Context& context) {
  const auto* paths = context.Find<engine::Paths>();
  return paths && !paths->assetsDirectory.empty() ? paths->assetsDirectory + "/config/pools.json" : std::string();
}

bool LoadPoolTable(const std::string& path, const PrefabLibrary& prefabs, ResourceManager& resources) {
  std::ifstream in(path);
  if (!in) {
    engine::LogError("no pool table at \"" + path + "\": the scene has no object pools");
    return false;
  }
  // With exceptions switched off by the last argument, a syntax error gives a discarded value,
  // which the test below catches.
  Json table = Json::parse(in, nullptr, false);
  if (table.is_discarded() || !table.is_object() || !table.contains("pools") || !table["pools"].is_array()) {
    engine::LogError("the pool table " + path + " is no {\"pools\": [...]} document");
    return false;
  }
  for (const Json& row : table["pools"]) AddRow(row, prefabs, resources);
  // True even when the rows were all skipped or the array is empty.
  return true;
}
