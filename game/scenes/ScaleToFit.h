#pragma once
// Scales its rectangle down, about its pivot, until it fits inside its parent's rectangle less a
// margin, so a row laid out for a wide screen stays whole on a narrower one; never enlarges it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ScaleToFit final : public engine::Component {
 public:
  engine::Vec2 margin{40, 40};  // UI units kept free on each side

 protected:
  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
};
