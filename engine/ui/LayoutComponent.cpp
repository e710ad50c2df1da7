/*
 * Enters a layout component in the context's CanvasFrame when enabled and takes it out when
 * disabled.
 */
#include "engine/ui/LayoutComponent.h"

#include "engine/ui/CanvasFrame.h"

namespace engine::ui {

void LayoutComponent::OnEnable() { CanvasFrame::Of(GetContext()).Watch(*this); }

void LayoutComponent::OnDisable() {
  if (auto* frame = GetContext().Find<CanvasFrame>()) frame->Unwatch(*this);
}

}  // namespace engine::ui
