#pragma once
// The small 2D scene of the gold-mining screen: its orthographic camera, and under one root
// (tapObjects) the backdrop, the three walls that keep nuggets on the screen with the ground
// strip on the bottom one, and a few clods lying about; all built switched off. The nugget
// ("Gold") and soil ("Soil") templates of the pools are registered here too.
//
// Frame: the camera at (0, 0, -10) looks along +z at the plane z = 0; x right, y up, in world
// units (an orthographic size of 5 shows 10 units of height). The scene's layers are its camera's
// alone: the board's camera does not draw them.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine::render {
class Camera;
}

struct MiningLayers {
  static constexpr int kGold = 13;    // "Gold": the nuggets, found by a tap
  static constexpr int kMining = 14;  // "Mining": ground, walls, decoration and soil
};

struct MiningScene {
  engine::render::Camera* tapCamera = nullptr;
  engine::SceneObject* tapObjects = nullptr;
  engine::SceneObject* bottomCollider = nullptr;
  engine::SceneObject* leftCollider = nullptr;
  engine::SceneObject* rightCollider = nullptr;
};

MiningScene BuildMiningScene(engine::Scene& scene);
