#pragma once
// What a player sees of the laid-out interface, checked from the rectangles: every control that is
// shown lies on the screen, no two controls of one layer (a screen, the message box) overlap, and
// every shown label's text fits its box at the size it is drawn at.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/render/FontLibrary.h"

class LayoutFit {
 public:
  LayoutFit() : fonts_(engine::render::FontLibrary::LoadDefault()) {}
  bool HasFonts() const { return fonts_ != nullptr; }

  // One line per fault of what is shown now, each starting with `where`.
  std::vector<std::string> Faults(engine::Context& context, const std::string& where);

 private:
  std::unique_ptr<engine::render::FontLibrary> fonts_;
};
