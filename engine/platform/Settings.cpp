/*
 * Builds the settings in layers held in one map: the defaults of the Known table, then the strings
 * of a JSON file, then environment variables, each layer overwriting the one before. The table
 * decides which keys a file or the environment can supply and which values Describe masks. Bad
 * input costs a log entry and leaves the default in place. Get and Set then work on the merged
 * map, whatever layer a value came from.
 */
#include "engine/platform/Settings.h"

#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

const std::vector<SettingInfo>& Settings::Known() {
  static const std::vector<SettingInfo> known = {
      {"internetCheckUrl", "http://www.example.com/", false, "page fetched to tell whether the internet is reachable"},
      {"leaderboardUrl", "http://dreamlo.com/lb/", false, "base address of the leaderboard service, ending in /lb/"},
      {"leaderboardPrivateCode", "", true, "private code of the leaderboard (adding and deleting)"},
      {"leaderboardPublicCode", "", true, "public code of the leaderboard (reading)"},
      {"storePageUrl", "https://play.google.com/store/apps/details?id=com.quorvella.colorgame", false,
       "the game's page in the application store (rate button)"},
      {"developerPageUrl", "https://play.google.com/store/apps/developer?id=Quorvella", false,
       "the developer's page of other games (more-games button)"},
      {"adUnitRewarded0", "quorvella-rewarded-0", false, "ad unit of rewarded slot 0"},
      {"adUnitRewarded1", "quorvella-rewarded-1", false, "ad unit of rewarded slot 1"},
      {"adUnitInterstitial", "quorvella-interstitial", false, "ad unit of the interstitial"},
      {"adTestDevice", "5FE30B713413C3B7E9CD7359F7615A0D", false, "test-device identifier (32 hex digits)"},
      {"adsMode", "fill", false, "built-in ads provider: fill, fail or never"},
      {"webConnectTimeoutSeconds", "10", false, "seconds a web request may take to connect"},
      {"webTimeoutSeconds", "30", false, "seconds a web request may take in all"},
      {"webLowSpeedSeconds", "10", false, "seconds a web request may stay under 16 bytes a second"},
      {"webMaxRequests", "8", false, "web requests running at once (others wait their turn)"},
  };
  return known;
}

Settings::Settings() {
  for (const auto& s : Known()) values_[s.key] = s.defaultValue;
}

std::string Settings::EnvironmentName(const std::string& key) {
  std::string out = "QUORVELLA_";
  for (char c : key) {
    // Only capitals get an underscore, digits do not: webMaxRequests gives
    // QUORVELLA_WEB_MAX_REQUESTS, adUnitRewarded0 gives QUORVELLA_AD_UNIT_REWARDED0.
    if (std::isupper(static_cast<unsigned char>(c))) out += '_';
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

Settings Settings::Parse(const std::string& text, const std::string& source) {
  Settings settings;
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    LogError("settings file " + source + " is not a JSON object; using the defaults");
    return settings;
  }
  for (auto& [key, v] : json.items()) {
    // The constructor has put in each known key, so a key absent from the map is an unknown one.
    if (!settings.values_.count(key)) {
      LogWarning("settings file " + source + ": unknown setting \"" + key + "\"");
      continue;
    }
    // Numbers need quotes too: "30" is taken, a bare 30 is skipped. The warning names the key but
    // not the value, which may be secret.
    if (!v.is_string()) {
      LogWarning("settings file " + source + ": \"" + key + "\" must be a string");
      continue;
    }
    settings.values_[key] = v.get<std::string>();
  }
  return settings;
}

Settings Settings::Load(const std::string& filePath) {
  Settings settings;
  if (auto text = files::Read(filePath)) settings = Parse(*text, filePath);
  // Runs last so that the environment wins, also when there is no file. A variable that is set but
  // empty still replaces the value.
  for (const auto& s : Known())
    if (const char* env = std::getenv(EnvironmentName(s.key).c_str())) settings.values_[s.key] = env;
  return settings;
}

const std::string& Settings::Get(const std::string& key) const {
  // Static, so the reference returned for an unknown key stays valid after the call.
  static const std::string empty;
  auto it = values_.find(key);
  return it == values_.end() ? empty : it->second;
}

// Accepts keys outside the Known table as well; Get finds them, but Describe does not list them.
void Settings::Set(const std::string& key, std::string value) { values_[key] = std::move(value); }

std::string Settings::Describe() const {
  std::string out;
  for (const auto& s : Known()) {
    const std::string& v = Get(s.key);
    out += std::string(s.key) + " = " + (s.secret ? (v.empty() ? "(not set)" : "(set, hidden)") : v) + "\n";
  }
  return out;
}

}  // namespace engine
