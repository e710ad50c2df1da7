/*
 * Cleans a posted name and then accepts or refuses it. The length and encoding checks run on the
 * cleaned text, so what they approve is exactly what is returned.
 */
#include "PlayerName.h"

#include <algorithm>

namespace leaderboard {
namespace {
bool IsValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra;
    if (c < 0x80) extra = 0;
    else if ((c >> 5) == 0x6 && c >= 0xC2) extra = 1;
    else if ((c >> 4) == 0xE) extra = 2;
    else if ((c >> 3) == 0x1E && c <= 0xF4) extra = 3;
    else return false;
    // i + extra is the index of the last byte needed: a lone 0xC3 needs index 1 in a string of
    // size 1 and is refused.
    if (i + extra >= s.size() && extra > 0) return false;
    for (std::size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += extra + 1;
  }
  return true;
}

bool HasControl(const std::string& s) {
  // Without the cast, a signed char would make bytes from 0x80 up negative and so count as control
  // characters.
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}
}  // namespace

std::optional<std::string> StoredName(const std::string& name) {
  std::string cleaned;
  cleaned.reserve(name.size());
  for (char c : name)
    if (c != '/' && c != '|') cleaned += c;
  if (cleaned.empty() || cleaned.size() > kMaxNameBytes) return std::nullopt;
  if (!IsValidUtf8(cleaned) || HasControl(cleaned)) return std::nullopt;
  return cleaned;
}

}  // namespace leaderboard
