#pragma once
// What the user interface asks the renderer to draw in one frame, back to front, in screen
// pixels with the origin at the bottom left. The interface builds it; a backend draws it.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine::render {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

struct DrawQuad2D {
  Vec2 corners[4];            // bottom-left, top-left, top-right, bottom-right
  Rect uv{0, 0, 1, 1};        // texture coordinates of the corners, origin at the image's top-left
  TexturePtr texture;         // none: a plain coloured quad
  Color color;                // multiplied with the texture; alpha includes group opacity
  bool clipped = false;
  Rect clip;                  // screen pixels drawn when clipped
  bool operator==(const DrawQuad2D&) const = default;
};

struct DrawText2D {
  std::string text;           // UTF-8; "\n" breaks lines
  Rect rect;                  // the text's box in screen pixels
  float fontSize = 32;        // pixels
  float minFontSize = 0;      // pixels; above 0 the text shrinks towards it until it fits its box
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;           // wrap at the box's width
  Color color;
  bool clipped = false;
  Rect clip;
  bool operator==(const DrawText2D&) const = default;
};

struct DrawItem2D {
  enum class Kind { Quad, Text } kind;
  DrawQuad2D quad;
  DrawText2D text;
  bool operator==(const DrawItem2D&) const = default;
};

struct DrawList2D {
  std::vector<DrawItem2D> items;
  void Add(DrawQuad2D q) { items.push_back({DrawItem2D::Kind::Quad, std::move(q), {}}); }
  void Add(DrawText2D t) { items.push_back({DrawItem2D::Kind::Text, {}, std::move(t)}); }
  void Clear() { items.clear(); }
  bool operator==(const DrawList2D&) const = default;
};

}  // namespace engine::render
