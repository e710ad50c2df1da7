#pragma once
// Each playing colour has its own silhouette, so that the colour is never the only clue:
// Red a heart, Green a leaf, White a star, Blue a drop, Pink a flower, Yellow a sun.
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

// The glyph of `colour`, `size` pixels tall, centred on `centre`.
Shape ColorGlyph(PlayColor colour, Vec2 centre, float size);
// The tone a glyph is drawn in on its own colour: light on the dark colours, dark on the light
// ones, so that it stands out in greyscale too.
Rgba GlyphInk(PlayColor colour);
// A field of the colour with a soft bevel; its middle keeps the exact colour.
void DrawColorTile(Canvas& canvas, PlayColor colour, Box rect, float cornerRadius);
// Draws a shape (a glyph, a label) in the glyph tone of `colour`, with a contrasting halo.
void DrawInked(Canvas& canvas, const Shape& shape, PlayColor colour, float size);
// The glyph of `colour` drawn with DrawInked.
void DrawColorGlyph(Canvas& canvas, PlayColor colour, Vec2 centre, float size);

}  // namespace assetgen
