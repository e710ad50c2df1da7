/*
 * Creates the object first, then adds a RectTransform with its default centred anchors and 100 by
 * 100 size.
 */
#include "engine/ui/UIObject.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

SceneObject* CreateUIObject(Scene& scene, std::string name, SceneObject* parent) {
  SceneObject* object = scene.CreateObject(std::move(name), parent);
  object->AddComponent<RectTransform>();
  return object;
}

}  // namespace engine::ui
