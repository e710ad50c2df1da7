// libFuzzer target for settings.json. Any text gives the settings without a crash or undefined
// behaviour, and their description hides the secrets.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Context.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Context context;  // the log the warnings go to
  static const bool quiet = (context.GetLog().SetQuiet(true), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::Settings settings = engine::Settings::Parse(text, "fuzz");
  const std::string described = settings.Describe();
  for (const engine::SettingInfo& info : engine::Settings::Known())
    if (info.secret && !settings.Get(info.key).empty() && described.find(std::string(info.key) + " = (set, hidden)") == std::string::npos)
      __builtin_trap();
  return 0;
}
