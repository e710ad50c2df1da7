/*
 * Lends out pooled objects by rotating each pool's list. Lookups go through Pool, which logs an
 * error and gives null for a missing or empty pool, so callers may read the front element
 * untested.
 */
#include "game/core/PoolManager.h"

#include <algorithm>

#include "engine/core/Log.h"

ObjectData* PoolManager::Pool(const std::string& name) {
  ObjectData* pool = resourceManager ? resourceManager->GetObject(name) : nullptr;
  if (!pool || pool->objectList.empty()) {
    engine::LogError("no object pool named \"" + name + "\"");
    return nullptr;
  }
  return pool;
}

engine::SceneObject* PoolManager::GetObject(const std::string& name) {
  ObjectData* pool = Pool(name);
  if (!pool) return nullptr;
  // An active front object is taken to mean that none is resting. The front is read again
  // afterwards, since this call may put a new object there; if it is still active, that object is
  // handed out again.
  if (pool->objectList.front()->ActiveSelf()) resourceManager->AddObject(name, true);
  engine::SceneObject* object = pool->objectList.front();
  object->SetActive(true);
  pool->objectList.erase(pool->objectList.begin());
  // Handing out A from A, B, C leaves B, C, A, so the object lent longest ago comes round first.
  pool->objectList.push_back(object);
  return object;
}

engine::SceneObject* PoolManager::GetObject(const std::string& name, engine::Vec3 pos, engine::Quat rot) {
  engine::SceneObject* object = GetObject(name);
  if (object) object->GetTransform().SetPositionAndRotation(pos, rot);
  return object;
}

void PoolManager::ResetObjectList(const std::string& name) {
  ObjectData* pool = Pool(name);
  if (!pool) return;
  for (engine::SceneObject* object : pool->objectList) {
    object->SetActive(false);
    object->GetTransform().SetParent(&pool->objectParent->GetTransform(), true);
  }
}

// Makes the object the next one to be handed out, without switching it off; an object that is not
// in the pool is ignored.
void PoolManager::RemoveAddObjectToList(const std::string& name, engine::SceneObject* go) {
  ObjectData* pool = Pool(name);
  if (!pool) return;
  auto& list = pool->objectList;
  auto it = std::find(list.begin(), list.end(), go);
  if (it == list.end()) return;
  list.erase(it);
  list.insert(list.begin(), go);
}

std::vector<engine::SceneObject*>* PoolManager::GetObjectPool(const std::string& name) {
  ObjectData* pool = Pool(name);
  return pool ? &pool->objectList : nullptr;
}

void PoolManager::Init() {
  if (!resourceManager) resourceManager = ResourceManager::instance();
}
