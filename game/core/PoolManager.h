#pragma once
// Hands out pooled objects by pool name and puts them all back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/ResourceManager.h"

class PoolManager : public engine::Component {
 public:
  using Component::GetObject;  // the owning scene object, beside the pool form below
  // An object of the named pool, active; none (with an error) for an unknown pool.
  engine::SceneObject* GetObject(const std::string& name);
  engine::SceneObject* GetObject(const std::string& name, engine::Vec3 pos, engine::Quat rot);
  // Deactivates every object of the pool and puts it back under the pool's parent, keeping its
  // world position; the list order does not change.
  void ResetObjectList(const std::string& name);
  void RemoveAddObjectToList(const std::string& name, engine::SceneObject* go);
  std::vector<engine::SceneObject*>* GetObjectPool(const std::string& name);
  void Init();

  ResourceManager* resourceManager = nullptr;

 private:
  ObjectData* Pool(const std::string& name);
};
