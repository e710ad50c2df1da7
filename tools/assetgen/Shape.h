#pragma once
// A shape is a signed distance in pixels (negative inside) with a bounding box, so that drawing
// gets anti-aliased edges, outlines, glows and shadows from the same description.
#include <functional>
#include <vector>

#include "tools/assetgen/Vec2.h"

namespace assetgen {

struct Box {
  float x0, y0, x1, y1;
  Box Grow(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

struct Shape {
  std::function<float(Vec2)> distance;
  Box bounds;

  float operator()(Vec2 p) const { return distance(p); }
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
Shape RoundedBox(Vec2 centre, Vec2 half, float radius);
Shape RoundedRect(float x0, float y0, float x1, float y1, float radius);
Shape Capsule(Vec2 a, Vec2 b, float radius);
Shape Polygon(std::vector<Vec2> points);
Shape RegularStar(Vec2 centre, int points, float outer, float inner, float turnRadians = 0);
Shape Ring(Vec2 centre, float radius, float halfWidth);

Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
Shape Subtract(const Shape& a, const Shape& cut);
Shape Intersect(const Shape& a, const Shape& b);
Shape Grow(const Shape& s, float by);  // negative shrinks
Shape Outline(const Shape& s, float halfWidth);
Shape Moved(const Shape& s, Vec2 by);
Shape Mirrored(const Shape& s, float axisX);  // left-right about the vertical line x = axisX
Shape Rotated(const Shape& s, Vec2 pivot, float radians);

}  // namespace assetgen
