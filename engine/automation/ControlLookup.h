#pragma once
// Finding what a request names. A name is an object's name, or names joined by "/" that end the
// object's path ("marketView2/btnSelect"). Objects of the active and the persistent scene count,
// inactive ones included.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/ui/Selectable.h"

namespace engine::automation {

std::vector<SceneObject*> FindByName(Context& context, const std::string& name);

// Why a pointer at the control's centre would not use it ("hidden …", "still opening …",
// "not interactable …", "covered by …"), or an empty string when it would.
std::string WhyNotUsable(Context& context, const ui::Selectable& control);

// After a press at `at` meant for the control: why releasing there would not click it (the press
// went elsewhere, the control moved away, something came over it, it stopped reacting), or an
// empty string when it would.
std::string WhyTheReleaseMisses(Context& context, const ui::Selectable& control, Vec2 at);

// The one usable control named `name` that `pick` finds on its object (`kind` names such
// controls in errors); throws Failure: not found, several, hidden, not interactable, covered.
ui::Selectable& ResolveControl(Context& context, const std::string& name, const std::string& kind,
                               const std::function<ui::Selectable*(SceneObject&)>& pick);

// Whether the object is shown: active, with some opacity, its centre on the screen and inside
// the viewports of the scroll views above it.
bool IsShown(Context& context, const SceneObject& object);

}  // namespace engine::automation
