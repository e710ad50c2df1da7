#pragma once
// The templates the scenes copy (chips, soil, gold, leaderboard rows ...), by name, so that data
// tables in assets/config/ can name them. Each part of the scene registers its own.
#include <map>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Prefab.h"

class PrefabLibrary {
 public:
  // The context's library, made on first use; a scene built anew registers its templates again.
  static PrefabLibrary& In(engine::Context& context) {
    if (PrefabLibrary* library = context.Find<PrefabLibrary>()) return *library;
    return context.Provide(std::make_unique<PrefabLibrary>());
  }

  void Register(const std::string& name, engine::Prefab prefab) { prefabs_[name] = std::move(prefab); }
  // An empty template when none has that name.
  engine::Prefab Find(const std::string& name) const {
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? engine::Prefab() : it->second;
  }

 private:
  std::map<std::string, engine::Prefab> prefabs_;
};
