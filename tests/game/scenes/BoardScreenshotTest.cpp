// The table drawn in a real window from the camera's pose, with chips on two colours and the
// three dice at rest: the picture is written for a person to look at, and checked for what must
// be in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/app/WindowRunner.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/play/BetController.h"
#include "tests/game/play/TableFixture.h"

namespace {

using table_test::Table;

// One captured frame and the measurements taken on it. Points are in screen coordinates with the
// origin at the bottom left, while the pixel rows are stored from the top.
struct Picture {
  engine::render::TexturePtr image;
  // Mean of |a − b| over the channels of the pixels within `radius` of `at` (origin bottom left).
  double Difference(const Picture& other, engine::Vec2 at, int radius) const {
    const int w = image->Width(), h = image->Height();
    double sum = 0;
    int n = 0;
    for (int y = int(at.y) - radius; y <= int(at.y) + radius; ++y)
      for (int x = int(at.x) - radius; x <= int(at.x) + radius; ++x) {
        // Pixels beyond the edge are skipped and not counted, so the mean near a border covers
        // just the part inside the picture.
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        // Flips the row and counts four bytes a pixel: in a picture 720 high, y = 0 reads row 719.
        const std::size_t i = (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
        for (int c = 0; c < 3; ++c) sum += std::abs(int(image->Pixels()[i + c]) - int(other.image->Pixels()[i + c]));
        // Red, green and blue count; alpha is left out.
        n += 3;
      }
    // A point wholly outside the picture gives 0, which fails the "is seen" checks instead of
    // dividing by zero.
    return n ? sum / n : 0;
  }
  // The point has to lie inside the picture, because the index is used as it comes.
  engine::Color At(engine::Vec2 p) const {
    const std::size_t i = (static_cast<std::size_t>(image->Height() - 1 - int(p.y)) * image->Width() + int(p.x)) * 4;
    const auto& px = image->Pixels();
    return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, 1};
  }
};

class BoardScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the window opens, so SDL needs no sound device on the machine.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    table = std::make_unique<Table>([this](engine::Context& ctx) {
      engine::app::WindowOptions options;
      options.size = {1280, 720};
      options.resourcesRoot = std::string(QUORVELLA_ASSETS_DIR) + "/Resources";
      std::string error;
      runner = engine::app::WindowRunner::Open(ctx, options, error);
      // This leaves the lambda and not the test, which is why the test asks for the runner again
      // before it uses it.
      ASSERT_NE(runner, nullptr) << error << " (run the gl tests under xvfb-run)";
    });
  }
  Picture Capture() { return {table->ctx.Find<engine::render::Renderer>()->Capture()}; }
  void Show(const std::vector<engine::SceneObject*>& objects, bool shown) {
    // Only the drawing is switched, so hidden objects keep their place and their physics.
    for (engine::SceneObject* o : objects)
      for (auto* r : o->GetComponentsInChildren<engine::render::MeshRenderer>(true)) r->SetEnabled(shown);
  }

  // The window goes before the context it draws for.
  std::unique_ptr<Table> table;
  // Members are destroyed in reverse order, so this has to stay declared after the table.
  std::unique_ptr<engine::app::WindowRunner> runner;
};

