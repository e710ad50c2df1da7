#pragma once
// Makes a scene object for the interface: an object with a RectTransform.
#include <string>

#include "engine/core/Scene.h"

namespace engine::ui {

SceneObject* CreateUIObject(Scene& scene, std::string name, SceneObject* parent = nullptr);

}  // namespace engine::ui
