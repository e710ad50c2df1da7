/*
 * Keeps a flat map of keys to ints, floats and strings in memory and mirrors it to a JSON file.
 * The file is read once, on construction; the getters consult only the map, and each change
 * rewrites the whole file through Store. With an empty path nothing is read or written.
 */
#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

Preferences::Preferences(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  auto text = files::Read(path_);
  if (!text) return;
  // With exceptions turned off, a syntax error yields a discarded value, tested next.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    LogError("preferences file " + path_ + " is not readable; starting with empty preferences");
    // Moved aside so that the next Store does not overwrite the damaged file.
    std::rename(path_.c_str(), (path_ + ".damaged").c_str());
    return;
  }
  for (auto& [key, v] : json.items()) {
    // Values of other kinds, such as booleans or nested objects, are not taken over and so vanish
    // at the next Store.
    if (v.is_number_integer()) values_[key] = v.get<int>();
    else if (v.is_number_float()) values_[key] = v.get<float>();
    else if (v.is_string()) values_[key] = v.get<std::string>();
  }
}

int Preferences::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // The getters do not convert: a key last set as a float gives the fallback here.
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return fallback;
}

void Preferences::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Store();
}
void Preferences::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  Store();
}
void Preferences::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  Store();
}
void Preferences::DeleteKey(const std::string& key) {
  values_.erase(key);
  Store();
}

void Preferences::Store() {
  if (path_.empty()) return;
  // Starts as an object so that an empty map is written as {} and not null, which the constructor
  // would reject as damaged.
  nlohmann::json json = nlohmann::json::object();
  // Named capture: clang 14 cannot capture a structured binding.
  for (auto& [key, v] : values_) std::visit([&json, &name = key](auto&& x) { json[name] = x; }, v);
  auto slash = path_.find_last_of('/');
  // A bare file name has no directory to make. A failure is only logged; the write below is still
  // tried and reports its own error.
  if (slash != std::string::npos && !files::CreateDirectories(path_.substr(0, slash)))
    LogError("preferences: cannot make the directory of " + path_);
  if (auto err = files::WriteAtomically(path_, json.dump(2) + "\n"); !err.empty()) LogError("preferences: " + err);
}

}  // namespace engine
