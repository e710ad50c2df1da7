/*
 * Builds the 2D draw list from small canvases and checks the items it holds: their order, colours,
 * corners, texture coordinates, text sizes and clipping. Each test arranges components in a scene,
 * calls Build, and reads the items by index, so their back to front order is part of what is
 * checked. Expected positions are in screen pixels, with y growing upwards, while texture
 * coordinates count rows from the top. Changing a component and building again shows the new
 * state, as each call starts from an empty list.
 */
#include "engine/ui/DrawListBuilder.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "UiScene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

class DrawListTest : public ::testing::Test {
 protected:
  // Returns a fresh list by value, so a list kept from an earlier call is unaffected by later
  // builds. Tests may call it straight after changing components, without running a frame first.
  render::DrawList2D Build() {
    render::DrawList2D list;
    BuildDrawList(ui.ctx, list);
    return list;
  }
  testing::UiScene ui;
};

TEST_F(DrawListTest, GroupOpacityMultipliesDownTheTree) {
  CanvasGroup* outer = ui.Panel("Outer", {0, 0, 400, 400});
  CanvasGroup* inner = ui.Panel("Inner", {10, 10, 100, 100}, &outer->GetObject());
  outer->alpha = 0.5f;
  inner->alpha = 0.5f;
  // The image's own opacity joins the product: 0.8 * 0.5 * 0.5 = 0.2. The groups scale opacity
  // alone, so red stays at 1.
  inner->GetComponent<Image>()->color = {1, 0, 0, 0.8f};
  auto list = Build();
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_FLOAT_EQ(list.items[0].quad.color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.items[1].quad.color.a, 0.2f);
  EXPECT_FLOAT_EQ(list.items[1].quad.color.r, 1);
  // A zero in the outer group makes the product zero for the inner panel too, so both items are
  // left out of the list.
  outer->alpha = 0;
  EXPECT_TRUE(Build().items.empty()) << "nothing transparent is drawn";
}

TEST_F(DrawListTest, CanvasesAndSiblingsAreDrawnBackToFront) {
  SceneObject* overlay = CreateUIObject(ui.scene, "Overlay");
  // This canvas is created before the red and green images but has the higher sorting order, so
  // its blue image has to come last.
  overlay->AddComponent<Canvas>()->sortingOrder = 1;
  ui.Place("OnTop", {0, 0, 10, 10}, nullptr)->GetTransform().SetParent(&overlay->GetTransform(), false);
  overlay->GetTransform().GetChild(0)->GetObject().AddComponent<Image>()->color = {0, 0, 1, 1};
  // Within one canvas the earlier sibling is drawn first, so red comes before green although both
  // cover the same rectangle.
  ui.Place("First", {0, 0, 10, 10})->AddComponent<Image>()->color = {1, 0, 0, 1};
  ui.Place("Second", {0, 0, 10, 10})->AddComponent<Image>()->color = {0, 1, 0, 1};
  auto list = Build();
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].quad.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(list.items[1].quad.color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(list.items[2].quad.color, (Color{0, 0, 1, 1}));
}

TEST_F(DrawListTest, TurnedImageGivesTurnedCorners) {
  SceneObject* flower = ui.Place("Flower", {100, 100, 100, 50});
  flower->AddComponent<Image>();
  auto* rect = flower->GetComponent<RectTransform>();
  rect->GetTransform().SetLocalEulerAngles({0, 0, 90});
  auto list = Build();
  ASSERT_EQ(list.items.size(), 1u);
  const auto& q = list.items[0].quad;
  // Turned a quarter about its pivot (its bottom-left corner at (100, 100)).
  EXPECT_NEAR(q.corners[0].x, 100, 1e-3);
  EXPECT_NEAR(q.corners[0].y, 100, 1e-3);
  // Corners run bottom-left, top-left, top-right, bottom-right. The quarter turn swings the bottom
  // edge, 100 long, from pointing right to pointing up, so corner 3 goes from (200, 100) to (100,
  // 200). The left edge, 50 high, swings to the left and takes corner 1 to (50, 100).
  EXPECT_NEAR(q.corners[3].x, 100, 1e-3);
  EXPECT_NEAR(q.corners[3].y, 200, 1e-3);
  EXPECT_NEAR(q.corners[1].x, 50, 1e-3);
  EXPECT_NEAR(q.corners[1].y, 100, 1e-3);
}

