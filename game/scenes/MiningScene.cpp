/*
 * Builds the digging scene's camera, backdrop, ground and 2D walls, and registers the templates
 * for nuggets and soil effects. MiningBuilder runs the steps in one go and returns pointers in
 * MiningScene; the camera and tapObjects start inactive. Two layers keep this picture apart from
 * the rest of the scene: tapCamera draws only them, and the rig's main camera has them removed.
 * The ground tiles and loose clods hang under the bottom wall, so they move with it. Without a
 * TextureCache the objects are still built, only with no pictures.
 */
#include "game/scenes/MiningScene.h"

#include <memory>
#include <string>

#include "engine/core/Context.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "game/core/GameConstants.h"
#include "game/core/PooledEffect.h"
#include "game/play/CameracController.h"
#include "game/rewards/Gold.h"
#include "game/scenes/PrefabLibrary.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace physics2d = engine::physics2d;
namespace render = engine::render;

constexpr Vec3 kCameraPosition{0, 0, -10};
constexpr engine::Color kSky{0.45f, 0.68f, 0.90f, 1};
// The backdrop covers the widest view the camera ever shows: 1920 x 1080 pixels at size 5.
constexpr float kBackdropPixelsPerUnit = 576.0f / 10.0f;
// Ground tiles, 1024 x 256 pixels: 12.8 x 3.2 units, the soil's top 2.45 units above their foot.
constexpr float kGroundPixelsPerUnit = 80;
constexpr float kGroundTileWidth = 12.8f;
// The tile's foot is at 1.4 - 1.6 = -0.2 and the soil's top at -0.2 + 2.45 = 2.25, a touch above
// kGroundTop.
constexpr float kGroundTileCentre = 1.4f;  // above the bottom wall's place, the screen's bottom edge
// Nuggets rest on the bottom wall's top, 2.2 units above the screen's bottom edge, just inside
// the grass. The wall reaches far below, so that a nugget dug inside it is pushed up, never down.
constexpr Vec2 kBottomWallSize{60, 10};
constexpr float kGroundTop = 2.2f;
constexpr Vec2 kSideWallSize{2, 40};
constexpr float kNuggetPixelsPerUnit = 48;  // 2.7 units across at scale 1
constexpr Vec2 kNuggetSize{2.0f, 1.5f};
const physics2d::PhysicsMaterial2D kGroundSurface{0.7f, 0.15f};
const physics2d::PhysicsMaterial2D kNuggetSurface{0.6f, 0.3f};

// One burst of a dig's soil effect.
struct Burst {
  int count;
  float lifetime;  // seconds
  float speed;     // world units per second
  float startSize, endSize;
  engine::Color startColor, endColor;
  // A clod thrown straight up at speed 6 against a pull of 18 tops out after a third of a second,
  // 1 unit up, and is back at its start after 0.67 s, just within its 0.7 s lifetime. The dust has
  // a weak upward pull instead, so it drifts up while it grows and fades.
  Vec3 gravity;
  float spreadAngle;  // degrees around +y

  void ApplyTo(render::ParticleSystem& system, render::TexturePtr texture, int seed) const {
    system.texture = std::move(texture);
    system.burstCount = count;
    system.duration = 0.1f;
    system.startLifetime = lifetime;
    system.startSpeed = speed;
    system.startSize = startSize;
    system.endSize = endSize;
    system.startColor = startColor;
    system.endColor = endColor;
    system.gravity = gravity;
    system.spreadAngle = spreadAngle;
    system.SetRandomSeed(static_cast<std::uint32_t>(seed));
  }
};
// Clods thrown up and falling back; pale dust that shows over the dark soil.
const Burst kClods{9, 0.7f, 6, 0.55f, 0.35f, {1, 1, 1, 1}, {1, 1, 1, 0.2f}, {0, -18, 0}, 50};
const Burst kDust{6, 0.6f, 1.5f, 0.8f, 2.0f, {0.95f, 0.87f, 0.72f, 0.9f}, {0.95f, 0.87f, 0.72f, 0}, {0, 0.6f, 0}, 90};

