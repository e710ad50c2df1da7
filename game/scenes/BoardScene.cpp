#include "game/scenes/BoardScene.h"

#include <cmath>
#include <numbers>

#include "engine/core/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SlabCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/core/GameConstants.h"
#include "game/play/BoardController.h"
#include "game/play/CameracController.h"
#include "game/play/Cube.h"
#include "game/play/CubeController.h"
#include "game/play/InputController.h"
#include "game/play/ResultHighlight.h"
#include "game/scenes/BoardTexture.h"
#include "game/scenes/GlowFrame.h"
#include "game/scenes/PrefabLibrary.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::SceneObject;
using engine::Vec3;
namespace physics = engine::physics;
namespace render = engine::render;

constexpr int kBoardCount = 4;
constexpr float kTexW = BoardTexture::kWidth, kTexH = BoardTexture::kHeight;

// Texture regions (top-left origin) of the board textures.
constexpr Rect PixelRegion(float x0, float y0, float x1, float y1) {
  return {x0 / kTexW, y0 / kTexH, (x1 - x0) / kTexW, (y1 - y0) / kTexH};
}
constexpr Rect kFeltStrip = PixelRegion(536, 150, 552, 450);  // plain felt between two squares
constexpr Rect kFarRail = PixelRegion(0, 0, 1536, 80);
constexpr Rect kNearRail = PixelRegion(0, 944, 1536, 1024);
constexpr Rect kLeftRail = PixelRegion(0, 80, 80, 944);
constexpr Rect kRightRail = PixelRegion(1456, 80, 1536, 944);

constexpr const char* kColorWords[6] = {"Red", "Green", "White", "Blue", "Pink", "Yellow"};
constexpr const char* kAtlasPath = "Textures/Dice/Atlas";

// Chips: one template per pool, stacked by denomination so that a stake's chips form one pile.
constexpr float kChipRadius = 0.17f;
constexpr float kChipThickness = 0.032f;

const Color kWood{0.36f, 0.21f, 0.11f, 1};
const Color kDarkWood{0.22f, 0.13f, 0.07f, 1};
const Color kBrass{0.80f, 0.64f, 0.30f, 1};
const Color kTableTop{0.20f, 0.12f, 0.07f, 1};
const Color kTileGlow{1.0f, 0.88f, 0.35f, 1};  // warm gold around a colour that came up
const Color kFaceGlow{1.0f, 0.97f, 0.75f, 1};  // brighter on the die's top face
const Color kShade{0.0f, 0.0f, 0.0f, 0.45f};   // over the colours that did not

render::BoxFaces SameRegion(Rect region) {
  render::BoxFaces faces;
  faces.colors.fill(Color::White());
  faces.uv.fill(region);
  return faces;
}

// The die's faces in the atlas: two rows of three cells in colour order. Red up, Green down,
// White left, Blue right, Pink back, Yellow forward.
render::BoxFaces DieFaces() {
  auto cell = [](ColorType color) {
    const int i = static_cast<int>(color);
    return Rect{static_cast<float>(i % 3) / 3.0f, static_cast<float>(i / 3) / 2.0f, 1.0f / 3.0f, 0.5f};
  };
  render::BoxFaces faces;
  faces.colors.fill(Color::White());
  faces.uv[static_cast<int>(render::BoxFace::Up)] = cell(ColorType::RED);
  faces.uv[static_cast<int>(render::BoxFace::Down)] = cell(ColorType::GREEN);
  faces.uv[static_cast<int>(render::BoxFace::Left)] = cell(ColorType::WHITE);
  faces.uv[static_cast<int>(render::BoxFace::Right)] = cell(ColorType::BLUE);
  faces.uv[static_cast<int>(render::BoxFace::Back)] = cell(ColorType::PINK);
  faces.uv[static_cast<int>(render::BoxFace::Forward)] = cell(ColorType::YELLOW);
  return faces;
}