TEST_F(DrawListTest, SpriteWithBordersIsNineSliced) {
  auto texture = std::make_shared<render::Texture>(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255));
  auto sprite = std::make_shared<render::Sprite>();
  sprite->texture = texture;
  sprite->pixelRect = {0, 32, 32, 32};  // the lower-left quarter of the image
  // Borders cut the sprite into three columns by three rows, giving nine quads. Item 0 is the
  // bottom-left one and item 4 the centre.
  sprite->border = {8, 8, 8, 8};
  auto* image = ui.Place("Frame", {100, 100, 200, 100})->AddComponent<Image>();
  image->sprite = sprite;
  auto list = Build();
  ASSERT_EQ(list.items.size(), 9u);
  const auto& bottomLeft = list.items[0].quad;
  EXPECT_EQ(bottomLeft.texture, texture);
  EXPECT_NEAR(bottomLeft.corners[2].x, 108, 1e-3);  // the corner keeps its 8 pixels
  EXPECT_NEAR(bottomLeft.corners[2].y, 108, 1e-3);
  EXPECT_NEAR(bottomLeft.uv.x, 0, 1e-6);
  EXPECT_NEAR(bottomLeft.uv.y, (64 - 8) / 64.0f, 1e-6);  // rows counted from the image's top
  EXPECT_NEAR(bottomLeft.uv.width, 8 / 64.0f, 1e-6);
  const auto& centre = list.items[4].quad;
  // Corners keep their pixel size and the middle takes what remains: 200 - 8 - 8 = 184 across.
  EXPECT_NEAR(centre.corners[2].x - centre.corners[0].x, 184, 1e-3);
  // The sprite begins 32 rows down the 64-row image and its upper border takes 8 more, so the
  // centre starts at row 40. Its height is 32 - 8 - 8 = 16 rows.
  EXPECT_NEAR(centre.uv.y, (32 + 8) / 64.0f, 1e-6);
  EXPECT_NEAR(centre.uv.height, 16 / 64.0f, 1e-6);

  // Without borders there is nothing to slice and one quad remains. The native size comes from the
  // sprite's 32 by 32 pixel rectangle, not from the whole 64 by 64 texture.
  sprite->border = {0, 0, 0, 0};
  image->SetNativeSize();
  list = Build();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(image->GetRectTransform()->Size(), Vec2(32, 32));
  EXPECT_NEAR(list.items[0].quad.uv.y, 0.5f, 1e-6);
}

TEST_F(DrawListTest, TextRunsScaleWithTheCanvasAndPressedButtonsAreTinted) {
  auto* scaler = ui.root->AddComponent<CanvasScaler>();
  scaler->scaleFactor = 2;
  Button* button = ui.AddButton("btnOK", {10, 10, 50, 20});
  auto* label = ui.Place("Label", {10, 10, 50, 20}, &button->GetObject())->AddComponent<Text>();
  label->text = "OK";
  label->fontSize = 20;
  label->bold = true;
  label->alignment = render::TextAnchor::MiddleCenter;
  // The press is left without a release, so the button is still held down when the list is built
  // and shows its pressed colour.
  ui.Press({40, 40});
  auto list = Build();
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].quad.color, button->colors.pressedColor);
  const auto& t = list.items[1].text;
  EXPECT_EQ(list.items[1].kind, render::DrawItem2D::Kind::Text);
  EXPECT_EQ(t.text, "OK");
  // Text items are in pixels, so the scale of 2 applies to both the font size, 20 to 40, and the
  // rectangle's width, 50 to 100.
  EXPECT_FLOAT_EQ(t.fontSize, 40);
  EXPECT_TRUE(t.bold);
  EXPECT_EQ(t.alignment, render::TextAnchor::MiddleCenter);
  EXPECT_NEAR(t.rect.width, 100, 1e-3);
  EXPECT_FLOAT_EQ(t.minFontSize, 0) << "no best fit asked";
  // With best fit on, the size range replaces the label's own fontSize of 20: the maximum of 30
  // becomes 60 pixels and the minimum of 8 becomes 16.
  label->resizeTextForBestFit = true;
  label->resizeTextMinSize = 8;
  label->resizeTextMaxSize = 30;
  const auto fitted = Build().items[1].text;
  EXPECT_FLOAT_EQ(fitted.fontSize, 60) << "the largest size, in pixels";
  EXPECT_FLOAT_EQ(fitted.minFontSize, 16);
  // The pointer is still down, so this also shows that the disabled colour wins over the pressed
  // one.
  button->interactable = false;
  EXPECT_EQ(Build().items[0].quad.color, button->colors.disabledColor);
}

