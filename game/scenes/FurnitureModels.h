#pragma once
// The showcase's furniture, one model per property item of the store, each built from blocks,
// rods, cones and balls so that it reads at a glance. A model stands on its origin, its front
// towards −z; the models of the display shelf stand on the shelf's top.
#include "engine/core/SceneObject.h"
#include "engine/render/TextureCache.h"

// The model of the item of owned-index `ownedIndex` (12 to 28) under `parent`, named after the
// item; null for another index. `textures` gives the painting its picture (none: plain canvas).
engine::SceneObject* BuildFurniture(engine::SceneObject& parent, int ownedIndex, engine::render::TextureCache* textures);
