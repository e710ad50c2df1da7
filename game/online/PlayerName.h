#pragma once
// The name a player publishes on the leaderboard, cleaned as the client posts it: no "/" or "|",
// no blanks around it, and no longer than the service keeps.
#include <string>

namespace playername {

// Characters (code points). The service keeps 64 bytes: 16 code points of UTF-8 always fit.
inline constexpr int kMaxCharacters = 16;

// `typed` without "/" and "|", trimmed of blanks, cut to kMaxCharacters; "" when nothing is left.
std::string Clean(const std::string& typed);

}  // namespace playername
