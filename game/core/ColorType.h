#pragma once
// The colour of a die face, a board field and a bet. NONE: no colour read.
#include <array>
#include <optional>
#include <string_view>

enum class ColorType { RED = 0, GREEN = 1, WHITE = 2, BLUE = 3, PINK = 4, YELLOW = 5, NONE = 6 };

// The six real colours, in order.
inline constexpr std::array<ColorType, 6> kAllColors = {ColorType::RED,  ColorType::GREEN, ColorType::WHITE,
                                                        ColorType::BLUE, ColorType::PINK,  ColorType::YELLOW};

constexpr std::string_view ColorTypeName(ColorType c) {
  constexpr std::string_view names[] = {"RED", "GREEN", "WHITE", "BLUE", "PINK", "YELLOW", "NONE"};
  auto i = static_cast<int>(c);
  return (i >= 0 && i <= 6) ? names[i] : "NONE";
}

constexpr std::optional<ColorType> ColorTypeFromName(std::string_view name) {
  for (int i = 0; i <= 6; ++i)
    if (ColorTypeName(static_cast<ColorType>(i)) == name) return static_cast<ColorType>(i);
  return std::nullopt;
}
