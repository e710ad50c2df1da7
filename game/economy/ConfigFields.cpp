/*
 * Parses a configuration file and reads single fields out of its entries, reporting bad input as
 * text instead of throwing. The field readers look the key up with at(), so callers must first
 * make sure that the entry is an object holding it.
 */
#include "game/economy/ConfigFields.h"

#include "engine/platform/Files.h"

namespace config {

std::optional<nlohmann::json> ReadTable(const std::string& path, bool array, std::string& error) {
  const std::optional<std::string> text = engine::files::Read(path);
  if (!text) {
    error = path + " cannot be read";
    return std::nullopt;
  }
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // reports like a wrong top-level type.
  nlohmann::json table = nlohmann::json::parse(*text, nullptr, false);
  if (table.is_discarded() || (array ? !table.is_array() : !table.is_object())) {
    error = path + (array ? " is not a JSON array" : " is not a JSON object");
    return std::nullopt;
  }
  return table;
}

std::string Int32Field(const nlohmann::json& entry, const char* key, std::int64_t lowest, std::int32_t& out,
                       std::int64_t highest) {
  const nlohmann::json& v = entry.at(key);
  // A number written as 2.0 is stored as floating point and is refused here.
  if (!v.is_number_integer()) return std::string(key) + " must be a whole number";
  const std::string range = std::string(key) + " must lie in " + std::to_string(lowest) + ".." + std::to_string(highest);
  // Positive numbers are read as unsigned and may exceed every signed type.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(highest)) return range;
  // Without the unsigned test above, 18446744073709551615 would become -1 here and pass for a
  // field whose lowest value is negative.
  const std::int64_t value = v.get<std::int64_t>();
  if (value < lowest || value > highest) return range;
  out = static_cast<std::int32_t>(value);
  return "";
}

std::string TextField(const nlohmann::json& entry, const char* key, std::string& out) {
  const nlohmann::json& v = entry.at(key);
  if (!v.is_string() || v.get<std::string>().empty()) return std::string(key) + " must be a non-empty text";
  out = v.get<std::string>();
  return "";
}

}  // namespace config