TEST_F(BoardScreenshot, ChipsOnTwoColoursAndThreeDiceAtRestLookLikeATable) {
  ASSERT_NE(runner, nullptr);
  Table& t = *table;
  BoardController& board = *t.board;
  // The board must be listening before the taps below, or no colour gets selected.
  board.AddClickBoardLitener();
  struct Stake {
    ColorType color;
    int amount;
  };
  for (Stake s : {Stake{ColorType::RED, 1000}, Stake{ColorType::BLUE, 75}}) {
    // The colour's value is the index of its square, and the tap goes to where the camera shows
    // that square's centre.
    t.Tap(t.ScreenPoint(board.colorColliderPosition[static_cast<std::size_t>(s.color)]->GetTransform().Position()));
    ASSERT_EQ(board.selectedType, s.color);
    // Places the amount on the colour the tap has just selected, so the tap has to come first.
    board.OnFinishedBet(s.amount);
  }
  t.dice->Reset();
  t.input->OnReset.Invoke();
  // Half a second lets the dice come to rest in the holder before it turns.
  t.Seconds(0.5f);
  t.turn->SetStartGame(true);
  // Turning the holder throws the dice out. The wait below allows up to 15 simulated seconds for
  // them to give a result.
  t.slider->SetValue(1);
  ASSERT_TRUE(t.Until([&] { return t.dice->IsCubeResultDone(); }, 15));
  t.turn->SetStartGame(false);
  t.Frame();

  const std::string path = std::string(QUORVELLA_BINARY_DIR) + "/board_screenshot.png";
  // An empty string means the picture was written; otherwise the text tells what went wrong.
  ASSERT_EQ(t.ctx.Find<engine::render::Renderer>()->SaveScreenshot(path), "");
  const Picture full = Capture();
  ASSERT_NE(full.image, nullptr);

  std::vector<engine::SceneObject*> dice, chips;
  for (Cube* die : t.dice->cubes) dice.push_back(&die->GetObject());
  for (ColorType c : {ColorType::RED, ColorType::BLUE})
    for (engine::SceneObject* chip : t.game->betController->GetBetData(c).moneyBet) chips.push_back(chip);
  ASSERT_EQ(chips.size(), 11u);

  // The three pictures differ in nothing but what is hidden: no frame is run between them, so
  // whatever changes at a point was drawn by the hidden group.
  Show(dice, false);
  const Picture noDice = Capture();
  Show(dice, true);
  Show(chips, false);
  const Picture noChips = Capture();
  Show(chips, true);

  for (Cube* die : t.dice->cubes)
    EXPECT_GT(full.Difference(noDice, t.ScreenPoint(die->GetTransform().Position()), 4), 20)
        << die->GetObject().Name() << " is seen where it lies";
  // Each stack of chips is seen, unless a die lies in front of it.
  int stacksSeen = 0;
  for (ColorType c : {ColorType::RED, ColorType::BLUE}) {
    // The last chip added is taken as the top of its stack, and the point looked at lies just
    // above its centre.
    const engine::SceneObject* chip = t.game->betController->GetBetData(c).moneyBet.back();
    const engine::Vec3 top = chip->GetTransform().Position() + engine::Vec3(0, 0.1f, 0);
    bool covered = false;
    // A die nearer than 0.6 may hide the chips from the camera, so that stack is not judged.
    for (Cube* die : t.dice->cubes) covered = covered || glm::distance(die->GetTransform().Position(), top) < 0.6f;
    if (covered) continue;
    ++stacksSeen;
    EXPECT_GT(full.Difference(noChips, t.ScreenPoint(top), 4), 20) << "the chips on " << ColorTypeName(c) << " are seen";
  }
  // Without this the test could pass with both stacks skipped.
  EXPECT_GT(stacksSeen, 0) << "a die lies in front of every stack";
  // Each colour shows in its square, on the side away from the chips, unless a die lies there.
  for (ColorType c : kAllColors) {
    // The offset stays within the square, whose half size is 0.8125 by 0.75.
    const engine::Vec3 spot = board.colorColliderPosition[static_cast<std::size_t>(c)]->GetTransform().Position() +
                              engine::Vec3(0.55f, 0, 0.45f);
    bool covered = false;
    for (Cube* die : t.dice->cubes) covered = covered || glm::distance(die->GetTransform().Position(), spot) < 0.6f;
    if (covered) continue;
    // Read from the picture without dice, in which the chips are still drawn.
    const engine::Color seen = noDice.At(t.ScreenPoint(spot));
    const engine::Color painted = GameManager::GetColor(c);
    // The three channel differences are added, so the sum can reach 3. The wide limit leaves room
    // for lighting and texture: a colour about 0.2 off in each channel gives 0.6 and passes.
    EXPECT_LT(std::abs(seen.r - painted.r) + std::abs(seen.g - painted.g) + std::abs(seen.b - painted.b), 0.9f)
        << ColorTypeName(c) << " seen as " << seen.r << "," << seen.g << "," << seen.b;
  }
}

}  // namespace
