#pragma once
// One die: put back into the holder with a random orientation and damping, it reads the colour of
// its top face with six short rays while a throw is read, and tells whether it has touched the
// board and whether it has come to rest.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/ColorType.h"

namespace engine {
class SceneObject;
namespace physics {
class Rigidbody;
}
}  // namespace engine

class InputController;

class Cube : public engine::Component {
 public:
  static constexpr float kRayLength = 0.3f;          // metres from the die's centre
  static constexpr std::uint32_t kBoardMask = 2048;  // layer 11, the floor the dice rest on
  static constexpr float kMinDrag = 0.2f, kMaxDrag = 0.32f;

  engine::Vec3 initialPosition{0, 0, 0};  // local, in the die's parent
  std::array<std::int32_t, 4> axis{90, 180, 270, 360};  // degrees a reset draws from
  engine::physics::Rigidbody* rigidBody = nullptr;
  engine::SceneObject* cube = nullptr;
  InputController* inputController = nullptr;
  ColorType selectedType = ColorType::NONE;
  bool isInFullStop = false;  // the body was asleep when last sampled
  bool isReady = false;       // touched the board since the last reset
  bool isValid = false;       // readable at the last result check; resets leave it lying

  // Back to the holder for a new throw, unless the die is valid.
  void Reset();

 protected:
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::physics::Collision& collision) override;

 private:
  // The colour on top when one of the six rays reaches the board.
  bool ReadTopColor();
  bool LiesOnReadyDie();
};
