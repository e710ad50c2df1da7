// Cost of the interface's per-frame work on a screen the size of the store: a scrolled list of
// rows, each a button with an icon and two labels. Prints the time per frame and per element.
#include <benchmark/benchmark.h>

#include "engine/core/Context.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {
using namespace engine;

// The scene the benchmarks share: a scaled canvas holding a scroll view, whose content column
// stacks the rows. Each benchmark builds it before its timed loop, so the construction is not
// measured.
struct Screen {
  Context ctx;
  ui::EventSystem* events = nullptr;
  int elements = 0;

  explicit Screen(int rows) {
    Scene& scene = ctx.CreateEmptyScene();
    SceneObject* root = ui::CreateUIObject(scene, "Canvas");
    root->AddComponent<ui::Canvas>();
    auto* scaler = root->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    events = scene.CreateObject("EventSystem")->AddComponent<ui::EventSystem>();
    SceneObject* view = ui::CreateUIObject(scene, "View", root);
    view->GetComponent<ui::RectTransform>()->sizeDelta = {800, 900};
    auto* scroll = view->AddComponent<ui::ScrollView>();
    SceneObject* content = ui::CreateUIObject(scene, "content", view);
    auto* contentRect = content->GetComponent<ui::RectTransform>();
    // Each row takes its height of 100 plus the spacing of 5, so 20 rows give 2100 units, well
    // beyond the 900 of the view.
    contentRect->sizeDelta = {800, rows * 105.0f};
    // Anchors and pivot at the top centre make the content hang from the top edge of the view and
    // extend downwards.
    contentRect->anchorMin = contentRect->anchorMax = contentRect->pivot = {0.5f, 1};
    content->AddComponent<ui::VerticalLayoutGroup>()->spacing = 5;
    scroll->content = contentRect;
    for (int i = 0; i < rows; ++i) {
      SceneObject* row = ui::CreateUIObject(scene, "itemView" + std::to_string(i), content);
      row->GetComponent<ui::RectTransform>()->sizeDelta = {800, 100};
      row->AddComponent<ui::Image>();
      row->AddComponent<ui::Button>();
      ui::CreateUIObject(scene, "icon", row)->AddComponent<ui::Image>();
      ui::CreateUIObject(scene, "txtName", row)->AddComponent<ui::Text>()->text = "Item";
      ui::CreateUIObject(scene, "txtPrice", row)->AddComponent<ui::Text>()->text = "12,500";
      // Counts the row, its icon and its two labels; canvas, view and content are left out. 20
      // rows make 80 elements.
      elements += 4;
    }
  }
};

void BM_LayoutAndDrawList(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  render::DrawList2D list;
  for (auto _ : state) {
    // One list serves all iterations, so each starts by dropping the items of the one before.
    list.Clear();
    ui::BuildDrawList(screen.ctx, list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["elements"] = screen.elements;
  // The two flags together give seconds per element: elements times iterations, divided by the
  // time, then inverted. An iteration of 40 us over 80 elements shows as 0.5 us.
  state.counters["perElement"] =
      benchmark::Counter(static_cast<double>(screen.elements), benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
// 80, 400 and 1600 elements, to show how the cost grows with the list.
BENCHMARK(BM_LayoutAndDrawList)->Arg(20)->Arg(100)->Arg(400);

void BM_RaycastUnderThePointer(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  // The point is the middle of the 1920 by 1080 reference resolution.
  for (auto _ : state) benchmark::DoNotOptimize(screen.events->RaycastAll({960, 540}));
  state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_RaycastUnderThePointer)->Arg(20)->Arg(100)->Arg(400);

// Runs whole context frames with a fixed step of a sixtieth of a second; the loop changes nothing
// in the scene between them.
void BM_IdleFrame(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  for (auto _ : state) screen.ctx.Frame(1.0f / 60);
  state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_IdleFrame)->Arg(100);

}  // namespace
