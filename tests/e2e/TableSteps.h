#pragma once
// Steps and measures of a throw seen on the table: stakes on every colour, the dice at rest, and
// where the dice's top faces, the stake labels and the colours' names fall on the screen.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "TurnSteps.h"
#include "engine/automation/ControlLookup.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ColorType.h"
#include "game/play/Cube.h"
#include "game/play/CubeController.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/BoardTexture.h"

inline const std::array<std::string, 6> kColourNames{"RED", "GREEN", "WHITE", "BLUE", "PINK", "YELLOW"};

inline void StakeOnEveryColour(GameHarness& game, const std::string& amount) {
  for (const std::string& colour : kColourNames) Stake(game, colour, amount);
}

inline bool AllAtRest(const GameHarness::Json& state) {
  return std::all_of(state["dice"].begin(), state["dice"].end(),
                     [](const GameHarness::Json& die) { return die["isReady"] == true && die["isInFullStop"] == true; });
}

// The pull bar and the buttons beside it, drawn over the table.
inline constexpr const char* kThrowControls[] = {"pullSlider", "txtPull", "btnShuffle", "btnInstant"};

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The bounding rectangle on the screen (pixels) of world points.
template <std::size_t N>
engine::Rect OnScreen(GameHarness& game, const std::array<engine::Vec3, N>& points) {
  const engine::render::Camera* camera = engine::render::Camera::Main(game.Context());
  engine::Vec2 low(1e9f), high(-1e9f);
  for (const engine::Vec3& p : points) {
    const engine::Vec2 s(camera->WorldToScreenPoint(p));
    low = glm::min(low, s);
    high = glm::max(high, s);
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The die's top face on the screen: the four highest of the box's eight corners.
inline engine::Rect TopFaceOnScreen(GameHarness& game, const Cube& die) {
  const float h = die.GetComponent<engine::physics::BoxCollider>()->Size().x / 2;
  std::vector<engine::Vec3> corners;
  for (float x : {-h, h})
    for (float y : {-h, h})
      for (float z : {-h, h}) corners.push_back(die.GetTransform().TransformPoint({x, y, z}));
  std::sort(corners.begin(), corners.end(), [](engine::Vec3 a, engine::Vec3 b) { return a.y > b.y; });
  return OnScreen(game, std::array<engine::Vec3, 4>{corners[0], corners[1], corners[2], corners[3]});
}

// Where the colour's name printed on the board falls on the screen.
inline engine::Rect NameOnScreen(GameHarness& game, int colour) {
  const BoardLayout layout;
  const BoardTexture::PixelBox band = BoardTexture::NameBand(colour);
  auto world = [&](float px, float py) {
    return engine::Vec3((px / BoardTexture::kWidth - 0.5f) * layout.boardWidth, 0,
                        (0.5f - py / BoardTexture::kHeight) * layout.boardDepth);
  };
  return OnScreen(game, std::array<engine::Vec3, 4>{world(band.x0, band.y0), world(band.x1, band.y0),
                                                    world(band.x0, band.y1), world(band.x1, band.y1)});
}

// The screen rectangle of the one object named `name`, laid out for this frame.
inline engine::Rect BoundsOf(GameHarness& game, const std::string& name) {
  for (engine::ui::Canvas* canvas : engine::ui::Canvas::RootCanvases(game.Context()))
    canvas->UpdateLayout(game.Context().GetScreen());
  auto found = engine::automation::FindByName(game.Context(), name);
  EXPECT_EQ(found.size(), 1u) << name;
  return found.size() == 1 ? found.front()->GetComponent<engine::ui::RectTransform>()->ScreenBounds() : engine::Rect{};
}

// The opacity of coin label `index` and its plate (0 when it is not shown at all).
inline float LabelOpacity(GameHarness& game, int index) {
  auto found = engine::automation::FindByName(game.Context(), "imgBoardCoinPlates" + std::to_string(index));
  if (found.size() != 1 || !found.front()->ActiveInHierarchy()) return 0;
  const auto* group = found.front()->GetComponent<engine::ui::CanvasGroup>();
  return group ? group->alpha : 1;
}

inline std::vector<Cube*>& Dice() { return GameManager::instance()->cubeController->cubes; }