// The chip's rim (u once around) and its top face (the image's disc), about the y axis.
render::MeshPtr ChipRim(float radius, float height, int segments = 40) {
  std::vector<render::Vertex> v;
  std::vector<std::uint32_t> idx;
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const float a = u * 2 * std::numbers::pi_v<float>;
    const Vec3 n{std::cos(a), 0, std::sin(a)};
    v.push_back({n * radius + Vec3(0, height / 2, 0), n, Color::White(), {u, 0}});
    v.push_back({n * radius - Vec3(0, height / 2, 0), n, Color::White(), {u, 1}});
  }
  for (int i = 0; i < segments; ++i) {
    const auto a = static_cast<std::uint32_t>(2 * i);
    idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  return std::make_shared<render::Mesh>(std::move(v), std::move(idx));
}

render::MeshPtr ChipFace(float radius, float y, int segments = 40) {
  constexpr float kDisc = 126.0f / 256.0f;  // the painted disc's radius in the image, in uv
  std::vector<render::Vertex> v{{{0, y, 0}, {0, 1, 0}, Color::White(), {0.5f, 0.5f}}};
  std::vector<std::uint32_t> idx;
  for (int i = 0; i <= segments; ++i) {
    const float a = static_cast<float>(i) / static_cast<float>(segments) * 2 * std::numbers::pi_v<float>;
    v.push_back({{std::cos(a) * radius, y, std::sin(a) * radius},
                 {0, 1, 0},
                 Color::White(),
                 {0.5f + std::cos(a) * kDisc, 0.5f - std::sin(a) * kDisc}});
  }
  for (int i = 0; i < segments; ++i) {
    const auto r = static_cast<std::uint32_t>(1 + i);
    idx.insert(idx.end(), {0, r, r + 1});
  }
  return std::make_shared<render::Mesh>(std::move(v), std::move(idx));
}

class TableBuilder {
 public:
  TableBuilder(engine::Scene& scene, const BoardLayout& layout)
      : scene_(scene), layout_(layout), textures_(scene.GetContext().Find<render::TextureCache>()) {}

  void Build() {
    NameLayers();
    root_ = scene_.CreateObject("Table");
    auto* input = root_->AddComponent<InputController>();
    auto* board = root_->AddComponent<BoardController>();
    board->inputController = input;
    BuildBoard(*board);
    BuildWalls();
    BuildChute();
    SceneObject* holder = BuildHolder();
    CubeController& dice = BuildDice(*input);
    BuildResultHighlight(*input, *board, dice);
    auto* rig = BuildCameraRig(*holder);
    board->cameracController = rig;
    BuildLight();
    RegisterChips();
  }

 private:
  float FeltHalfWidth() const { return layout_.boardWidth / 2 - layout_.frameWidth; }
  float FeltHalfDepth() const { return layout_.boardDepth / 2 - layout_.frameWidth; }
  float TrayZ() const { return FeltHalfDepth() + layout_.trayBehind; }

  void NameLayers() {
    auto& layers = physics::LayerTable::Of(scene_.GetContext());
    layers.SetName(BoardLayers::kColor, "BoardColor");
    layers.SetName(BoardLayers::kCube, "Cube");
    layers.SetName(BoardLayers::kChute, "CubeChute");
    layers.SetName(BoardLayers::kBoard, "CubeBoard");
    layers.SetName(BoardLayers::kBoardSide, "CubeBoardSide");
    // The colour colliders only answer taps: nothing bumps into them.
    auto& world = scene_.System<physics::PhysicsWorld>();
    for (int layer = 0; layer < physics::kLayerCount; ++layer) world.IgnoreLayerCollision(BoardLayers::kColor, layer);
  }

  render::TexturePtr Texture(const std::string& path) const { return textures_ ? textures_->LoadTexture(path) : nullptr; }

  // Objects with colliders stand at the root: the physics world looks up every collider's pose
  // before each ray a die casts, which is cheapest without parents.
  SceneObject* Object(const std::string& name, SceneObject* parent, Vec3 position, Vec3 euler = {0, 0, 0}) {
    SceneObject* object = scene_.CreateObject(name, parent);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalEulerAngles(euler);
    return object;
  }

