#pragma once
// The rule for names the game posts: every "/" and "|" removed (they would split a path or a
// reply line), then a bound on the length so one entry cannot bloat every list.
#include <optional>
#include <string>

namespace leaderboard {

inline constexpr std::size_t kMaxNameBytes = 64;

// The name as stored: cleaned; nullopt when it is empty after cleaning, longer than
// kMaxNameBytes, or not valid UTF-8.
std::optional<std::string> StoredName(const std::string& name);

}  // namespace leaderboard
