#pragma once
// A soft glowing frame lying in the xz plane (facing +y), for marking a square or a die's face:
// a bright band along the rectangle's edge that fades to nothing inwards and outwards. Its colour
// is in the vertices (white, the alpha making the glow); tint it with an unlit, transparent
// material.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

// `size`: the rectangle the band runs along (world units); `band`: its half width; `glow`: how
// far it fades out on either side.
engine::render::MeshPtr GlowFrame(engine::Vec2 size, float band, float glow);
