#pragma once
// A review sheet of every PNG under a folder, in colour or in greyscale, to check the art by eye
// (greyscale shows whether anything relies on colour alone).
#include <string>

#include "tools/assetgen/Font.h"

namespace assetgen {

void WriteContactSheet(const std::string& resourceDir, const std::string& outPng, bool grey, int cell,
                       const Font& font);

}  // namespace assetgen
