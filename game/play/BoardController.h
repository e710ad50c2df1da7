#pragma once
// The board: a tap chooses the colour under it (a camera ray against the colour colliders), a
// confirmed stake shows as chips fanned on its colour with a coin label, chips go back to their
// pools between turns, the board takes the look of the board played, and a dice reset zeroes the
// pull slider.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/core/ColorType.h"

namespace engine {
class SceneObject;
namespace render {
class Camera;
}
namespace ui {
class Slider;
}
}  // namespace engine

class CameracController;
class GameManager;
class InputController;

class BoardController final : public engine::Component {
 public:
  static constexpr std::uint32_t kColorMask = 256;  // layer 8, the six colour colliders
  static constexpr float kChipShift = -0.2f;        // metres along the chip's right axis

  InputController* inputController = nullptr;
  CameracController* cameracController = nullptr;
  engine::ui::Slider* slider = nullptr;  // the pull slider of the turn screen
  engine::render::Camera* mainCamera = nullptr;
  GameManager* gameManger = nullptr;
  engine::Vec3 currentColorPosition{0, 0, 0};
  engine::Quat currentRotation{1, 0, 0, 0};
  std::vector<engine::render::TexturePtr> boardTexture;  // by board index
  engine::render::MaterialPtr boardMaterial;
  std::array<engine::SceneObject*, 6> colorColliderPosition{};  // by ColorType
  ColorType selectedType = ColorType::NONE;
  std::array<std::int32_t, 7> bets{1, 5, 20, 50, 100, 500, 1000};

  // Adds one registration of the tap handler, whether or not there is one already.
  void AddClickBoardLitener();
  // Removes the last registration, if any.
  void RemoveClickBoardListener();
  // Every registration: a turn that chose a colour again without staking registered more than
  // its pull took away.
  void RemoveEveryClickBoardListener();
  void OnClickBoard();
  void ShowEnterAmount();
  void ResetSlider();
  // Lays out one chip of every denomination not above `amount` (the colour's whole stake).
  void OnFinishedBet(int amount);
  // Every chip back into its pool.
  void Reset();
  void SetBoardTexture(int index);

  // The pool of chips of the denomination, "" for none.
  static const std::string& PoolName(std::int32_t denomination);

 protected:
  void Start() override;
};
