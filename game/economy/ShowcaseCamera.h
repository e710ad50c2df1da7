#pragma once
// Keeps the whole showcase room on the screen whatever its shape: the camera's vertical field of
// view is the base one, widened as far as needed for every point of keepInView to be inside the
// picture (a narrow 4:3 screen needs more than a wide 21:9 one).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ShowcaseCamera : public engine::Component {
 public:
  float baseFieldOfView = 50;  // degrees, vertical
  float margin = 1.04f;        // how much room is left around the farthest point
  std::vector<engine::Vec3> keepInView;  // world points

  // The vertical field of view for a screen of `aspect` (width / height), in degrees.
  [[nodiscard]] float FieldOfViewFor(float aspect) const;

 protected:
  void LateUpdate() override;
};
