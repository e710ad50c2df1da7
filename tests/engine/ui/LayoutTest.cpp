/*
 * Checks where UI rectangles land on screen: anchors and pivots, canvas scaling, stacking in a
 * column, scrolling, and the moments at which the layout takes in a change. The tests build a
 * UiScene, set fields on its controls, run a frame so that the layout picks them up, and compare
 * the resulting bounds with pixel values worked out by hand. Screen y grows upwards, so a Rect's x
 * and y give its lower left corner.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

TEST(RectTransformTest, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
  testing::UiScene ui;
  // In the second case the anchor is the top left corner (0, 600), so the pivot goes to (10, 580);
  // with the pivot at the rectangle's own top left, a height of 50 puts the bottom at 530. Where
  // the anchors lie apart, sizeDelta is added to the span between them: 800 - 20 = 780 and 600 -
  // 40 = 560 in the fourth case.
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect screen;
  } cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
      {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 530, 100, 50}},
      {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 40}, {755, 5, 40, 40}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 100}, {0, 10, 800, 100}},
  };
  for (const Case& c : cases) {
    auto* rect = CreateUIObject(ui.scene, "R", ui.root)->GetComponent<RectTransform>();
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->sizeDelta = c.sizeDelta;
    rect->SetAnchoredPosition(c.anchored);
    ui.Frame();
    ExpectRect(rect->ScreenBounds(), c.screen);
  }
}

TEST(RectTransformTest, TurnedAndScaledRectanglesTurnAboutThePivot) {
  testing::UiScene ui;
  auto* rect = ui.Place("Flower", {100, 100, 100, 100})->GetComponent<RectTransform>();
  // Place puts the pivot in the lower left corner. With the pivot in the middle, the anchored
  // position must become (150, 150) to keep the rectangle over 100..200 on both axes.
  rect->pivot = {0.5f, 0.5f};
  rect->SetAnchoredPosition({150, 150});
  rect->GetTransform().SetLocalEulerAngles({0, 0, 90});
  rect->GetTransform().SetLocalScale({2, 1, 1});
  ui.Frame();
  Vec2 c[4];
  // Corner 0 is the lower left one before turning: (-100, -50) from the pivot turns into (50,
  // -100), which is (200, 50) on screen.
  rect->GetWorldCorners(c);
  // A 200 x 100 rectangle about (150, 150), turned a quarter to the left: 100 wide, 200 high.
  EXPECT_NEAR(c[0].x, 200, 1e-3);
  EXPECT_NEAR(c[0].y, 50, 1e-3);
  ExpectRect(rect->ScreenBounds(), {100, 50, 100, 200});
  // The two points tell the turned shape from the unturned one, which would reach from 50 to 250
  // in x and contain (240, 150) instead.
  EXPECT_TRUE(rect->ContainsScreenPoint({150, 240}));
  EXPECT_FALSE(rect->ContainsScreenPoint({240, 150}));
  // Squashed flat it covers nothing, not even its pivot.
  rect->GetTransform().SetLocalScale({2, 0, 1});
  ui.Frame();
  EXPECT_FALSE(rect->ContainsScreenPoint({150, 150}));
}

TEST(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  testing::UiScene ui;
  auto* rect = ui.Place("Badge", {100, 100, 10, 10})->GetComponent<RectTransform>();
  ui.Frame();
  Vec3 p = rect->GetTransform().LocalPosition();
  rect->GetTransform().SetLocalPosition(p + Vec3(5, -3, 0));
  // No frame has run since the move, so the anchored position has to follow the transform at once.
  EXPECT_EQ(rect->AnchoredPosition(), Vec2(105, 97));
  ui.Frame();
  ExpectRect(rect->ScreenBounds(), {105, 97, 10, 10});
  // The parent growing keeps the anchored position relative to the anchors.
  rect->anchorMin = rect->anchorMax = {1, 1};
  rect->SetAnchoredPosition({-10, -10});
  ui.ctx.GetScreen().width = 1000;
  ui.Frame();
  ExpectRect(rect->ScreenBounds(), {990, 590, 10, 10});
}

TEST(CanvasScalerTest, ScaleInBothModes) {
  // With match 0 the width alone decides, 960 / 1920 = 0.5, and with match 1 the height alone,
  // 1080 / 1080 = 1. The fourth case shows that the blend is a geometric one: ratios of 0.5 and 2
  // give 1.0, where a plain average would give 1.25.
  struct Case {
    CanvasScaler::ScaleMode mode;
    float factor;
    float match;
    int width, height;
    float expected;
  } cases[] = {
      {CanvasScaler::ScaleMode::ConstantPixelSize, 1.5f, 0, 1920, 1080, 1.5f},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, 0, 960, 1080, 0.5f},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, 1, 960, 1080, 1.0f},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, 0.5f, 960, 2160, 1.0f},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, 0.5f, 3840, 2160, 2.0f},
  };
  for (const Case& c : cases) {
    testing::UiScene ui;
    auto* scaler = ui.root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = c.mode;
    scaler->scaleFactor = c.factor;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = c.match;
    ui.ctx.GetScreen().width = c.width;
    ui.ctx.GetScreen().height = c.height;
    auto* rect = CreateUIObject(ui.scene, "Box", ui.root)->GetComponent<RectTransform>();
    rect->sizeDelta = {100, 100};
    ui.Frame();
    EXPECT_NEAR(ui.canvas->ScaleFactor(), c.expected, 1e-5);
    Rect b = rect->ScreenBounds();
    EXPECT_NEAR(b.width, 100 * c.expected, 1e-3);
    EXPECT_NEAR(b.x + b.width / 2, c.width / 2.0f, 1e-3) << "centred on the screen";
  }
}

TEST(VerticalLayoutGroupTest, StacksActiveChildrenFromTheTop) {
  testing::UiScene ui;
  SceneObject* list = ui.Place("content", {100, 100, 300, 400});
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  // The numbers are left, right, top and bottom: rows start at x 100 + 10 and are 300 - 10 - 10 =
  // 280 wide, and the first one's top is at 500 - 20 = 480.
  group->padding = {10, 10, 20, 0};
  group->spacing = 5;
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) {
    auto* row = CreateUIObject(ui.scene, "row" + std::to_string(i), list)->GetComponent<RectTransform>();
    row->sizeDelta = {50, 100};
    rows.push_back(row);
  }
  // The inactive row takes neither height nor spacing, so the third row follows the first
  // directly: 380 - 5 - 100 = 275.
  rows[1]->GetObject().SetActive(false);
  ui.Frame();
  ExpectRect(rows[0]->ScreenBounds(), {110, 380, 280, 100});
  ExpectRect(rows[2]->ScreenBounds(), {110, 275, 280, 100});
  EXPECT_FLOAT_EQ(group->PreferredHeight(), 20 + 100 + 5 + 100);
  group->childControlWidth = false;  // the rows keep the width they are given from now on
  group->childAlignment = render::TextAnchor::MiddleCenter;
  for (RectTransform* row : rows) row->sizeDelta.x = 50;
  ui.Frame();
  // The free height is 400 - 20 - 205 = 175, and half of it moves the rows down by 87.5. Across,
  // 110 + (280 - 50) / 2 = 225.
  ExpectRect(rows[0]->ScreenBounds(), {225, 380 - (400 - 20 - 205) / 2.0f, 50, 100});
}

TEST(ScrollViewTest, ContentStaysOverTheViewportAndScrollsByPosition) {
  testing::UiScene ui;
  SceneObject* view = ui.Place("View", {100, 100, 200, 200});
  auto* scroll = view->AddComponent<ScrollView>();
  // The content spans y -300 to 300 and the view 100 to 300, so their tops meet, which is position
  // 1. At position 0 the bottoms meet at y 100.
  auto* content = ui.Place("Content", {100, -300, 200, 600}, view)->GetComponent<RectTransform>();
  scroll->content = content;
  ui.Frame();
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  scroll->SetVerticalNormalizedPosition(0);
  ui.Frame();
  ExpectRect(content->ScreenBounds(), {100, 100, 200, 600});
  content->SetAnchoredPosition(content->AnchoredPosition() + Vec2(0, 1000));
  ui.Frame();
  ExpectRect(content->ScreenBounds(), {100, 100, 200, 600});  // pulled back into range
  content->sizeDelta.y = 50;  // smaller than the view: sticks to the top
  ui.Frame();
  ExpectRect(content->ScreenBounds(), {100, 250, 200, 50});
}

TEST(LayoutTest, AHiddenObjectIsLaidOutWhenItIsShownAgain) {
  testing::UiScene ui;
  SceneObject* panel = ui.Place("Panel", {100, 100, 400, 400});
  SceneObject* row = ui.Place("Row", {100, 100, 100, 100}, panel);
  auto* rect = row->GetComponent<RectTransform>();
  ui.Frame();
  const Rect before = rect->ScreenBounds();
  row->SetActive(false);
  // Moved while inactive, with a frame passing before it is shown, so the change must not be lost
  // in between.
  rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2(50, 0));
  ui.Frame();
  row->SetActive(true);
  ui.Frame();
  ExpectRect(rect->ScreenBounds(), {before.x + 50, before.y, before.width, before.height});
}

// Widens its object once, late in a frame: after the frame's own layout.
class LateWidener : public Component {
 public:
  float width = 0;
  void LateUpdate() override {
    if (width > 0) GetComponent<RectTransform>()->sizeDelta.x = width;
    // Cleared so that later frames leave the size alone.
    width = 0;
  }
};

TEST(LayoutTest, AChangeMadeLateInAFrameIsLaidOutForWhatIsAskedAfterIt) {
  testing::UiScene ui;
  SceneObject* panel = ui.Place("Panel", {100, 100, 200, 100});
  SceneObject* fill = CreateUIObject(ui.scene, "Fill", panel);
  auto* rect = fill->GetComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  fill->AddComponent<Image>();
  ui.Frame();
  // The panel ends at x 300, so this point is outside until the panel is 400 wide and reaches 500.
  // The panel has no image of its own, which leaves the stretched fill as the object to hit.
  EXPECT_TRUE(ui.events->RaycastAll({450, 150}).empty());
  panel->AddComponent<LateWidener>()->width = 400;
  ui.Frame();
  // The widening came after that frame's layout and no further frame runs, so the raycast itself
  // has to work from the new size.
  ASSERT_EQ(ui.events->RaycastAll({450, 150}), (std::vector<SceneObject*>{fill}));
  ExpectRect(rect->ScreenBounds(), {100, 100, 400, 100});
}

}  // namespace
}  // namespace engine::ui
