// The layout runs only after a change: each thing a rectangle's place depends on, changed after
// a steady frame, must show in the next frame exactly as a full layout from scratch places it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/ui/CanvasFrame.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {

// A panel with a stretched child and a centred grandchild, a second panel, a list of two rows and
// a scroll view, on a canvas with a scaler.
struct Board {
  // Owns the scene and the objects in it; the other members are plain pointers into that scene and
  // are valid as long as this board lives.
  testing::UiScene ui;
  CanvasScaler* scaler;
  SceneObject* panel;
  RectTransform* fill;
  RectTransform* dot;
  SceneObject* other;
  SceneObject* list;
  VerticalLayoutGroup* group;
  RectTransform* rows[2];
  ScrollView* scroll;
  RectTransform* content;
  RectTransform* corner;

  Board() {
    scaler = ui.root->AddComponent<CanvasScaler>();
    panel = ui.Place("Panel", {100, 100, 400, 300});
    fill = CreateUIObject(ui.scene, "Fill", panel)->GetComponent<RectTransform>();
    // Anchored to all four sides of the panel, so its size follows the parent: 400 - 20 by 300 -
    // 20 gives 380 by 280.
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    fill->sizeDelta = {-20, -20};
    dot = CreateUIObject(ui.scene, "Dot", &fill->GetObject())->GetComponent<RectTransform>();
    dot->sizeDelta = {10, 10};
    // Tied to the centre of the fill, so a change to the panel has to travel down two levels to
    // reach it.
    dot->anchorMin = dot->anchorMax = {0.5f, 0.5f};
    other = ui.Place("Other", {500, 300, 200, 200});
    list = ui.Place("List", {0, 0, 100, 300});
    group = list->AddComponent<VerticalLayoutGroup>();
    for (int i = 0; i < 2; ++i) {
      rows[i] = CreateUIObject(ui.scene, "Row" + std::to_string(i), list)->GetComponent<RectTransform>();
      // The rows get a size but no position, since the vertical group places them.
      rows[i]->sizeDelta = {50, 40};
    }
    SceneObject* view = ui.Place("View", {600, 0, 100, 100});
    scroll = view->AddComponent<ScrollView>();
    // Twice as high as the view and level with it at the top (-100 + 200 = 100), which leaves 100
    // units to scroll.
    content = ui.Place("Content", {600, -100, 100, 200}, view)->GetComponent<RectTransform>();
    scroll->content = content;
    corner = CreateUIObject(ui.scene, "Corner", ui.root)->GetComponent<RectTransform>();
    // Pinned to the canvas's upper right corner, so it moves when the size of the canvas does, as
    // with a wider screen.
    corner->anchorMin = corner->anchorMax = {1, 1};
    corner->pivot = {1, 1};
    corner->sizeDelta = {30, 30};
  }

  // The rectangles whose places depend on something above or beside them. A new case has to move
  // at least one of these, or the test reports that it shows nothing.
  std::vector<RectTransform*> Watched() const { return {fill, dot, rows[0], rows[1], content, corner}; }
};

// Copies the bounds out by value, so a snapshot stays as it was when a later layout moves the
// rectangles.
std::vector<Rect> Bounds(const std::vector<RectTransform*>& rects) {
  std::vector<Rect> out;
  for (const RectTransform* r : rects) out.push_back(r->ScreenBounds());
  return out;
}

bool Same(const Rect& a, const Rect& b) {
  // The two layouts may reach a place by different arithmetic, so differences below a thousandth
  // of a pixel count as equal.
  auto near = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
  return near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) && near(a.height, b.height);
}

