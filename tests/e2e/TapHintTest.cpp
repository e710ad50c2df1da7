// The hand that shows a new player where to tap points at the colour without hiding any name,
// at every screen shape, all through its rise.
#include <gtest/gtest.h>

#include <algorithm>

#include "TurnSteps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/play/BoardController.h"
#include "game/play/CameracController.h"
#include "game/play/InGameController.h"
#include "game/play/InGameView.h"
#include "game/scenes/BoardTexture.h"

namespace {

// Where the board's art prints a square's name, as a share of the square from its far (top) edge.
constexpr float kNameFrom = BoardTexture::kNameTop / BoardTexture::kCellHeight;
constexpr float kNameTo = BoardTexture::kNameBottom / BoardTexture::kCellHeight;

// The screen rectangle of the name band of the colour's square, seen through the main camera.
engine::Rect NameOnScreen(const engine::SceneObject& square, const engine::render::Camera& camera) {
  const engine::Vec3 size = square.GetComponent<engine::physics::BoxCollider>()->Size();
  // The square's local +y runs down the texture, from its far edge towards its near edge.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (float fx : {-0.5f, 0.5f})
    for (float fy : {kNameFrom - 0.5f, kNameTo - 0.5f}) {
      const engine::Vec3 world = square.GetTransform().TransformPoint({fx * size.x, fy * size.y, 0});
      const engine::Vec3 screen = camera.WorldToScreenPoint(world);
      x0 = std::min(x0, screen.x), x1 = std::max(x1, screen.x);
      y0 = std::min(y0, screen.y), y1 = std::max(y1, screen.y);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(TapHintTest, TheHandNeverCoversANameOnTheBoard) {
  for (auto [width, height] : {std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    HarnessOptions options = TurnOptions();
    options.width = width;
    options.height = height;
    GameHarness game(options);
    EnterBoard(game, 0);
    game.Step(3);  // the camera has settled on the board
    GameManager& gm = *GameManager::instance();
    InGameView& view = *gm.inGameController->inGameView;
    const engine::render::Camera& eye = *gm.cameracController->mainCamera;
    for (int colour = 0; colour < 6; ++colour) {
      SCOPED_TRACE(colour);
      const engine::SceneObject& square = *gm.boardController->colorColliderPosition[std::size_t(colour)];
      const engine::Vec3 point =
          gm.cameracController->uiCamera->WorldToViewportPoint(square.GetTransform().Position());
      view.SetTapIcon(point.x, point.y);
      for (double t = 0; t <= InGameView::kTapSeconds; t += 0.5) {
        game.Ok({{"cmd", "step"}, {"frames", 1}});
        const engine::Rect hand = view.tapIcon->ScreenBounds();
        for (int named = 0; named < 6; ++named) {
          const engine::Rect name = NameOnScreen(*gm.boardController->colorColliderPosition[std::size_t(named)], eye);
          EXPECT_FALSE(Overlap(hand, name)) << "at " << t << " s the hand at (" << hand.x << ", " << hand.y << ") "
                                            << hand.width << " x " << hand.height << " covers the name of colour "
                                            << named << " at (" << name.x << ", " << name.y << ") " << name.width
                                            << " x " << name.height;
        }
        game.Step(0.5);
      }
      // It points at the colour: the fingertip (the pivot) is on the square's centre, give or take
      // the rise.
      const engine::Vec3 centre = eye.WorldToScreenPoint(square.GetTransform().Position());
      EXPECT_LT(glm::length(view.tapIcon->ScreenToLocal({centre.x, centre.y})), InGameView::kTapDrop + 5);
      game.Step(InGameView::kTapSeconds * InGameView::kTapRises);  // its rises end and it hides
    }
  }
}

}  // namespace
