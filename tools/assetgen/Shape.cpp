/*
 * Describes shapes as functions from a point to a signed distance, negative inside, each paired
 * with a box that encloses the shape. The basic shapes compute the distance directly; the others
 * wrap existing shapes, which they copy, and derive a new box from the old ones. Moving, mirroring
 * and rotating change the point that is asked about, not the shape.
 */
#include "tools/assetgen/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace assetgen {

namespace {

Box Merge(Box a, Box b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Needs at least one point.
Box Bounds(const std::vector<Vec2>& points) {
  Box b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (Vec2 p : points) b = Merge(b, {p.x, p.y, p.x, p.y});
  return b;
}

}  // namespace

Shape Circle(Vec2 c, float r) {
  return {[=](Vec2 p) { return Length(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape Ellipse(Vec2 c, Vec2 radii) {
  // Scaled-circle approximation; exact enough for the soft shapes it draws.
  const float k = std::min(radii.x, radii.y);
  return {[=](Vec2 p) {
            const Vec2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
            // With radii 20 and 10, a point 5 beyond the short side gives 5, but one 10 beyond the
            // long side also gives 5.
            return (Length(q) - 1) * k;
          },
          {c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y}};
}

// `half` includes the rounding. With half {50, 30} and r 10, a point 60 right of the centre has qx
// = 20 and qy = -20, so the result is 20 - 10 = 10. At the centre it is -20 - 10 = -30, the depth
// to the nearest side.
Shape RoundedBox(Vec2 c, Vec2 half, float r) {
  return {[=](Vec2 p) {
            const float qx = std::abs(p.x - c.x) - half.x + r;
            const float qy = std::abs(p.y - c.y) - half.y + r;
            const float outside = Length({std::max(qx, 0.f), std::max(qy, 0.f)});
            return outside + std::min(std::max(qx, qy), 0.f) - r;
          },
          {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}};
}

Shape RoundedRect(float x0, float y0, float x1, float y1, float r) {
  return RoundedBox({(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}, r);
}

Shape Capsule(Vec2 a, Vec2 b, float r) {
  return {[=](Vec2 p) {
            const Vec2 pa = p - a, ba = b - a;
            // The floor on the divisor lets a equal b, which gives a plain circle.
            const float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-9f), 0.f, 1.f);
            return Length(pa - ba * h) - r;
          },
          Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Grow(r)};
}

Shape Polygon(std::vector<Vec2> v) {
  // Must be taken before the points are moved into the function below.
  const Box bounds = Bounds(v);
  return {[v = std::move(v)](Vec2 p) {
            float d = Dot(p - v[0], p - v[0]);
            float sign = 1;
            // j trails i by one and starts at the last point, so the closing edge is included.
            for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
              const Vec2 e = v[j] - v[i], w = p - v[i];
              // Nearest point on the edge, held between its ends. Neighbouring points must differ,
              // or this divides by zero.
              const Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
              d = std::min(d, Dot(b, b));
              const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
              // Each edge that a sideways ray from p crosses flips the sign, so an odd number of
              // crossings means inside.
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
            }
            return sign * std::sqrt(d);
          },
          bounds};
}

Shape RegularStar(Vec2 c, int points, float outer, float inner, float turn) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate: 4 points make 8 corners, 45 degrees apart.
    const float angle = -kPi / 2 + turn + i * kPi / points;
    v.push_back(Polar(c, i % 2 == 0 ? outer : inner, angle));
  }
  return Polygon(std::move(v));
}

Shape Ring(Vec2 c, float r, float halfWidth) { return Outline(Circle(c, r), halfWidth); }

Shape Union(const Shape& a, const Shape& b) {
  return {[=](Vec2 p) { return std::min(a(p), b(p)); }, Merge(a.bounds, b.bounds)};
}

// Needs at least one shape.
Shape Union(const std::vector<Shape>& shapes) {
  Box bounds = shapes[0].bounds;
  for (const Shape& s : shapes) bounds = Merge(bounds, s.bounds);
  return {[shapes](Vec2 p) {
            float d = std::numeric_limits<float>::max();
            for (const Shape& s : shapes) d = std::min(d, s(p));
            return d;
          },
          bounds};
}

// Negating `cut` swaps its inside and outside. Cutting never enlarges a, so its box still holds.
Shape Subtract(const Shape& a, const Shape& cut) {
  return {[=](Vec2 p) { return std::max(a(p), -cut(p)); }, a.bounds};
}

Shape Intersect(const Shape& a, const Shape& b) {
  // If the boxes do not overlap, this one comes out with x0 > x1 or y0 > y1.
  const Box bounds{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
                   std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
  return {[=](Vec2 p) { return std::max(a(p), b(p)); }, bounds};
}

// A negative `by` shrinks the shape, but the box is never made smaller.
Shape Grow(const Shape& s, float by) {
  return {[=](Vec2 p) { return s(p) - by; }, s.bounds.Grow(std::max(by, 0.f))};
}

// The band reaches halfWidth to either side of the edge, so the box grows by that much.
Shape Outline(const Shape& s, float halfWidth) {
  return {[=](Vec2 p) { return std::abs(s(p)) - halfWidth; }, s.bounds.Grow(halfWidth)};
}

Shape Moved(const Shape& s, Vec2 by) {
  const Box b = s.bounds;
  return {[=](Vec2 p) { return s(p - by); }, {b.x0 + by.x, b.y0 + by.y, b.x1 + by.x, b.y1 + by.y}};
}

Shape Mirrored(const Shape& s, float axisX) {
  const Box b = s.bounds;
  // The box's left and right change places: about axis 100, 10..40 becomes 160..190.
  return {[=](Vec2 p) { return s({2 * axisX - p.x, p.y}); }, {2 * axisX - b.x1, b.y0, 2 * axisX - b.x0, b.y1}};
}

Shape Rotated(const Shape& s, Vec2 pivot, float radians) {
  // The box of the rotated box is an over-estimate, which only costs time.
  const Box b = s.bounds;
  // The distance from the pivot to the farthest corner, so the square built from it covers the
  // shape at any angle.
  const float reach = std::max({Length(Vec2{b.x0, b.y0} - pivot), Length(Vec2{b.x1, b.y0} - pivot),
                                Length(Vec2{b.x0, b.y1} - pivot), Length(Vec2{b.x1, b.y1} - pivot)});
  return {[=](Vec2 p) { return s(pivot + Rotate(p - pivot, -radians)); },
          {pivot.x - reach, pivot.y - reach, pivot.x + reach, pivot.y + reach}};
}

}  // namespace assetgen
