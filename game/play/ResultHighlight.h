#pragma once
// Shows the result on the table the moment the dice rest: a glow on the top face of every die
// that reads a colour, a glow around each colour's square that came up, and a shade over the
// squares that did not. Everything goes out again whenever the dice are put back.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "game/core/ColorType.h"

namespace engine {
class SceneObject;
}

class Cube;
class InputController;

class ResultHighlight : public engine::Component {
 public:
  static constexpr float kPulseSeconds = 1.2f;  // one swell of the glows
  static constexpr float kFaceLift = 0.004f;    // metres above the face, so it never flickers

  std::array<engine::SceneObject*, 6> tileGlows{};   // by ColorType, over the squares
  std::array<engine::SceneObject*, 6> tileShades{};  // by ColorType, over the squares
  std::vector<engine::SceneObject*> topGlows;        // by die, each a child of its die
  std::vector<engine::render::MaterialPtr> pulsing;  // their alpha swells and falls
  float dieSize = 0.4f;                              // metres
  InputController* inputController = nullptr;

  // Marks the colours the dice read (a die that reads NONE gets no glow).
  void Show(const std::vector<Cube*>& dice);
  void Hide();
  // The square of `colour` is marked as having come up.
  bool Marks(ColorType colour) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool shown_ = false;
  float shownFor_ = 0;  // seconds of game time
};
