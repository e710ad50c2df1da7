#pragma once
// Builds the object pools from their definitions when it registers.
#include <map>
#include <string>
#include <vector>

#include "engine/core/MonoSingleton.h"
#include "game/core/ObjectData.h"

// The definitions are filled before the manager wakes; the dictionary points into them.
class ResourceManager : public engine::MonoSingleton<ResourceManager> {
 public:
  using Component::GetObject;  // the owning scene object, beside the pool form below
  void Init() override;
  // The pool of that name, or none.
  ObjectData* GetObject(const std::string& name);
  // Grows the named pool by one object when it may expand.
  void AddObject(const std::string& name, bool isNew);

  std::vector<ObjectData> objectMoneyDataPool;
  std::vector<ObjectData> objectDefaultDataPool;
  std::vector<ObjectData> objectParticleDataPool;
  std::map<std::string, ObjectData*> objectDataDictionary;

 private:
  void InitializeData(std::vector<ObjectData>& pools);
};
