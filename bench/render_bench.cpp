// Drawing the demo scene (3D board, cube, chips, particles and a user interface with texts):
// frames per second in a real window (vsync off), and the cost of a frame headless, where the
// renderer still gathers every pass but the null backend draws nothing.
#include <benchmark/benchmark.h>

#include "engine/app/Window.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "tests/engine/render/DemoScene.h"

namespace {

using namespace engine;

void Frames(benchmark::State& state, Context& ctx, app::Window* window) {
  for (auto _ : state) {
    ctx.Frame(1 / 60.f);
    if (window) window->Swap();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DemoSceneWindowed(benchmark::State& state) {
  std::string error;
  auto window = app::Window::Open("render bench", {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))},
                                  error);
  if (!window) {
    state.SkipWithError(("no window: " + error + " (run under xvfb-run)").c_str());
    return;
  }
  if (!window->SetVsync(false)) {
    state.SkipWithError("vsync cannot be switched off: the frame times would be the display's");
    return;
  }
  {
    Context ctx;
    app::WindowSize size = window->DrawableSize();
    ctx.GetScreen().width = size.width;
    ctx.GetScreen().height = size.height;
    auto& renderer = ctx.Provide(std::make_unique<render::Renderer>(
        ctx, std::make_unique<render::GlRenderBackend>(render::FontLibrary::LoadDefault())));
    demo::DemoScene scene;
    demo::Build(ctx, scene);
    renderer.AddUiSource([&] { return &scene.ui; });
    Frames(state, ctx, window.get());
    state.counters["pixels"] = static_cast<double>(size.width) * size.height;
  }
}
BENCHMARK(BM_DemoSceneWindowed)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DemoSceneHeadless(benchmark::State& state) {
  Context ctx;
  auto& renderer =
      ctx.Provide(std::make_unique<render::Renderer>(ctx, std::make_unique<render::NullRenderBackend>()));
  demo::DemoScene scene;
  demo::Build(ctx, scene);
  renderer.AddUiSource([&] { return &scene.ui; });
  Frames(state, ctx, nullptr);
  state.counters["draws"] = static_cast<double>(renderer.Frame().passes.at(0).draws.size());
}
BENCHMARK(BM_DemoSceneHeadless)->Unit(benchmark::kMicrosecond);

// The text path of the windowed frame without the GPU: every label of the demo laid out.
void BM_DemoTextLayout(benchmark::State& state) {
  auto fonts = render::FontLibrary::LoadDefault();
  Context ctx;
  demo::DemoScene scene;
  demo::BuildUi(ctx.GetScreen(), scene);
  std::vector<render::DrawQuad2D> quads;
  for (auto _ : state) {
    quads.clear();
    for (const auto& item : scene.ui.items)
      if (item.kind == render::DrawItem2D::Kind::Text) render::LayoutText(item.text, *fonts, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["glyphs"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_DemoTextLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
