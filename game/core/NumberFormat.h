#pragma once
// Numbers as the player reads them: "{0:N0}" of the en-US culture, thousands grouped with ","
// and no decimals (12,500; -50).
#include <cstdint>
#include <string>

std::string FormatN0(std::int64_t value);
