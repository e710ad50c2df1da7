#pragma once
// Key-value preferences (integers, floats, strings) kept in one JSON file, rewritten atomically
// on every change. A missing or unreadable file starts empty (the unreadable one is kept aside).
#include <map>
#include <string>
#include <variant>

namespace engine {

class Preferences {
 public:
  // An empty path keeps the values in memory only.
  explicit Preferences(std::string path = "");

  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool HasKey(const std::string& key) const { return values_.count(key) > 0; }

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);

 private:
  using Value = std::variant<int, float, std::string>;
  void Store();
  std::string path_;
  std::map<std::string, Value> values_;
};

}  // namespace engine
