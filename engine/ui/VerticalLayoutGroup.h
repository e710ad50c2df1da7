#pragma once
// Stacks the active children that have a rectangle from the top down, at each layout. Children
// are anchored to the top-left corner; their heights are kept (or share the inner height with
// childControlHeight); their widths fill the inner width with childControlWidth, else are kept
// and placed by the alignment. The stack as a whole is placed vertically by the alignment.
#include "engine/render/DrawList2D.h"
#include "engine/ui/LayoutComponent.h"

namespace engine::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;  // UI units
  bool operator==(const Padding&) const = default;
};

class VerticalLayoutGroup final : public LayoutComponent {
 public:
  Padding padding;
  float spacing = 0;  // UI units between children
  render::TextAnchor childAlignment = render::TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = false;

  // Height the stack needs: the paddings, the children and the spaces between them (UI units).
  float PreferredHeight() const;
  void Arrange();

  bool TakeChanges() override;

 private:
  struct Settings {
    Padding padding;
    float spacing;
    render::TextAnchor childAlignment;
    bool childControlWidth, childControlHeight;
    bool operator==(const Settings&) const = default;
  };
  Settings seen_{};
};

}  // namespace engine::ui
