#pragma once
// Reading the fields of an entry of a configuration table (assets/config/*.json); each gives an
// error text naming the key, empty when the field was read.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace config {

// The JSON text of the file when it is an array (`array`) or an object; none, with `error` set
// naming the file, otherwise.
std::optional<nlohmann::json> ReadTable(const std::string& path, bool array, std::string& error);

// A whole number from `lowest` to `highest` under `key`.
std::string Int32Field(const nlohmann::json& entry, const char* key, std::int64_t lowest, std::int32_t& out,
                       std::int64_t highest = std::numeric_limits<std::int32_t>::max());
// A text of at least one character under `key`.
std::string TextField(const nlohmann::json& entry, const char* key, std::string& out);

}  // namespace config
