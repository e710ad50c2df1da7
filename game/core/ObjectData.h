#pragma once
// One object pool: copies of a template made in advance and reused. Resting (inactive) objects
// sit at the front of the list; an object handed out moves to the back.
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"

struct ObjectData {
  std::string name;  // the pool's name and the name of its parent object
  int count = 1;     // objects made when the pool is built
  engine::Prefab dataObject;
  bool shouldExpand = false;
  engine::SceneObject* objectParent = nullptr;
  std::vector<engine::SceneObject*> objectList;

  // Makes one more object: at the front of the list when isNew, else at the back.
  void AddObject(bool isNew);
};