  static void Draw(SceneObject& object, render::MeshPtr mesh, render::MaterialPtr material) {
    object.AddComponent<render::MeshRenderer>(std::move(mesh), std::move(material));
  }

  static physics::BoxCollider* Collide(SceneObject& object, Vec3 size, const physics::PhysicsMaterial& material,
                                       int layer) {
    auto* box = object.AddComponent<physics::BoxCollider>();
    box->SetSize(size);
    box->SetMaterial(material);
    object.SetLayer(layer);
    return box;
  }

  void BuildBoard(BoardController& board) {
    for (int i = 0; i < kBoardCount; ++i) board.boardTexture.push_back(Texture("Textures/Boards/Board" + std::to_string(i)));
    board.boardMaterial = render::MakeMaterial(Color::White(), board.boardTexture.front());
    boardMaterial_ = board.boardMaterial;

    // The floor the dice rest on carries the board's picture on its top.
    const float thickness = 0.25f;
    const Vec3 size{layout_.boardWidth, thickness, layout_.boardDepth};
    SceneObject* floor = Object("CubeBoard", nullptr, {0, -thickness / 2, 0});
    render::BoxFaces faces = SameRegion(kLeftRail);
    faces.uv[static_cast<int>(render::BoxFace::Up)] = Rect{0, 0, 1, 1};
    Draw(*floor, render::Mesh::Box(size, faces), board.boardMaterial);
    BuildFloorColliders(*floor, size);

    BuildRails(board.boardMaterial);
    for (int i = 0; i < 6; ++i) board.colorColliderPosition[static_cast<std::size_t>(i)] = BuildColorCollider(i);

    SceneObject* table = Object("TableTop", root_, {0, -thickness - 0.01f, 4});
    Draw(*table, render::Mesh::Plane({40, 30}), render::MakeMaterial(kTableTop));
  }

  // The floor is a slab: the dice meet it with rounded edges, so a die that lands on an edge, still
  // upright from its slide down the chute, tips over rather than dropping back onto the face it
  // started on. One slab and no seam: a die resting across a seam between two floor shapes could
  // rock for ever.
  void BuildFloorColliders(SceneObject& floor, Vec3 size) {
    floor.SetLayer(BoardLayers::kBoard);
    auto* felt = floor.AddComponent<physics::SlabCollider>();
    felt->SetSize(size);
    felt->SetMaterial(layout_.floor);
  }

  // A raised rail over each side of the painted frame, wearing the frame's wood.
  void BuildRails(const render::MaterialPtr& boardMaterial) {
    const float w = layout_.boardWidth, d = layout_.boardDepth, f = layout_.frameWidth, h = layout_.railHeight;
    struct Rail {
      const char* name;
      Vec3 position, size;
      Rect region;
    };
    const Rail rails[] = {
        {"RailFar", {0, h / 2, d / 2 - f / 2}, {w, h, f}, kFarRail},
        {"RailNear", {0, h / 2, -d / 2 + f / 2}, {w, h, f}, kNearRail},
        {"RailLeft", {-w / 2 + f / 2, h / 2, 0}, {f, h, d - 2 * f}, kLeftRail},
        {"RailRight", {w / 2 - f / 2, h / 2, 0}, {f, h, d - 2 * f}, kRightRail},
    };
    for (const Rail& rail : rails) Draw(*Object(rail.name, root_, rail.position), render::Mesh::Box(rail.size, SameRegion(rail.region)), boardMaterial);
  }

  // A thin box over colour square i, turned so that its z axis points up (the chips' up).
  SceneObject* BuildColorCollider(int i) {
    const BoardTexture::PixelBox px = BoardTexture::Cell(i);
    const float x = ((px.x0 + px.x1) / 2 / kTexW - 0.5f) * layout_.boardWidth;
    const float z = (0.5f - (px.y0 + px.y1) / 2 / kTexH) * layout_.boardDepth;
    const Vec3 size{(px.x1 - px.x0) / kTexW * layout_.boardWidth, (px.y1 - px.y0) / kTexH * layout_.boardDepth, 0.02f};
    SceneObject* square = Object(kColorWords[i], nullptr, {x, 0, z}, {-90, 0, 0});
    square->SetTag(kColorWords[i]);
    Collide(*square, size, {}, BoardLayers::kColor);
    return square;
  }

