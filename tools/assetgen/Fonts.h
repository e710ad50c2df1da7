#pragma once
// The DejaVu faces the art is lettered with.
#include <string>

#include "tools/assetgen/Font.h"

namespace assetgen {

struct Fonts {
  explicit Fonts(const std::string& dir)
      : bold(dir + "/DejaVuSans-Bold.ttf"), condensed(dir + "/DejaVuSansCondensed-Bold.ttf"),
        serif(dir + "/DejaVuSerif-Bold.ttf") {}
  Font bold;
  Font condensed;
  Font serif;
};

}  // namespace assetgen
