#pragma once
// Numbers as the player reads them: "{0:N0}" of the en-US culture, thousands grouped with ","
// and no decimals (12,500; -50).
#include <cstdint>
#include <optional>
#include <string>

std::string FormatN0(std::int64_t value);

// A label read back: digits with "," between groups, after a "-" for a negative number, and
// nothing else (no "+", no spaces, no decimals), within the 32-bit range; none otherwise.
std::optional<std::int32_t> ParseN0(const std::string& text);
