/*
 * Gives each playing colour its value and its name, and names the shared material colours so that
 * the drawing code can refer to them instead of repeating hex values.
 */
#pragma once
// The game's colours: the six playing colours exactly as the game defines them, and the materials
// of the casino-table look (felt, woods, metals, cream card, ink).
#include <array>
#include <string>

#include "tools/assetgen/Rgba.h"

namespace assetgen {

enum class PlayColor { Red, Green, White, Blue, Pink, Yellow };
// Same order as the enum, so a colour's index here equals its enum value.
constexpr std::array<PlayColor, 6> kPlayColors{PlayColor::Red,  PlayColor::Green, PlayColor::White,
                                               PlayColor::Blue, PlayColor::Pink,  PlayColor::Yellow};

inline Rgba ColorOf(PlayColor c) {
  switch (c) {
    case PlayColor::Red: return {1, 0, 0, 1};
    case PlayColor::Green: return {0, 1, 0, 1};
    case PlayColor::White: return {1, 1, 1, 1};
    case PlayColor::Blue: return {0, 0, 1, 1};
    case PlayColor::Pink: return {1, 0, 1, 1};
    // 235 and 4 out of 255.
    case PlayColor::Yellow: return {1, 0.92156863f, 0.015686275f, 1};
  }
  // Reached only by a value outside the enum.
  return {1, 1, 1, 1};
}

inline std::string NameOf(PlayColor c) {
  // Indexed by the enum value, so a new or moved colour must change here in the same way; nothing
  // checks the index.
  static const std::array<const char*, 6> names{"Red", "Green", "White", "Blue", "Pink", "Yellow"};
  return names[static_cast<int>(c)];
}

namespace palette {
// Hex divides each byte by 255: 0x1f6b3a gives about 0.12, 0.42, 0.23.
inline const Rgba kFelt = Rgba::Hex(0x1f6b3a);
inline const Rgba kFeltDark = Rgba::Hex(0x0f3f22);
inline const Rgba kWood = Rgba::Hex(0x6b3a1e);
inline const Rgba kWoodDark = Rgba::Hex(0x3d1f0e);
inline const Rgba kWoodLight = Rgba::Hex(0x9a5a2e);
inline const Rgba kGold = Rgba::Hex(0xe0a92e);
inline const Rgba kGoldLight = Rgba::Hex(0xffe08a);
inline const Rgba kGoldDark = Rgba::Hex(0x8a5a12);
inline const Rgba kSilver = Rgba::Hex(0xc4ccd4);
inline const Rgba kBronze = Rgba::Hex(0xb87333);
inline const Rgba kCream = Rgba::Hex(0xfff3d6);
inline const Rgba kCreamDark = Rgba::Hex(0xe8d2a6);
inline const Rgba kInk = Rgba::Hex(0x2a1a10);
inline const Rgba kVelvet = Rgba::Hex(0xa0141e);
inline const Rgba kVelvetDark = Rgba::Hex(0x4a0509);
inline const Rgba kRoyal = Rgba::Hex(0x84203f);
inline const Rgba kWhite = {1, 1, 1, 1};
}  // namespace palette

}  // namespace assetgen
