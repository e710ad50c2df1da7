/*
 * Turns the command line, a JSON settings file and the environment into one checked
 * ServerSettings, or into a message saying why not. ReadSettings gathers the sources into one map
 * of text values keyed by the file's key names, writing the weakest source first so that later
 * ones replace it. Only then does Apply convert the text, keep defaults where nothing was given
 * and check the result, so a value obeys the same rules wherever it came from. ReadFile and Apply
 * return an error text, or nullopt on success.
 */
#include "ServerSettings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace leaderboard {
namespace {
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Accepts the text only if from_chars consumes the whole of it: "8765" passes, while "80x", "2.5",
// " 80" and "+80" give nullopt, as does a number too large for long.
std::optional<long> Number(const std::string& text) {
  long value = 0;
  auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Keys of the settings file and the variables that override them.
struct Key {
  const char* file;
  const char* variable;
};
// One table drives both sources: ReadFile looks up the first name in the JSON, ReadSettings reads
// the second from the environment, and both store under the first. Apply fetches values by that
// same name, so a renamed key has to change there and in kOptionNames too.
constexpr Key kKeys[] = {
    {"privateCode", "QUORVELLA_LEADERBOARD_PRIVATE_CODE"},
    {"publicCode", "QUORVELLA_LEADERBOARD_PUBLIC_CODE"},
    {"database", "QUORVELLA_LEADERBOARD_DATABASE"},
    {"listen", "QUORVELLA_LEADERBOARD_LISTEN"},
    {"port", "QUORVELLA_LEADERBOARD_PORT"},
    {"tierLimit", "QUORVELLA_LEADERBOARD_TIER_LIMIT"},
    {"burst", "QUORVELLA_LEADERBOARD_BURST"},
    {"perSecond", "QUORVELLA_LEADERBOARD_PER_SECOND"},
    {"certificate", "QUORVELLA_LEADERBOARD_CERTIFICATE"},
    {"privateKey", "QUORVELLA_LEADERBOARD_PRIVATE_KEY"},
};

// Options of the command line: nothing secret.
const std::map<std::string, std::string> kOptionNames = {
    {"--listen", "listen"},       {"--port", "port"},           {"--tier-limit", "tierLimit"},
    {"--burst", "burst"},         {"--per-second", "perSecond"}, {"--certificate", "certificate"},
    {"--private-key", "privateKey"}, {"--database", "database"},
};

std::optional<std::string> ReadFile(const std::string& path, std::map<std::string, std::string>& values,
                                    bool required) {
  std::ifstream in(path);
  // Only a file named with --settings must exist; a missing default file leaves the values empty,
  // so the environment and the options can supply everything.
  if (!in) return required ? std::optional<std::string>("cannot read settings file " + path) : std::nullopt;
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the
  // is_object check then refuses.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) return "settings file " + path + " is not a JSON object";
  for (const Key& key : kKeys) {
    auto it = json.find(key.file);
    if (it == json.end()) continue;
    // Numbers are kept as text so that Apply parses them like those of the other sources: 8765
    // becomes "8765", and 2.5 becomes "2.5", which Number later refuses for the numeric settings.
    if (it->is_string()) values[key.file] = it->get<std::string>();
    else if (it->is_number()) values[key.file] = it->dump();
    else return "settings file " + path + ": \"" + key.file + "\" must be a string or a number";
  }
  return std::nullopt;
}

std::optional<std::string> Apply(const std::map<std::string, std::string>& values, ServerSettings& s) {
  auto get = [&](const char* key) {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  };
  s.service.privateCode = get("privateCode");
  s.service.publicCode = get("publicCode");
  s.database = get("database");
  if (!get("listen").empty()) s.listen = get("listen");
  s.certificate = get("certificate");
  s.privateKey = get("privateKey");
  const std::pair<const char*, std::function<void(long)>> numbers[] = {
      {"port", [&](long v) { s.port = int(v); }},
      {"tierLimit", [&](long v) { s.service.tierLimit = int(v); }},
      {"burst", [&](long v) { s.service.burst = double(v); }},
      {"perSecond", [&](long v) { s.service.perSecond = double(v); }},
  };
  for (const auto& [key, set] : numbers) {
    // An absent or empty value keeps the default from the struct.
    if (get(key).empty()) continue;
    auto value = Number(get(key));
    // The cap of 1000000 keeps the casts to int above from overflowing; port gets its tighter
    // limit after the loop.
    if (!value || *value < 0 || *value > 1000000) return std::string(key) + " must be a whole number from 0";
    set(*value);
  }
  if (s.port > 65535) return std::string("port must be at most 65535");
  if (s.service.privateCode.empty() || s.service.publicCode.empty())
    return "no codes: set privateCode and publicCode in the settings file or QUORVELLA_LEADERBOARD_PRIVATE_CODE "
           "and QUORVELLA_LEADERBOARD_PUBLIC_CODE";
  if (s.service.privateCode == s.service.publicCode) return std::string("the private and public codes must differ");
  if (s.database.empty()) return std::string("no database: set database (a file path or a postgresql:// address)");
  // Comparing the two empty() results catches exactly one being set; both or neither passes.
  if (s.certificate.empty() != s.privateKey.empty())
    return std::string("HTTPS needs both certificate and privateKey");
  return std::nullopt;
}
}  // namespace

std::string DefaultSettingsPath() {
  std::string config = Environment("XDG_CONFIG_HOME");
  if (config.empty()) config = Environment("HOME") + "/.config";
  return config + "/quorvella/leaderboard-server.json";
}

std::string HelpText() {
  return "quorvella-leaderboard [options]\n"
         "  --settings FILE      settings file (default " + DefaultSettingsPath() + ")\n"
         "  --database ADDRESS   a SQLite file, or a postgresql:// address (a password in it belongs in the\n"
         "                       settings file or QUORVELLA_LEADERBOARD_DATABASE instead)\n"
         "  --listen ADDRESS     address to listen on (default 127.0.0.1)\n"
         "  --port N             port (default 8765; 0 takes any free port)\n"
         "  --tier-limit N       entries listed per coin tier (default 1000)\n"
         "  --burst N            requests per client address at once (default 60; 0 turns the limit off)\n"
         "  --per-second N       then this many a second (default 20)\n"
         "  --certificate FILE   with --private-key: serve HTTPS\n"
         "  --private-key FILE\n"
         "  --help               this text\n"
         "The codes come only from the settings file (\"privateCode\", \"publicCode\") or the environment\n"
         "(QUORVELLA_LEADERBOARD_PRIVATE_CODE, QUORVELLA_LEADERBOARD_PUBLIC_CODE); every setting has a\n"
         "QUORVELLA_LEADERBOARD_* variable. Requests: GET /lb/CODE/add-pipe/NAME/SCORE, /lb/CODE/delete/NAME,\n"
         "/lb/CODE/pipe, /lb/CODE/pipe-get/NAME, and /health.\n";
}

SettingsResult ReadSettings(const std::vector<std::string>& arguments) {
  SettingsResult result;
  std::string settingsFile;
  std::map<std::string, std::string> options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // Acts as soon as it is reached, so earlier mistakes are reported first, and straight after an
    // option such as --port it is taken as that option's value.
    if (a == "--help" || a == "-h") {
      result.help = true;
      return result;
    }
    const bool known = a == "--settings" || kOptionNames.count(a);
    if (!known) {
      result.error = "unknown option " + a + " (the codes are never given on the command line; see --help)";
      return result;
    }
    if (i + 1 >= arguments.size()) {
      result.error = a + " needs a value";
      return result;
    }
    if (a == "--settings") settingsFile = arguments[++i];
    else options[kOptionNames.at(a)] = arguments[++i];
  }
  std::map<std::string, std::string> values;
  const std::string path = settingsFile.empty() ? DefaultSettingsPath() : settingsFile;
  if (auto error = ReadFile(path, values, !settingsFile.empty())) {
    result.error = *error;
    return result;
  }
  // An empty variable counts as unset and leaves the file's value alone.
  for (const Key& key : kKeys)
    if (std::string v = Environment(key.variable); !v.empty()) values[key.file] = v;
  // Options are copied even when empty, so --database "" hides a value from the file or the
  // environment, and Apply then reports that there is no database.
  for (const auto& [key, value] : options) values[key] = value;
  ServerSettings settings;
  if (auto error = Apply(values, settings)) {
    result.error = *error;
    return result;
  }
  result.settings = std::move(settings);
  return result;
}

}  // namespace leaderboard
