#pragma once
// The shared string constants: the names of the object pools and the pieces of a data file's path.
#include <string>

#include "engine/core/Context.h"
#include "engine/platform/Paths.h"

struct GameConstants {
  static inline const std::string ONE = "One";
  static inline const std::string FIVE = "Five";
  static inline const std::string TWENTY = "Twenty";
  static inline const std::string FIFTY = "Fifty";
  static inline const std::string ONEHUNDRED = "OneHundred";
  static inline const std::string FIVEHUNDRED = "FiveHundred";
  static inline const std::string ONETHOUSAND = "OneThousand";
  static inline const std::string SOIL_PARTICLE = "Soil";
  static inline const std::string GOLD = "Gold";

  // The application's persistent data directory (the running context's Paths); empty without one.
  static std::string DATA_PATH() {
    engine::Context* context = engine::Context::Current();
    const engine::Paths* paths = context ? context->Find<engine::Paths>() : nullptr;
    return paths ? paths->dataDirectory : std::string();
  }
  static inline const std::string DATA_DIRECTORY = "/Data/";
  static inline const std::string DATA_EXTENSION = ".dat";
};
