#pragma once
// Coins, gold and pots are 32-bit, as the data files require. Arithmetic on them never wraps:
// a result beyond the range stops at the range's end.
#include <cstdint>
#include <limits>

inline std::int32_t ClampToInt32(std::int64_t v) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v < lo ? lo : (v > hi ? hi : v));
}
inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) { return ClampToInt32(std::int64_t(a) + b); }
inline std::int32_t SaturatingSub(std::int32_t a, std::int32_t b) { return ClampToInt32(std::int64_t(a) - b); }
inline std::int32_t SaturatingMul(std::int32_t a, std::int32_t b) { return ClampToInt32(std::int64_t(a) * b); }