  // Scenery made of many colliders is one body: a kinematic body that never moves, with every
  // collider of its object as its shape.
  SceneObject* Fixture(const std::string& name, Vec3 position, Vec3 euler, int layer) {
    SceneObject* fixture = Object(name, nullptr, position, euler);
    fixture->AddComponent<physics::Rigidbody>()->SetKinematic(true);
    fixture->SetLayer(layer);
    return fixture;
  }

  static void AddBox(SceneObject& object, Vec3 center, Vec3 size, const physics::PhysicsMaterial& material) {
    auto* box = object.AddComponent<physics::BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
    box->SetMaterial(material);
  }

  // Tall walls along the felt's edges keep every die on the board; only their foot shows, as the
  // rails. The far wall stops under the chute's lip, where the dice come in.
  void BuildWalls() {
    const float x = FeltHalfWidth(), z = FeltHalfDepth(), t = 0.2f, top = layout_.wallHeight;
    const float lip = layout_.chuteEdgeHeight, chuteHalf = layout_.chuteWidth / 2;
    SceneObject* walls = Fixture("CubeBoardSide", {0, 0, 0}, {0, 0, 0}, BoardLayers::kBoardSide);
    const auto& m = layout_.wall;
    AddBox(*walls, {x + t / 2, top / 2, 0}, {t, top, 2 * z + 2 * t}, m);
    AddBox(*walls, {-x - t / 2, top / 2, 0}, {t, top, 2 * z + 2 * t}, m);
    AddBox(*walls, {0, top / 2, -z - t / 2}, {2 * x + 2 * t, top, t}, m);
    AddBox(*walls, {0, lip / 2, z + t / 2}, {2 * x + 2 * t, lip, t}, m);
    const float side = x + t - chuteHalf;
    for (float sign : {-1.0f, 1.0f}) AddBox(*walls, {sign * (chuteHalf + side / 2), (lip + top) / 2, z + t / 2}, {side, top - lip, t}, m);
    SceneObject* front = Object("ChuteFront", root_, {0, lip / 2, z + t / 2});
    Draw(*front, render::Mesh::Box({2 * chuteHalf, lip, t}), render::MakeMaterial(kDarkWood));
  }

