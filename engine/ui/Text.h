#pragma once
// A text label drawn in its rectangle. The renderer lays it out; the interface only says where.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text final : public Graphic {
 public:
  Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

  std::string text;                 // UTF-8; "\n" breaks lines
  float fontSize = 14;              // UI units
  render::TextAnchor alignment = render::TextAnchor::UpperLeft;
  bool bold = false;
  bool wrap = true;                 // wrap at the rectangle's width
  // Best fit: drawn at the largest size from resizeTextMinSize to resizeTextMaxSize (UI units) at
  // which the text fits its rectangle, fontSize aside; at the smallest size it may still spill.
  bool resizeTextForBestFit = false;
  float resizeTextMinSize = 10;
  float resizeTextMaxSize = 40;
  // An outline keeps a label readable over a busy picture: the text drawn first in this colour,
  // shifted by `outlineWidth` (UI units) in eight directions. 0 draws none.
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};

  void Emit(const GraphicPlacement& placement, render::DrawList2D& out) const override;
};

}  // namespace engine::ui
