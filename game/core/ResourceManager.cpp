/*
 * Fills the pools from three lists of definitions and indexes them by name; later lookups and
 * growth go through that index.
 */
#include "game/core/ResourceManager.h"

void ResourceManager::Init() {
  InitializeData(objectMoneyDataPool);
  InitializeData(objectDefaultDataPool);
  InitializeData(objectParticleDataPool);
}

void ResourceManager::InitializeData(std::vector<ObjectData>& pools) {
  for (ObjectData& pool : pools) {
    pool.objectList.clear();
    pool.objectParent = GetScene().CreateObject(pool.name);
    for (int i = 0; i < pool.count; ++i) pool.AddObject(false);
    // The index holds addresses of vector elements, so the lists must not grow or be reordered
    // afterwards.
    objectDataDictionary.try_emplace(pool.name, &pool);  // the first definition of a name wins
  }
}

ObjectData* ResourceManager::GetObject(const std::string& name) {
  auto it = objectDataDictionary.find(name);
  return it == objectDataDictionary.end() ? nullptr : it->second;
}

void ResourceManager::AddObject(const std::string& name, bool isNew) {
  ObjectData* pool = GetObject(name);
  // An unknown name is ignored.
  if (pool && pool->shouldExpand) pool->AddObject(isNew);
}
