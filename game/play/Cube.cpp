#include "game/play/Cube.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/play/CubeController.h"
#include "game/play/ImpactSound.h"
#include "game/play/InGameController.h"
#include "game/play/InputController.h"

namespace {

// Whether the turn screen is reading a throw.
bool ThrowBeingRead() {
  GameManager* manager = GameManager::instance();
  return manager && manager->inGameController && manager->inGameController->startGame();
}

struct Ray {
  engine::Vec3 localDirection;
  ColorType colorOnTop;  // when this ray meets the board
};

// The ray that meets the board points at the face the die lies on; the opposite face is on top.
constexpr std::array<Ray, 6> kRays = {{{{0, -1, 0}, ColorType::RED},
                                       {{0, 1, 0}, ColorType::GREEN},
                                       {{1, 0, 0}, ColorType::WHITE},
                                       {{-1, 0, 0}, ColorType::BLUE},
                                       {{0, 0, 1}, ColorType::PINK},
                                       {{0, 0, -1}, ColorType::YELLOW}}};

bool IsBoardLayer(const engine::SceneObject& object) {
  const std::string& name = engine::physics::LayerTable::Of(object.GetScene().GetContext()).LayerToName(object.Layer());
  return name == "CubeBoard" || name == "CubeBoardSide";
}

}  // namespace

void Cube::Start() {
  cube = &GetObject();
  initialPosition = GetTransform().LocalPosition();
  rigidBody = GetComponent<engine::physics::Rigidbody>();
  for (engine::physics::Collider* collider : GetObject().GetComponents<engine::physics::Collider>())
    collider->SetEnabled(true);
  selectedType = ColorType::NONE;
  isValid = false;
  if (inputController) inputController->OnReset.AddListener(this, &Cube::Reset);
}

void Cube::Reset() {
  if (isValid) return;
  isReady = false;
  selectedType = ColorType::NONE;
  engine::Transform& transform = cube->GetTransform();
  transform.SetLocalPosition(initialPosition);
  engine::Random& random = GetContext().GetRandom();
  const int a = axis[random.Range(0, 4)];
  const int b = axis[random.Range(0, 4)];
  transform.SetLocalEulerAngles({0, static_cast<float>(a), static_cast<float>(b)});
  rigidBody->SetDrag(random.Range(kMinDrag, kMaxDrag));
  rigidBody->SetAngularDrag(random.Range(kMinDrag, kMaxDrag));
}

void Cube::Update() {
  if (!ThrowBeingRead()) return;
  const bool read = ReadTopColor();
  isInFullStop = rigidBody->IsSleeping();
  if (!isInFullStop) return;
  // A die at rest that no ray connects to the board lies tilted or on another die: what it read
  // on the way is not what is on top now.
  if (!read) selectedType = ColorType::NONE;
  // Resting on a die that has reached the board, it has left the holder too: without this a die
  // that rode another one down would keep the throw from ever ending.
  if (!isReady && LiesOnReadyDie()) isReady = true;
}

bool Cube::LiesOnReadyDie() {
  auto& world = GetScene().System<engine::physics::PhysicsWorld>();
  const auto below = world.Raycast(cube->GetTransform().Position(), {0, -1, 0}, kRayLength,
                                   engine::physics::LayerBit(GetObject().Layer()));
  const Cube* other = below && below->object ? below->object->GetComponent<Cube>() : nullptr;
  return other && other->isReady;
}

bool Cube::ReadTopColor() {
  auto& world = GetScene().System<engine::physics::PhysicsWorld>();
  const engine::Transform& transform = cube->GetTransform();
  const engine::Vec3 origin = transform.Position();
  for (const Ray& ray : kRays) {
    if (world.Raycast(origin, transform.TransformDirection(ray.localDirection), kRayLength, kBoardMask)) {
      selectedType = ray.colorOnTop;
      return true;
    }
  }
  return false;
}

void Cube::OnCollisionEnter(const engine::physics::Collision& collision) {
  if (collision.object && IsBoardLayer(*collision.object)) isReady = true;
  GameManager* manager = GameManager::instance();
  if (manager && manager->currentState() == GameState::InGame)
    ImpactSound::Play(GetContext(), glm::length(collision.relativeVelocity));
}
