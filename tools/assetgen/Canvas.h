#pragma once
// A float RGBA image (premultiplied alpha) that shapes are painted onto and that is saved as PNG.
#include <string>
#include <vector>

#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Shape.h"

namespace assetgen {

class Canvas {
 public:
  Canvas(int width, int height, Rgba clear = {0, 0, 0, 0});

  int Width() const { return width_; }
  int Height() const { return height_; }
  Vec2 Centre() const { return {width_ / 2.f, height_ / 2.f}; }

  // Paints `paint` over the shape; `softness` widens the edge in pixels (shadows and glows).
  void Fill(const Shape& shape, const Paint& paint, float softness = 1);
  void Fill(const Shape& shape, Rgba colour, float softness = 1) { Fill(shape, Solid(colour), softness); }
  // A blurred, offset copy of the shape under what comes next.
  void Shadow(const Shape& shape, Vec2 offset, float blur, float opacity);
  // Removes coverage inside the shape (cuts holes).
  void Erase(const Shape& shape);
  // Multiplies the colour under the shape by `factor` where the mask is covered, keeping alpha.
  void Shade(const Shape& shape, const std::function<float(Vec2)>& factor);
  void Draw(const Canvas& other, int x, int y);

  Rgba Get(int x, int y) const;  // straight alpha
  void SavePng(const std::string& path) const;
  std::vector<unsigned char> Rgba8() const;

 private:
  template <typename Fn>
  void ForCovered(const Shape& shape, float softness, Fn&& fn);

  int width_;
  int height_;
  std::vector<float> pixels_;  // premultiplied r, g, b, a
};

}  // namespace assetgen
