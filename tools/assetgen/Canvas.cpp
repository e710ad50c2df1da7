/*
 * Rasterises signed-distance shapes onto a float image and turns the result into 8-bit RGBA or a
 * PNG. Fill, Erase and Shade share one loop, ForCovered, which hands each touched pixel and its
 * coverage to a callback; Shadow is a Fill with a moved shape. Pixels stay premultiplied while
 * painting, and Get divides the alpha out again for Rgba8 and SavePng.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <stb_image_write.h>

namespace assetgen {

namespace {

// `d` is the distance to the edge, negative inside. A hard edge ramps over one pixel: -0.5 gives
// 1, 0 gives 0.5 and 0.5 gives 0. Wider edges follow a smoothstep over `softness` pixels: d = 2
// with softness 10 gives t = 0.3 and a coverage of 0.216.
float Coverage(float d, float softness) {
  if (softness <= 1) return std::clamp(0.5f - d, 0.f, 1.f);
  const float t = std::clamp(0.5f - d / softness, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

}  // namespace

Canvas::Canvas(int width, int height, Rgba clear)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4) {
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = clear.r * clear.a;
    pixels_[i + 1] = clear.g * clear.a;
    pixels_[i + 2] = clear.b * clear.a;
    pixels_[i + 3] = clear.a;
  }
}

template <typename Fn>
void Canvas::ForCovered(const Shape& shape, float softness, Fn&& fn) {
  // Coverage reaches zero half a softness outside the edge, so this margin misses nothing as long
  // as the shape's bounds enclose it. A box wholly off the canvas leaves the loops empty.
  const Box b = shape.bounds.Grow(softness + 1);
  const int x0 = std::max(0, static_cast<int>(std::floor(b.x0)));
  const int y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(b.x1)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(b.y1)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      const float c = Coverage(shape(p), softness);
      if (c > 0) fn(p, c, &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]);
    }
  }
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float softness) {
  ForCovered(shape, softness, [&](Vec2 p, float c, float* px) {
    const Rgba s = paint(p);
    const float a = s.a * c;
    px[0] = s.r * a + px[0] * (1 - a);
    px[1] = s.g * a + px[1] * (1 - a);
    px[2] = s.b * a + px[2] * (1 - a);
    px[3] = a + px[3] * (1 - a);
  });
}

void Canvas::Shadow(const Shape& shape, Vec2 offset, float blur, float opacity) {
  Fill(Moved(shape, offset), Rgba{0, 0, 0, opacity}, blur);
}

void Canvas::Erase(const Shape& shape) {
  ForCovered(shape, 1, [](Vec2, float c, float* px) {
    // Colour shrinks together with alpha, as premultiplied storage needs, so what remains keeps
    // its straight colour.
    for (int i = 0; i < 4; ++i) px[i] *= 1 - c;
  });
}

void Canvas::Shade(const Shape& shape, const std::function<float(Vec2)>& factor) {
  ForCovered(shape, 1, [&](Vec2 p, float c, float* px) {
    // Coverage blends the factor towards 1: a factor of 0.5 at half coverage gives 0.75. The cap
    // at px[3] below stops a brightening factor from lifting colour above alpha.
    const float f = 1 + (factor(p) - 1) * c;
    for (int i = 0; i < 3; ++i) px[i] = std::clamp(px[i] * f, 0.f, px[3]);
  });
}

void Canvas::Draw(const Canvas& other, int ox, int oy) {
  for (int y = 0; y < other.height_; ++y) {
    for (int x = 0; x < other.width_; ++x) {
      const int tx = x + ox, ty = y + oy;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      const float* s = &other.pixels_[(static_cast<std::size_t>(y) * other.width_ + x) * 4];
      float* d = &pixels_[(static_cast<std::size_t>(ty) * width_ + tx) * 4];
      for (int i = 0; i < 4; ++i) d[i] = s[i] + d[i] * (1 - s[3]);
    }
  }
}

Rgba Canvas::Get(int x, int y) const {
  const float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  // Avoids a division by zero. The indices are not checked, so callers must stay inside the image.
  if (p[3] <= 0) return {0, 0, 0, 0};
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::vector<unsigned char> Canvas::Rgba8() const {
  std::vector<unsigned char> out(pixels_.size());
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgba c = Get(x, y);
      const float channels[4] = {c.r, c.g, c.b, c.a};
      for (int i = 0; i < 4; ++i) {
        out[(static_cast<std::size_t>(y) * width_ + x) * 4 + i] =
            static_cast<unsigned char>(std::lround(std::clamp(channels[i], 0.f, 1.f) * 255));
      }
    }
  }
  // Fully transparent pixels carry no colour, which keeps the files small and deterministic.
  for (std::size_t i = 0; i < out.size(); i += 4) {
    // The test is on the rounded byte, so a pixel with alpha below 0.5 / 255 loses its colour too.
    if (out[i + 3] == 0) out[i] = out[i + 1] = out[i + 2] = 0;
  }
  return out;
}

void Canvas::SavePng(const std::string& path) const {
  const std::vector<unsigned char> rgba = Rgba8();
  if (!stbi_write_png(path.c_str(), width_, height_, 4, rgba.data(), width_ * 4)) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace assetgen
