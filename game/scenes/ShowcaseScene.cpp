#include "game/scenes/ShowcaseScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UIObject.h"
#include "game/core/AudioManager.h"
#include "game/economy/PropertyController.h"
#include "game/economy/PropertyObject.h"
#include "game/economy/ShowcaseCamera.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scenes/FurnitureModels.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/ModelKit.h"
#include "game/scenes/UiKit.h"

namespace {
using engine::SceneObject;
using engine::Vec3;
using ModelKit::Block;
using ModelKit::Look;

constexpr int kItemCount = 17;
constexpr float kWallHeight = 3.4f;
constexpr float kShelfHeight = 2.1f;  // the display shelf on the left wall, for the models

struct Place {
  Vec3 position;
  float yaw = 0;  // degrees about y; 0 faces the camera
};

// Where each piece stands, by owned-index; the pieces with several places list them in the order
// their placement picks (the first for the most telling item owned).
struct Placement {
  int index;
  std::vector<Place> places;
};

const std::vector<Placement>& Placements() {
  static const std::vector<Placement> table = {
      // Facing the television; else by the room's front, turned to the room.
      {12, {{{-2.4f, 0, 3.6f}, 90}, {{-1.8f, 0, 0.9f}, -25}}},
      // Before the sofa; else in the middle of the room.
      {13, {{{0, 0, 4.05f}}, {{0, 0, 2.3f}}}},
      {14, {{{-4.55f, 0, 3.6f}, -90}}},
      {15, {{{0, 0, 5.4f}}}},
      {16, {{{0, 0, 3.0f}}}},
      {17, {{{4.62f, 0, 1.6f}, 90}}},
      {18, {{{-4.8f, kShelfHeight + 0.025f, 4.4f}}}},
      // Beside the sofa, the bookshelf or the piano; else in the front corner.
      {19, {{{1.9f, 0, 5.55f}}, {{-2.2f, 0, 5.6f}}, {{4.6f, 0, 2.7f}}, {{-3.2f, 0, -0.3f}}}},
      // Before the sofa, beside the bed, before the bookshelf; else in the middle.
      {20, {{{0, 0, 3.75f}}, {{1.3f, 0, 4.6f}, 90}, {{-3.2f, 0, 4.5f}}, {{0, 0, 2.3f}}}},
      {21, {{{-4.8f, kShelfHeight + 0.025f, 3.6f}}}},
      // Beside the sofa, the bed, the bookshelf, the piano, the aquarium, the television; else in
      // the back corner.
      {22,
       {{{-1.75f, 0, 5.55f}},
        {{2.15f, 0, 5.6f}},
        {{-4.55f, 0, 5.6f}},
        {{4.6f, 0, 0.45f}},
        {{-4.55f, 0, 2.25f}},
        {{-4.55f, 0, 4.85f}},
        {{4.5f, 0, 5.6f}}}},
      {23, {{{-4.8f, kShelfHeight + 0.025f, 2.8f}}}},
      {24, {{{-4.5f, 0, 1.2f}, -90}}},
      // Over the bed's headboard; else over the sofa.
      {25, {{{3.4f, 2.2f, 5.96f}}, {{0, 2.15f, 5.96f}}}},
      {26, {{{-3.2f, 0, 5.75f}}}},
      // By the right wall when the bed takes the back corner; else in that corner.
      {27, {{{4.65f, 0, 3.35f}, 90}, {{3.4f, 0, 5.75f}}}},
      {28, {{{3.4f, 0, 4.85f}}}},
  };
  return table;
}

const Look kWall{{0.93f, 0.88f, 0.78f, 1}};
const Look kFloor{{0.62f, 0.45f, 0.30f, 1}};
const Look kTrim{{0.98f, 0.97f, 0.93f, 1}};
const Look kShelfWood{{0.45f, 0.28f, 0.15f, 1}};

// The floor's planks, the three walls with their skirting, a window over the piano and the
// display shelf for the models.
void BuildRoom(SceneObject& room) {
  for (int plank = 0; plank < 20; ++plank) {
    const Look shade{{kFloor.color.r * (plank % 2 ? 1.0f : 0.92f), kFloor.color.g * (plank % 2 ? 1.0f : 0.92f),
                      kFloor.color.b * (plank % 2 ? 1.0f : 0.92f), 1}};
    Block(room, "Plank", {0.5f, 0.1f, 6.8f}, shade, {-4.75f + 0.5f * float(plank), -0.05f, 2.8f});
  }
  Block(room, "BackWall", {10.4f, kWallHeight, 0.2f}, kWall, {0, kWallHeight / 2, 6.1f});
  for (float side : {-1.0f, 1.0f}) {
    Block(room, "SideWall", {0.2f, kWallHeight, 6.8f}, kWall, {side * 5.1f, kWallHeight / 2, 2.8f});
    Block(room, "Skirting", {0.04f, 0.14f, 6.6f}, kTrim, {side * 4.98f, 0.07f, 2.8f});
  }
  Block(room, "Skirting", {10, 0.14f, 0.04f}, kTrim, {0, 0.07f, 5.98f});
  Block(room, "WindowFrame", {0.06f, 1.3f, 1.9f}, kTrim, {4.98f, 2.0f, 1.6f});
  Block(room, "WindowPane", {0.02f, 1.16f, 1.76f}, {{0.62f, 0.84f, 1.0f, 1}, false}, {4.95f, 2.0f, 1.6f});
  Block(room, "WindowBar", {0.03f, 1.16f, 0.05f}, kTrim, {4.93f, 2.0f, 1.6f});
  Block(room, "DisplayShelf", {0.4f, 0.05f, 2.4f}, kShelfWood, {-4.82f, kShelfHeight, 3.6f});
}

// The pieces in owned-index order, each on its first place; the movable ones get their points.
std::vector<SceneObject*> BuildFurnitures(engine::Scene& scene, SceneObject& room) {
  auto* textures = scene.GetContext().Find<engine::render::TextureCache>();
  std::vector<SceneObject*> furnitures;
  for (const Placement& placement : Placements()) {
    SceneObject* piece = BuildFurniture(room, placement.index, textures);
    const Place& first = placement.places.front();
    piece->GetTransform().SetLocalPosition(first.position);
    piece->GetTransform().SetLocalEulerAngles({0, first.yaw, 0});
    if (placement.places.size() > 1) {
      auto* movable = piece->AddComponent<PropertyObject>();
      movable->index = placement.index;
      for (std::size_t i = 0; i < placement.places.size(); ++i) {
        const Place& place = placement.places[i];
        SceneObject& point =
            ModelKit::Group(room, piece->Name() + "Point" + std::to_string(i), place.position, {0, place.yaw, 0});
        movable->position.push_back(&point.GetTransform());
      }
    }
    furnitures.push_back(piece);
  }
  return furnitures;
}

void BuildCameraAndLight(engine::Scene& scene) {
  SceneObject* eye = scene.CreateObject("Main Camera");
  eye->SetTag("MainCamera");
  eye->GetTransform().SetPosition({0, 5.2f, -4.6f});
  eye->GetTransform().SetEulerAngles({34, 0, 0});
  auto* camera = eye->AddComponent<engine::render::Camera>();
  camera->backgroundColor = {0.14f, 0.11f, 0.10f, 1};
  auto* fit = eye->AddComponent<ShowcaseCamera>();
  // The floor's front corners and the tops of the back wall's ends.
  fit->keepInView = {{-5.0f, 0, -0.6f}, {5.0f, 0, -0.6f}, {-5.2f, kWallHeight, 6.1f}, {5.2f, kWallHeight, 6.1f}};
  SceneObject* sun = scene.CreateObject("Sun");
  sun->GetTransform().SetEulerAngles({50, 30, 0});
  auto* light = sun->AddComponent<engine::render::Light>();
  light->color = {1.0f, 0.95f, 0.86f, 1};
  light->intensity = 0.7f;
}

// The arrival popup and, hidden until it is closed, the button back to the game.
void BuildInterface(engine::Scene& scene, PropertyController& controller) {
  SceneObject* canvas = BuildScreenCanvas(scene);
  engine::ui::Image* popup = UiKit::Panel(*canvas, "popup", {1040, 620});
  controller.popup = &popup->GetObject();
  engine::ui::Text* title = UiKit::Label(popup->GetObject(), "txtTitle", "YOUR PROPERTY", UiKit::kTitleSize, UiKit::kInk);
  title->bold = true;
  UiKit::Place(title->GetObject(), {0.5f, 1}, {0, -90}).sizeDelta = {800, 100};
  engine::ui::Text* message = UiKit::Label(popup->GetObject(), "txtDescription",
                                           "EVERY PROPERTY ITEM YOU BUY IN THE STORE FINDS ITS PLACE IN THIS ROOM.",
                                           UiKit::kBodySize, UiKit::kInk);
  UiKit::Place(message->GetObject(), {0.5f, 0.5f}, {0, 10}).sizeDelta = {860, 240};
  controller.btnClose = UiKit::SpriteButton(popup->GetObject(), "btnClose", "txtClose", "LOOK AROUND", {500, 112},
                                            UiKit::ButtonStyle::Primary);
  UiKit::Place(controller.btnClose->GetObject(), {0.5f, 0}, {0, 80});
  controller.btnBackToGame = UiKit::IconButton(*canvas, "btnBackToGame", "Icons/Back", 120);
  UiKit::Place(controller.btnBackToGame->GetObject(), {0, 1}, {46, -44});
  engine::Context* context = &scene.GetContext();
  controller.btnBackToGame->onClick.AddListener(controller.btnBackToGame, [context] {
    AudioManager::Instance().play_sfx("Audio/SFX/MouseClick");
    context->RequestLoadScene(kMainSceneIndex);
  });
}
}  // namespace

void BuildShowcaseScene(engine::Scene& scene) {
  scene.Build([&] {
    AudioManager::Instance();  // the listener, which outlives the main scene
    SceneObject* room = scene.CreateObject("Room");
    BuildRoom(*room);
    SceneObject* managers = scene.CreateObject("PropertyController");
    auto* controller = managers->AddComponent<PropertyController>();
    controller->furnitures = BuildFurnitures(scene, *room);
    BuildCameraAndLight(scene);
    BuildInterface(scene, *controller);
  });
}