TEST(LayoutChangesTest, EachChangeAfterASteadyFrameIsLaidOutAsAFullLayoutWould) {
  struct Case {
    const char* name;
    // Runs on a settled board. Cases that run frames of their own make their last edit after the
    // last of them, so that edit alone has to trigger the layout being tested.
    std::function<void(Board&)> change;
  };
  const Case cases[] = {
      {"anchor min", [](Board& b) { b.fill->anchorMin = {0.25f, 0}; }},
      {"anchor max", [](Board& b) { b.fill->anchorMax = {1, 0.5f}; }},
      {"pivot", [](Board& b) { b.dot->pivot = {0, 1}; }},
      {"size delta", [](Board& b) { b.fill->sizeDelta.x = -100; }},
      {"size delta grown in place", [](Board& b) { b.fill->sizeDelta.y += 30; }},
      {"one anchor by index", [](Board& b) { b.dot->anchorMin[0] = b.dot->anchorMax[0] = 0.2f; }},
      {"a whole rectangle copied", [](Board& b) { b.dot->sizeDelta = b.rows[0]->sizeDelta; }},
      {"the parent's size", [](Board& b) { b.panel->GetComponent<RectTransform>()->sizeDelta = {200, 100}; }},
      {"the parent's pivot", [](Board& b) { b.panel->GetComponent<RectTransform>()->pivot = {1, 1}; }},
      {"a new parent", [](Board& b) { b.fill->GetTransform().SetParent(&b.other->GetTransform(), false); }},
      {"the screen", [](Board& b) { b.ui.ctx.GetScreen().width = 1000; }},
      {"the canvas scale", [](Board& b) { b.scaler->scaleFactor = 2; }},
      {"the scaler's mode", [](Board& b) {
         b.scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
         b.scaler->referenceResolution = {400, 300};
       }},
      {"the scaler changed while off, then turned on", [](Board& b) {
         // The new factor is written while the scaler is off, and a frame passes with it. Turning
         // the scaler on is then the change that must be noticed, although its values stay the
         // same at that moment.
         b.scaler->SetEnabled(false);
         b.ui.Frame();
         b.scaler->scaleFactor = 2;
         b.ui.Frame();
         b.scaler->SetEnabled(true);
       }},
      {"changed while hidden, then shown", [](Board& b) {
         // The resize happens while the object is hidden and a frame goes by, so showing it again
         // must bring the layout up to date with a size written earlier.
         b.fill->GetObject().SetActive(false);
         b.ui.Frame();
         b.fill->sizeDelta = {-200, -200};
         b.ui.Frame();
         b.fill->GetObject().SetActive(true);
       }},
      {"a parent shown", [](Board& b) {
         // As above but one level up: the object shown is the panel, and the rectangles that must
         // follow are its descendants.
         b.panel->SetActive(false);
         b.ui.Frame();
         b.panel->GetComponent<RectTransform>()->sizeDelta = {100, 100};
         b.ui.Frame();
         b.panel->SetActive(true);
       }},
      {"a row hidden from the list", [](Board& b) { b.rows[0]->GetObject().SetActive(false); }},
      {"the list's spacing", [](Board& b) { b.group->spacing = 30; }},
      {"the list's padding", [](Board& b) { b.group->padding.top = 25; }},
      {"the list's alignment", [](Board& b) {
         // Rows that keep their own width of 50 leave room in the list, which is 100 wide, so the
         // alignment can move them sideways as well as down.
         b.group->childControlWidth = false;
         b.group->childAlignment = render::TextAnchor::LowerRight;
       }},
      {"the rows' order", [](Board& b) { b.rows[1]->GetTransform().SetAsFirstSibling(); }},
      {"the list turned off", [](Board& b) {
         // Once the group is off and that has settled, a row's own size counts again, so this edit
         // must be seen without the list's help.
         b.group->SetEnabled(false);
         b.ui.Frame();
         b.rows[0]->sizeDelta.x = 10;
       }},
      {"a list added", [](Board& b) { b.panel->AddComponent<VerticalLayoutGroup>()->spacing = 5; }},
      {"a row added at the top", [](Board& b) {
         SceneObject* row = CreateUIObject(b.ui.scene, "Row2", b.list);
         row->GetComponent<RectTransform>()->sizeDelta = {50, 40};
         // Moved to the front, so the two existing rows have to give way to it.
         row->GetTransform().SetAsFirstSibling();
       }},
      {"a row destroyed", [](Board& b) { b.ui.scene.Destroy(&b.rows[0]->GetObject()); b.rows[0] = b.rows[1]; }},
      {"the content moved out of range", [](Board& b) {
         // Far more than the 100 units there are to scroll. The move bypasses the scroll view and
         // goes straight to the transform, and the frame must still place the content as a full
         // layout does.
         b.content->GetTransform().SetLocalPosition(b.content->GetTransform().LocalPosition() + Vec3(0, 500, 0));
       }},
      {"the scroll view turned horizontal", [](Board& b) {
         // The content is made wider than the view and shifted first, and a frame settles that.
         // Switching on horizontal scrolling is then the single change under test.
         b.content->sizeDelta.x = 300;
         b.content->GetTransform().SetLocalPosition(b.content->GetTransform().LocalPosition() + Vec3(50, 0, 0));
         b.ui.Frame();
         b.scroll->horizontal = true;
       }},
      {"the scroll view's content", [](Board& b) {
         // Without a content reference the move is not held to the view's range. Giving the
         // reference back is the last edit, and it must be enough to have the content placed
         // again.
         b.scroll->content.Reset();
         b.ui.Frame();
         b.content->GetTransform().SetLocalPosition(b.content->GetTransform().LocalPosition() + Vec3(0, 500, 0));
         b.ui.Frame();
         b.scroll->content = b.content;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new board for every case, so no change carries over into the next one.
    Board b;
    // Lets the first layouts and anything they set off settle, so that the snapshot below shows a
    // steady state.
    for (int i = 0; i < 3; ++i) b.ui.Frame();
    const std::vector<Rect> before = Bounds(b.Watched());
    c.change(b);
    b.ui.Frame();
    CanvasFrame::Of(b.ui.ctx).LayOut();  // what is asked after the frame
    const std::vector<Rect> incremental = Bounds(b.Watched());
    // Lays the whole canvas out without asking what has changed, which gives the reference result.
    // The incremental bounds must be read before this call, as it overwrites them.
    b.ui.canvas->UpdateLayout(b.ui.ctx.GetScreen());
    const std::vector<Rect> full = Bounds(b.Watched());
    // Guards against an empty case: if nothing moved, stale and fresh rectangles would agree and
    // the comparison would prove nothing.
    bool moved = false;
    for (std::size_t i = 0; i < full.size(); ++i) {
      EXPECT_TRUE(Same(incremental[i], full[i])) << "rectangle " << i << " is stale";
      moved |= !Same(before[i], full[i]);
    }
    EXPECT_TRUE(moved) << "the change moves nothing: the case shows no fault";
  }
}

TEST(LayoutChangesTest, ASteadyFrameLaysNothingOut) {
  Board b;
  // Lives outside the canvas, so its movement must not count as a reason to lay the interface out.
  SceneObject* die = b.ui.scene.CreateObject("Die");  // a 3D object moving every frame
  for (int i = 0; i < 3; ++i) b.ui.Frame();
  // Taken after the first frames, so the passes needed to set the board up are not counted.
  const unsigned long long passes = CanvasFrame::Of(b.ui.ctx).LayoutPasses();
  for (int i = 0; i < 60; ++i) {
    die->GetTransform().SetLocalPosition({0, float(i), 0});
    const Vec2 same = b.fill->sizeDelta;
    b.fill->sizeDelta = same;  // the same values written again change nothing
    b.ui.Frame();
    // Asking for hits is part of a steady frame too and must not start a layout when nothing is
    // out of date.
    b.ui.events->RaycastAll({150, 150});
  }
  EXPECT_EQ(CanvasFrame::Of(b.ui.ctx).LayoutPasses(), passes);
  // Proves that the counter does move, so the equality above is not met merely by a counter that
  // stands still.
  b.dot->sizeDelta = {20, 20};
  b.ui.Frame();
  EXPECT_EQ(CanvasFrame::Of(b.ui.ctx).LayoutPasses(), passes + 1) << "one change, one layout";
}

TEST(LayoutChangesTest, RootCanvasesAreKeptInOrderAsTheyChange) {
  testing::UiScene ui;
  // Created after the fixture's own canvas and given the same sorting order, so that the scene's
  // order decides between them.
  SceneObject* top = CreateUIObject(ui.scene, "Top");
  Canvas* topCanvas = top->AddComponent<Canvas>();
  SceneObject* nested = CreateUIObject(ui.scene, "Nested", ui.root);
  Canvas* nestedCanvas = nested->AddComponent<Canvas>();
  auto& frame = CanvasFrame::Of(ui.ctx);
  ui.Frame();
  using List = std::vector<Canvas*>;
  EXPECT_EQ(frame.Canvases(), (List{ui.canvas, topCanvas})) << "ties keep the scene's order; a nested canvas is no root";
  // The list runs from lowest to highest sorting order, so raising this canvas sends it to the
  // end.
  ui.canvas->sortingOrder = 5;
  ui.Frame();
  EXPECT_EQ(frame.Canvases(), (List{topCanvas, ui.canvas}));
  // The disabled canvas leaves the list and the one nested in it takes over as a root. It comes
  // before the top canvas because its parent stands earlier in the scene.
  ui.canvas->SetEnabled(false);
  ui.Frame();
  EXPECT_EQ(frame.Canvases(), (List{nestedCanvas, topCanvas})) << "under a disabled canvas the nested one is a root";
  // Two changes before one frame: the nested canvas stops being a root again and the hidden one
  // drops out, which leaves a single entry.
  ui.canvas->SetEnabled(true);
  top->SetActive(false);
  ui.Frame();
  EXPECT_EQ(frame.Canvases(), (List{ui.canvas}));
  top->SetActive(true);
  // Both orders are equal again, so the new place among the siblings decides and the top canvas
  // comes first.
  ui.canvas->sortingOrder = 0;
  top->GetTransform().SetAsFirstSibling();
  ui.Frame();
  EXPECT_EQ(frame.Canvases(), (List{topCanvas, ui.canvas}));
  // After the next frame the list must no longer hold the destroyed canvas, whose pointer would be
  // stale.
  ui.scene.Destroy(top);
  ui.Frame();
  EXPECT_EQ(frame.Canvases(), (List{ui.canvas}));
}

}  // namespace
}  // namespace engine::ui