  // The slope behind the board, felt-lined, with brass pegs standing out of it, low wooden sides
  // (tall walls above them keep the dice in) and a back board.
  void BuildChute() {
    const float a = glm::radians(layout_.chuteAngle), len = layout_.chuteLength, t = 0.2f;
    const Vec3 up{0, std::sin(a), std::cos(a)};      // up the slope
    const Vec3 normal{0, std::cos(a), -std::sin(a)};  // out of its surface
    const Vec3 lip{0, layout_.chuteEdgeHeight, FeltHalfDepth()};
    // In the chute's own frame y is the surface's normal and z runs up the slope from the lip.
    // The slope counts as a side of the board: a die that comes down it is in play, so one that
    // ends on the other dice without touching the felt is read (unreadable, thrown again) rather
    // than holding the turn for ever.
    SceneObject* chute = Fixture("CubeChute", lip, {-layout_.chuteAngle, 0, 0}, BoardLayers::kBoardSide);
    const Vec3 slab{layout_.chuteWidth, t, len};
    AddBox(*chute, {0, -t / 2, len / 2}, slab, layout_.chute);
    SceneObject* surface = Object("ChuteSurface", chute, {0, -t / 2, len / 2});
    Draw(*surface, render::Mesh::Box(slab, SameRegion(kFeltStrip)), boardMaterial_);

    render::MaterialPtr brass = render::MakeMaterial(kBrass);
    render::MeshPtr pegMesh = render::Mesh::Cylinder(layout_.pegRadius, layout_.pegHeight, 20);
    for (std::size_t row = 0; row < layout_.pegRows.size(); ++row) {
      const auto& columns = row % 2 == 0 ? layout_.pegColumnsA : layout_.pegColumnsB;
      for (float x : columns) {
        const Vec3 at{x, layout_.pegHeight / 2, layout_.pegRows[row]};
        auto* peg = chute->AddComponent<physics::CylinderCollider>();
        peg->SetCenter(at);
        peg->SetRadius(layout_.pegRadius);
        peg->SetHeight(layout_.pegHeight);
        peg->SetMaterial(layout_.chute);
        Draw(*Object("Peg", chute, at), pegMesh, brass);
      }
    }
    const Vec3 postAt{layout_.postAt.x, layout_.postHeight / 2, layout_.postAt.y};
    auto* post = chute->AddComponent<physics::CylinderCollider>();
    post->SetCenter(postAt);
    post->SetRadius(layout_.postRadius);
    post->SetHeight(layout_.postHeight);
    post->SetMaterial(layout_.chute);
    Draw(*Object("Post", chute, postAt), render::Mesh::Cylinder(layout_.postRadius, layout_.postHeight, 20), brass);

    const float half = layout_.chuteWidth / 2, sideHeight = 0.35f, sideT = 0.08f;
    render::MaterialPtr wood = render::MakeMaterial(kWood);
    for (float sign : {-1.0f, 1.0f}) {
      SceneObject* side = Object("ChuteSide", chute, {sign * (half + sideT / 2), (sideHeight - t) / 2, len / 2});
      Draw(*side, render::Mesh::Box({sideT, sideHeight + t, len}), wood);
    }

    const Vec3 topEnd = lip + up * len;
    const float depth = topEnd.z - lip.z, h = layout_.wallHeight;
    SceneObject* walls = Fixture("ChuteWalls", {0, 0, 0}, {0, 0, 0}, BoardLayers::kChute);
    for (float sign : {-1.0f, 1.0f}) AddBox(*walls, {sign * (half + 0.1f), h / 2, lip.z + depth / 2}, {0.2f, h, depth}, layout_.wall);
    AddBox(*walls, {0, h / 2, topEnd.z + 0.1f}, {layout_.chuteWidth + 0.4f, h, 0.2f}, layout_.wall);
    const float backHeight = layout_.trayTop + 0.6f;
    SceneObject* back = Object("ChuteBack", root_, {0, backHeight / 2, topEnd.z + 0.1f});
    Draw(*back, render::Mesh::Box({layout_.chuteWidth + 0.4f, backHeight, 0.2f}), wood);
  }

  // The hinge is what the pull turns; the tray hangs from it, its +x end on the hinge.
  SceneObject* BuildHolder() {
    const float y = layout_.trayTop - layout_.trayThickness / 2;
    SceneObject* hinge = Object("CubeHolder", nullptr, {layout_.hingeX, y, TrayZ()});
    SceneObject* tray = Object("CubeHolderTray", hinge, {-layout_.trayLength / 2, 0, 0});
    const Vec3 size{layout_.trayLength, layout_.trayThickness, layout_.trayWidth};
    Draw(*tray, render::Mesh::Box(size), render::MakeMaterial(kWood));
    Collide(*tray, size, layout_.tray, BoardLayers::kChute);
    tray->AddComponent<physics::Rigidbody>()->SetKinematic(true);

    const float gap = 0.03f, height = 0.3f, thickness = 0.05f, start = 0.25f, length = layout_.trayLength + 0.1f - start;
    SceneObject* sweeper = Fixture("CubeSweeper", {layout_.hingeX, layout_.trayTop + gap + height / 2, TrayZ()},
                                   {0, layout_.sweeperAngle, 0}, BoardLayers::kChute);
    const Vec3 center{-start - length / 2, 0, 0}, rod{length, height, thickness};
    AddBox(*sweeper, center, rod, layout_.tray);
    Draw(*Object("SweeperRod", sweeper, center), render::Mesh::Box(rod), render::MakeMaterial(kBrass));
    return hinge;
  }

