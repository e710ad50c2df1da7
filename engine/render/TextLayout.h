#pragma once
// Lays text out in screen pixels (origin bottom-left): UTF-8, "\n" breaks, word wrap at the
// box's width, alignment in the box. Text is drawn at its font size rounded to whole pixels and
// with glyphs on whole pixels, so it stays sharp at every scale.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/FontLibrary.h"

namespace engine::render {

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

// The lines a text breaks into at the atlas's size: at "\n", and with wrapWidth > 0 between words
// (inside a word longer than the width).
std::vector<std::u32string> BreakLines(const std::u32string& text, GlyphAtlas& atlas, float wrapWidth);

// Width and height in pixels of the laid-out text (wrapWidth 0: no wrapping).
Vec2 MeasureText(const std::string& text, float fontSize, bool bold, float wrapWidth, FontLibrary& fonts);

// The pixel size the text is drawn at: its font size, or with a minimum size the largest whole
// size down to that minimum at which it fits its box (the minimum when none does).
int FittedPixelSize(const DrawText2D& text, FontLibrary& fonts);

// Appends one textured quad per visible glyph.
void LayoutText(const DrawText2D& text, FontLibrary& fonts, std::vector<DrawQuad2D>& out);

}  // namespace engine::render