enum SortingOrder { kBackdrop = -20, kGround = -10, kDecoration = -5, kNugget = 10 };

class MiningBuilder {
 public:
  explicit MiningBuilder(engine::Scene& scene)
      : scene_(scene), textures_(scene.GetContext().Find<render::TextureCache>()) {}

  MiningScene Build() {
    NameLayers();
    MiningScene built;
    built.tapCamera = BuildCamera();
    built.tapObjects = scene_.CreateObject("tapObjects");
    built.tapObjects->SetActive(false);
    Sprite(*Object("Backdrop", built.tapObjects, {0, 0, 1}), "Sprites/Mining/Backdrop", kBackdropPixelsPerUnit,
           kBackdrop);
    // The offset is 2.2 - 5 = -2.8, so the box reaches from -7.8 to 2.2 around its object's place.
    built.bottomCollider =
        Wall("bottomCollider", *built.tapObjects, kBottomWallSize, {0, kGroundTop - kBottomWallSize.y / 2});
    // The side walls stand just outside the screen's edges, so nuggets stay wholly in view.
    built.leftCollider = Wall("leftCollider", *built.tapObjects, kSideWallSize, {-kSideWallSize.x / 2, 0});
    // An offset of half the width puts the inner face exactly at the object's own x. Both side
    // walls are left at x 0 here, so they stand face to face until their objects are moved to the
    // screen's edges.
    built.rightCollider = Wall("rightCollider", *built.tapObjects, kSideWallSize, {kSideWallSize.x / 2, 0});
    BuildGround(*built.bottomCollider);
    RegisterTemplates();
    return built;
  }

 private:
  void NameLayers() {
    auto& layers = engine::physics::LayerTable::Of(scene_.GetContext());
    layers.SetName(MiningLayers::kGold, GameConstants::GOLD);
    layers.SetName(MiningLayers::kMining, "Mining");
  }

  static engine::physics::LayerMask Mask() {
    return engine::physics::LayerBit(MiningLayers::kGold) | engine::physics::LayerBit(MiningLayers::kMining);
  }

  render::Camera* BuildCamera() {
    SceneObject* object = Object("tapCamera", nullptr, kCameraPosition);
    // Switched off before the camera is added, so it does not start drawing over the main view.
    object->SetActive(false);
    auto* camera = object->AddComponent<render::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->backgroundColor = kSky;
    camera->cullingMask = Mask();
    // The search takes in inactive objects too. The rig must have been built by now: with no rig,
    // or one that holds no camera, this step is skipped silently and the main camera keeps these
    // layers.
    if (auto* rig = scene_.FindObjectOfType<CameracController>(true); rig && rig->mainCamera)
      rig->mainCamera->cullingMask &= ~Mask();
    return camera;
  }

  // Sets the layer along with the place, since tapCamera would not draw an object left on a layer
  // outside Mask(). The position is relative to the parent.
  SceneObject* Object(const std::string& name, SceneObject* parent, Vec3 position, int layer = MiningLayers::kMining) {
    SceneObject* object = scene_.CreateObject(name, parent);
    object->SetLayer(layer);
    object->GetTransform().SetLocalPosition(position);
    return object;
  }

  render::SpriteRenderer* Sprite(SceneObject& object, const std::string& path, float pixelsPerUnit, int order) const {
    auto* renderer =
        object.AddComponent<render::SpriteRenderer>(textures_ ? textures_->LoadSprite(path, pixelsPerUnit) : nullptr);
    renderer->sortingOrder = order;
    return renderer;
  }

  SceneObject* Wall(const std::string& name, SceneObject& parent, Vec2 size, Vec2 offset) {
    SceneObject* wall = Object(name, &parent, {0, 0, 0});
    auto* box = wall->AddComponent<physics2d::BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
    box->SetMaterial(kGroundSurface);
    return wall;
  }

