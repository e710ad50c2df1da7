#pragma once
// Plain 2D vector for the art code; image space, y grows downwards.
#include <cmath>

namespace assetgen {

struct Vec2 {
  float x = 0;
  float y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
inline Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Rotate(Vec2 a, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}
// Point on a circle; angle 0 points right, positive angles turn clockwise on screen.
inline Vec2 Polar(Vec2 centre, float radius, float radians) {
  return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

constexpr float kPi = 3.14159265358979f;

}  // namespace assetgen
