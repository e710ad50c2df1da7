#pragma once
// The settings held apart from the code: read from a JSON file (settings.json in the config
// directory), each overridable by an environment variable QUORVELLA_<KEY IN UPPER SNAKE CASE>
// (leaderboardPrivateCode -> QUORVELLA_LEADERBOARD_PRIVATE_CODE). Secret values are never logged
// or shown: Describe() masks them.
#include <map>
#include <string>
#include <vector>

namespace engine {

struct SettingInfo {
  const char* key;
  const char* defaultValue;
  bool secret;
  const char* meaning;
};

class Settings {
 public:
  // Defaults only.
  Settings();
  // Defaults, then the file (when it exists), then the environment.
  static Settings Load(const std::string& filePath);
  // Defaults, then the settings in `text` (a JSON object of strings); `source` names it in warnings.
  static Settings Parse(const std::string& text, const std::string& source);

  const std::string& Get(const std::string& key) const;
  void Set(const std::string& key, std::string value);
  // Every setting with its value, secrets masked, one "key = value" per line.
  std::string Describe() const;
  static const std::vector<SettingInfo>& Known();
  static std::string EnvironmentName(const std::string& key);

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace engine