  void BuildGround(SceneObject& bottom) {
    // Three tiles centred at -12.8, 0 and 12.8 cover 38.4 units, against about 17.8 in view at
    // 1920 x 1080.
    for (int i = -1; i <= 1; ++i)
      Sprite(*Object("Ground" + std::to_string(i + 1), &bottom, {float(i) * kGroundTileWidth, kGroundTileCentre, 0}),
             "Sprites/Mining/Ground", kGroundPixelsPerUnit, kGround);
    // A few clods thrown up by earlier digging.
    const struct {
      const char* path;
      Vec3 place;
      float scale;
    } clods[] = {{"Sprites/Mining/Soil1", {-6.2f, kGroundTop, 0}, 0.7f},
                 {"Sprites/Mining/Soil2", {3.1f, kGroundTop + 0.05f, 0}, 0.55f},
                 {"Sprites/Mining/Soil0", {7.4f, kGroundTop - 0.05f, 0}, 0.8f}};
    for (const auto& clod : clods) {
      SceneObject* object = Object("Clod", &bottom, clod.place);
      object->GetTransform().SetLocalScale(Vec3(clod.scale));
      Sprite(*object, clod.path, 100, kDecoration);
    }
  }

  void RegisterTemplates() {
    PrefabLibrary& library = PrefabLibrary::In(scene_.GetContext());
    render::SpritePtr nugget =
        textures_ ? textures_->LoadSprite("Sprites/Mining/Nugget", kNuggetPixelsPerUnit) : nullptr;
    // Runs for each copy made, after this builder is gone, so it captures the sprite itself and
    // not the builder. The root does not come from Object(), so it has to set its own layer.
    library.Register(GameConstants::GOLD, engine::Prefab(GameConstants::GOLD, [nugget](SceneObject& root) {
                       root.SetLayer(MiningLayers::kGold);
                       root.AddComponent<render::SpriteRenderer>(nugget)->sortingOrder = kNugget;
                       auto* box = root.AddComponent<physics2d::BoxCollider2D>();
                       box->SetSize(kNuggetSize);
                       box->SetMaterial(kNuggetSurface);
                       root.AddComponent<physics2d::Rigidbody2D>()->SetAngularDrag(0.5f);
                       root.AddComponent<Gold>();
                     }));
    render::TexturePtr clods[] = {Texture("Sprites/Mining/Soil0"), Texture("Sprites/Mining/Soil1"),
                                  Texture("Sprites/Mining/Soil2")};
    render::TexturePtr dust = Texture("Sprites/Mining/Dust");
    auto made = std::make_shared<int>(0);  // each copy throws its own kind of clod
    library.Register(GameConstants::SOIL_PARTICLE,
                     engine::Prefab(GameConstants::SOIL_PARTICLE, [clods, dust, made](SceneObject& root) {
                       // Copy 0 gets Soil0 with seeds 1 and 2, copy 1 gets Soil1 with 3 and 4, and
                       // copy 3 is back at Soil0 with 7 and 8. Clods take the odd seeds and dust
                       // the even ones, so the two never share one. The count sits behind a shared
                       // pointer so that copies of the lambda advance the same number.
                       const int n = (*made)++;
                       root.SetLayer(MiningLayers::kMining);
                       kClods.ApplyTo(*root.AddComponent<render::ParticleSystem>(), clods[n % 3], 2 * n + 1);
                       SceneObject* puff = root.GetScene().CreateObject("Dust", &root);
                       puff->SetLayer(MiningLayers::kMining);
                       kDust.ApplyTo(*puff->AddComponent<render::ParticleSystem>(), dust, 2 * n + 2);
                       root.AddComponent<PooledEffect>();
                     }));
  }

  render::TexturePtr Texture(const std::string& path) const {
    return textures_ ? textures_->LoadTexture(path) : nullptr;
  }

  engine::Scene& scene_;
  render::TextureCache* textures_;
};

}  // namespace

// The builder is a temporary; what lasts is in the scene, the prefab library and the returned
// pointers.
MiningScene BuildMiningScene(engine::Scene& scene) { return MiningBuilder(scene).Build(); }