  // The dice lie on the tray but do not hang from it (a turned parent would carry them along):
  // their parent stays where the tray lies at rest.
  CubeController& BuildDice(InputController& input) {
    SceneObject* rack = Object("Dice", nullptr, {0, layout_.trayTop, TrayZ()}, {0, layout_.diceYaw, 0});
    const engine::Quat unturn = glm::inverse(rack->GetTransform().Rotation());  // places stay in the holder's frame
    auto* dice = rack->AddComponent<CubeController>();
    const float s = layout_.dieSize;
    render::MeshPtr mesh = render::Mesh::Box(Vec3(s), DieFaces());
    render::MaterialPtr painted = render::MakeMaterial(Color::White(), Texture(kAtlasPath));
    for (int i = 0; i < 3; ++i) {
      SceneObject* die = Object("Cube" + std::to_string(i), rack, unturn * layout_.dicePlaces[static_cast<std::size_t>(i)]);
      Draw(*die, mesh, painted);
      Collide(*die, Vec3(s), layout_.die, BoardLayers::kCube);
      die->AddComponent<physics::Rigidbody>();
      auto* cube = die->AddComponent<Cube>();
      cube->inputController = &input;
      dice->cubes.push_back(cube);
    }
    return *dice;
  }

  // The glows and shades that mark the result, all hidden until the dice rest.
  void BuildResultHighlight(InputController& input, const BoardController& board, const CubeController& dice) {
    auto* highlight = root_->AddComponent<ResultHighlight>();
    highlight->inputController = &input;
    highlight->dieSize = layout_.dieSize;
    auto glowMaterial = [&](Color color) {
      render::MaterialPtr material = render::MakeMaterial(color);
      material->lit = false;
      material->transparent = true;
      highlight->pulsing.push_back(material);
      return material;
    };
    render::MaterialPtr tileGlow = glowMaterial(kTileGlow);
    render::MaterialPtr faceGlow = glowMaterial(kFaceGlow);
    render::MaterialPtr shade = render::MakeMaterial(kShade);
    shade->lit = false;
    shade->transparent = true;
    for (std::size_t i = 0; i < 6; ++i) {
      const BoardTexture::PixelBox px = BoardTexture::Cell(int(i));
      const engine::Vec2 size{(px.x1 - px.x0) / kTexW * layout_.boardWidth, (px.y1 - px.y0) / kTexH * layout_.boardDepth};
      const Vec3 centre = board.colorColliderPosition[i]->GetTransform().Position();
      SceneObject* glow = Object(std::string("Glow") + kColorWords[i], root_, centre + Vec3(0, 0.006f, 0));
      Draw(*glow, GlowFrame(size, 0.035f, 0.09f), tileGlow);
      highlight->tileGlows[i] = glow;
      SceneObject* dim = Object(std::string("Shade") + kColorWords[i], root_, centre + Vec3(0, 0.004f, 0));
      Draw(*dim, render::Mesh::Plane(size), shade);
      highlight->tileShades[i] = dim;
    }
    const float s = layout_.dieSize;
    render::MeshPtr faceMesh = GlowFrame(engine::Vec2(s), 0.01f, 0.035f);
    for (Cube* cube : dice.cubes) {
      SceneObject* glow = Object("TopGlow", &cube->GetObject(), {0, 0, 0});
      Draw(*glow, faceMesh, faceGlow);
      highlight->topGlows.push_back(glow);
    }
  }

