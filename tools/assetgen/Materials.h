#pragma once
// Paints of the table look: felt under a lamp, wood with grain, velvet folds.
#include <cstdint>

#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Shape.h"

namespace assetgen {

// Felt with a soft mottle, brighter under the lamp at `light`.
Paint Felt(Rgba base, Vec2 light, float lightRadius, std::uint32_t seed);
// Wood whose grain runs along x (or along y when `vertical`).
Paint Wood(Rgba base, Rgba dark, std::uint32_t seed, bool vertical = false);
// A picture frame of wood inside `outer`, `width` wide, the grain following each side (mitred corners).
Paint FrameWood(Box outer, Rgba base, Rgba dark, std::uint32_t seed);

}  // namespace assetgen
