/*
 * Turns an image into textured quads: one for a plain colour or borderless sprite, up to nine for
 * a sprite with borders. Source regions are measured in sprite pixels and target rectangles in
 * local units; both meet in AddQuad, which maps the corners to the screen and copies colour and
 * clip.
 */
#include "engine/ui/Image.h"

namespace engine::ui {
namespace {
// Texture coordinates (origin at the image's top left) of a region given in sprite pixels, with
// sprite pixels measured from the sprite's bottom left.
Rect SpriteUv(const render::Sprite& s, float x0, float y0, float x1, float y1) {
  // A size of 1 stands in when there is no texture to ask, which also keeps the divisions valid.
  float w = s.texture ? static_cast<float>(s.texture->Width()) : 1.0f;
  float h = s.texture ? static_cast<float>(s.texture->Height()) : 1.0f;
  const Rect& p = s.pixelRect;
  // For a sprite at y 10 with height 32, the bottom strip from 0 to 8 starts at row 10 + 32 - 8 =
  // 34 and ends at row 42.
  float top = p.y + p.height - y1;  // image rows grow downwards
  return {(p.x + x0) / w, top / h, (x1 - x0) / w, (y1 - y0) / h};
}

void AddQuad(const GraphicPlacement& at, Rect local, Rect uv, const render::Sprite* sprite, render::DrawList2D& out) {
  render::DrawQuad2D q;
  // Local y grows upwards: bottom left, top left, top right, bottom right, the same order as
  // GetWorldCorners.
  const Vec2 corners[4] = {{local.x, local.y},
                           {local.x, local.y + local.height},
                           {local.x + local.width, local.y + local.height},
                           {local.x + local.width, local.y}};
  for (int i = 0; i < 4; ++i) {
    Vec4 p = at.toScreen * Vec4(corners[i], 0, 1);
    q.corners[i] = {p.x, p.y};
  }
  q.uv = uv;
  if (sprite) q.texture = sprite->texture;
  q.color = at.color;
  q.clipped = at.clipped;
  q.clip = at.clip;
  out.Add(std::move(q));
}

// Splits [start, start + length] at the two borders, shrinking them evenly when they do not fit.
void SliceAxis(float start, float length, float lowBorder, float highBorder, float (&at)[4]) {
  float total = lowBorder + highBorder;
  // Borders of 20 and 30 on a length of 25 shrink by 0.5 to 10 and 15; both cuts then fall at 10
  // and the middle is empty.
  float shrink = total > length && total > 0 ? length / total : 1.0f;
  at[0] = start;
  at[1] = start + lowBorder * shrink;
  at[2] = start + length - highBorder * shrink;
  at[3] = start + length;
}

void EmitSliced(const GraphicPlacement& at, const render::Sprite& s, render::DrawList2D& out) {
  const Vec4& b = s.border;  // left, bottom, right, top
  float xs[4], ys[4];
  SliceAxis(at.rect.x, at.rect.width, b.x, b.z, xs);
  SliceAxis(at.rect.y, at.rect.height, b.y, b.w, ys);
  // The source cuts stay unshrunk, so a squeezed corner still shows its whole border region.
  const float sx[4] = {0, b.x, s.Width() - b.z, s.Width()};
  const float sy[4] = {0, b.y, s.Height() - b.w, s.Height()};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      Rect local{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // Drops the cells of missing borders or an empty middle; with only left and right borders,
      // three quads remain.
      if (local.width <= 0 || local.height <= 0) continue;
      AddQuad(at, local, SpriteUv(s, sx[col], sy[row], sx[col + 1], sy[row + 1]), &s, out);
    }
}
}  // namespace

void Image::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (!rect || !sprite) return;
  // Both anchors collapse onto the lower one, so a stretched rectangle stops following its
  // parent's size.
  rect->SetPointAnchors(rect->anchorMin, {sprite->Width(), sprite->Height()});
}

void Image::Emit(const GraphicPlacement& at, render::DrawList2D& out) const {
  const render::Sprite* s = sprite.get();
  if (s && s->border != Vec4(0, 0, 0, 0)) {
    EmitSliced(at, *s, out);
    return;
  }
  Rect uv = s ? SpriteUv(*s, 0, 0, s->Width(), s->Height()) : Rect{0, 0, 1, 1};
  AddQuad(at, at.rect, uv, s, out);
}

}  // namespace engine::ui
