// libFuzzer target for prefs.json: any file content is read without a crash or undefined
// behaviour; a value read back after a write is the one written.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/Context.h"
#include "engine/platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Context context;
  static const bool quiet = (context.GetLog().SetQuiet(true), true);
  (void)quiet;
  static const std::string path = "/tmp/quorvella-prefs-fuzz-" + std::to_string(::getpid()) + ".json";
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    engine::Preferences prefs(path);
    for (const char* key : {"BONUS", "a", "", "0"}) {
      (void)prefs.GetInt(key);
      (void)prefs.GetFloat(key);
      (void)prefs.GetString(key);
    }
    prefs.SetInt("fuzz-written", 7);
  }
  engine::Preferences again(path);
  if (again.GetInt("fuzz-written") != 7) __builtin_trap();
  std::remove(path.c_str());
  std::remove((path + ".damaged").c_str());
  return 0;
}
