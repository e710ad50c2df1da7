#pragma once
// The numbers and points of a rectangle that the layout reads. Writing a different value counts
// a layout change, so that a frame in which none was written lays nothing out; reads behave as
// the plain float or Vec2.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::ui {

class LayoutChanges {
 public:
  // Grows with every change of this thread's layout values (and with every rectangle shown or hidden).
  static std::uint64_t Count() { return count_; }
  static void Note() { ++count_; }

 private:
  static inline thread_local std::uint64_t count_ = 0;
};

class LayoutFloat {
 public:
  LayoutFloat(float v = 0) : v_(v) {}  // implicit: it stands for a float
  LayoutFloat(const LayoutFloat&) = default;
  LayoutFloat& operator=(const LayoutFloat& other) { return *this = other.v_; }
  LayoutFloat& operator=(float v) {
    if (v_ == v) return *this;
    v_ = v;
    LayoutChanges::Note();
    return *this;
  }
  LayoutFloat& operator+=(float d) { return *this = v_ + d; }
  LayoutFloat& operator-=(float d) { return *this = v_ - d; }
  LayoutFloat& operator*=(float f) { return *this = v_ * f; }
  LayoutFloat& operator/=(float f) { return *this = v_ / f; }
  operator float() const { return v_; }  // implicit: reads as a float

 private:
  float v_;
};

class LayoutVec2 {
 public:
  LayoutFloat x, y;

  LayoutVec2() = default;
  LayoutVec2(Vec2 v) : x(v.x), y(v.y) {}  // implicit: it stands for a Vec2
  template <class A, class B>
  LayoutVec2(A ax, B ay) : x(static_cast<float>(ax)), y(static_cast<float>(ay)) {}
  LayoutVec2(const LayoutVec2&) = default;
  LayoutVec2& operator=(const LayoutVec2& other) {
    x = other.x;
    y = other.y;
    return *this;
  }
  operator Vec2() const { return {float(x), float(y)}; }  // implicit: reads as a Vec2
  Vec2 Get() const { return *this; }

  LayoutFloat& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }
  bool operator==(Vec2 other) const { return Get() == other; }
};

}  // namespace engine::ui
