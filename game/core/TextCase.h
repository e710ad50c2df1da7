#pragma once
// Texts as the screens show them: names upper-cased (ASCII letters; others stay as they are).
#include <algorithm>
#include <cctype>
#include <string>

inline std::string UpperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}