  CameracController* BuildCameraRig(SceneObject& holder) {
    SceneObject* rigObject = scene_.CreateObject("CameraRig");
    rigObject->GetTransform().SetPosition(layout_.cameraPosition);
    rigObject->GetTransform().SetEulerAngles(layout_.cameraRotation);
    auto* rig = rigObject->AddComponent<CameracController>();
    rig->focusCubePosition = layout_.cameraPosition;
    rig->focusCubeRotation = layout_.cameraRotation;
    rig->animationSpeed = layout_.cameraMoveSeconds;
    rig->restPitch = layout_.restPitch;
    rig->restNearest = layout_.restNearest;
    rig->restFill = layout_.restFill;
    rig->cubeHolder = &holder;

    SceneObject* main = scene_.CreateObject("Main Camera", rigObject);
    main->SetTag("MainCamera");
    rig->mainCamera = main->AddComponent<render::Camera>();
    rig->mainCamera->fieldOfView = layout_.cameraFieldOfView;
    rig->mainCamera->backgroundColor = {0.06f, 0.05f, 0.05f, 1};
    // The interface's camera sees what the main one sees, so that board points map onto the screen
    // the same way; it draws nothing of the scene itself.
    SceneObject* ui = scene_.CreateObject("UI Camera", rigObject);
    rig->uiCamera = ui->AddComponent<render::Camera>();
    rig->uiCamera->fieldOfView = layout_.cameraFieldOfView;
    rig->uiCamera->cullingMask = 0;
    rig->uiCamera->clearFlags = render::CameraClear::Nothing;
    rig->uiCamera->depth = 1;
    rig->mainCanvas = scene_.FindObjectOfType<engine::ui::Canvas>(true);
    return rig;
  }

  void BuildLight() {
    SceneObject* sun = Object("Sun", root_, {0, 10, 0}, {55, -25, 0});
    auto* light = sun->AddComponent<render::Light>();
    light->color = {1.0f, 0.96f, 0.88f, 1};
    light->intensity = 0.75f;
  }

  void RegisterChips() {
    PrefabLibrary* library = &PrefabLibrary::In(scene_.GetContext());
    render::MeshPtr rim = ChipRim(kChipRadius, kChipThickness);
    render::MeshPtr face = ChipFace(kChipRadius, kChipThickness / 2 + 0.0005f);
    const BoardController defaults;
    for (std::size_t i = 0; i < defaults.bets.size(); ++i) {
      const std::string& pool = BoardController::PoolName(defaults.bets[i]);
      render::MaterialPtr rimMaterial = render::MakeMaterial(Color::White(), Texture("Textures/Chips/Edge_" + pool));
      render::MaterialPtr faceMaterial = render::MakeMaterial(Color::White(), Texture("Textures/Chips/" + pool));
      // The chip's up is its z axis, as for the colour colliders it is laid on; a larger
      // denomination lies higher in the pile.
      const float height = (static_cast<float>(i) + 0.5f) * kChipThickness;
      library->Register(ChipTemplateName(pool), engine::Prefab(pool, [=](SceneObject& chip) {
        SceneObject* body = chip.GetScene().CreateObject("Chip", &chip);
        body->GetTransform().SetLocalPosition({0, 0, height});
        body->GetTransform().SetLocalEulerAngles({90, 0, 0});
        body->AddComponent<render::MeshRenderer>(rim, rimMaterial);
        body->AddComponent<render::MeshRenderer>(face, faceMaterial);
      }));
    }
  }

  engine::Scene& scene_;
  const BoardLayout& layout_;
  render::TextureCache* textures_;
  SceneObject* root_ = nullptr;
  render::MaterialPtr boardMaterial_;  // the board's look, also worn by the rails and the chute
};

}  // namespace

void BuildBoardScene(engine::Scene& scene, const BoardLayout& layout) {
  scene.Build([&] { TableBuilder(scene, layout).Build(); });
}

void BindPullSlider(engine::Scene& scene, engine::ui::Slider& slider) {
  auto* rig = scene.FindObjectOfType<CameracController>(true);
  auto* board = scene.FindObjectOfType<BoardController>(true);
  if (rig) slider.onValueChanged.AddListener(rig, &CameracController::RotateCubeHolder);
  if (board) board->slider = &slider;
}

std::string ChipTemplateName(const std::string& pool) { return "Chip/" + pool; }
