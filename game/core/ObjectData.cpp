/*
 * Grows a pool by one inactive copy of its template, placed under the pool's parent, which must be
 * set beforehand.
 */
#include "game/core/ObjectData.h"

#include "engine/core/Scene.h"

void ObjectData::AddObject(bool isNew) {
  engine::Scene& scene = objectParent->GetScene();
  engine::SceneObject* copy = scene.Instantiate(dataObject, objectParent);
  copy->GetTransform().SetAsFirstSibling();
  copy->GetTransform().SetPosition({0, 0, 0});
  copy->SetActive(false);
  if (isNew) objectList.insert(objectList.begin(), copy);
  else objectList.push_back(copy);
}