TEST_F(DrawListTest, AnOutlinedLabelIsDrawnAroundInItsOutlineColourBeforeItself) {
  auto* scaler = ui.root->AddComponent<CanvasScaler>();
  scaler->scaleFactor = 2;
  auto* group = ui.Place("Group", {0, 0, 400, 400})->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  auto* label = ui.Place("Label", {10, 10, 50, 20}, &group->GetObject())->AddComponent<Text>();
  label->text = "75";
  label->color = {1, 0.8f, 0, 1};
  label->outlineWidth = 3;
  label->outlineColor = {0.1f, 0.05f, 0, 1};
  auto list = Build();
  // Eight shifted copies in the outline colour and then the label itself, which comes last so that
  // it covers them.
  ASSERT_EQ(list.items.size(), 9u);
  const render::DrawText2D& text = list.items.back().text;
  EXPECT_EQ(text.color, (Color{1, 0.8f, 0, 0.5f}));
  // Collecting the shifts in a set leaves the order of the copies free, while a repeated direction
  // would make the set too small and fail the comparison.
  std::set<std::pair<float, float>> shifts;
  for (std::size_t i = 0; i + 1 < list.items.size(); ++i) {
    const render::DrawText2D& edge = list.items[i].text;
    EXPECT_EQ(edge.text, "75");
    EXPECT_EQ(edge.color, (Color{0.1f, 0.05f, 0, 0.5f})) << "the group's opacity applies to the outline too";
    shifts.insert({edge.rect.x - text.rect.x, edge.rect.y - text.rect.y});
  }
  // Three units at a scale of 2: six pixels every way.
  EXPECT_EQ(shifts, (std::set<std::pair<float, float>>{
                        {-6, -6}, {-6, 0}, {-6, 6}, {0, -6}, {0, 6}, {6, -6}, {6, 0}, {6, 6}}));
  label->outlineWidth = 0;
  EXPECT_EQ(Build().items.size(), 1u);
}

TEST_F(DrawListTest, ScrollViewClipsItsContent) {
  SceneObject* view = ui.Place("View", {100, 100, 200, 200});
  view->AddComponent<ScrollView>();
  // The row spans y 250 to 350 and the view ends at 300, so its upper half hangs out of the
  // viewport.
  ui.Place("Row", {100, 250, 200, 100}, view)->AddComponent<Image>();
  auto list = Build();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_TRUE(list.items[0].quad.clipped);
  EXPECT_EQ(list.items[0].quad.clip, (Rect{100, 100, 200, 200}));
  // A frame runs before the raycasts. Both points lie in the row, but y 320 is above the viewport,
  // so hits are clipped in the same way as drawing.
  ui.Frame();
  EXPECT_TRUE(ui.events->RaycastAll({150, 270}).size() == 1);
  EXPECT_TRUE(ui.events->RaycastAll({150, 320}).empty()) << "the part outside the viewport catches nothing";
}

}  // namespace
}  // namespace engine::ui
