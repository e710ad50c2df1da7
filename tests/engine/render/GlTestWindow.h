#pragma once
// A real window under the X server (Xvfb in tests) for drawing tests, and pixel reads of frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Window.h"
#include "engine/core/Context.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Renderer.h"

namespace engine::render {

struct Rgb {
  int r, g, b;
};

// Colour at (x, y) with the origin at the bottom left, as the screen counts pixels.
inline Rgb PixelAt(const Texture& frame, int x, int y) {
  int row = frame.Height() - 1 - y;
  auto at = (static_cast<std::size_t>(row) * frame.Width() + x) * 4;
  const auto& p = frame.Pixels();
  return {p[at], p[at + 1], p[at + 2]};
}

inline ::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance) {
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << ") expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                       << ") +-" << tolerance;
}

inline Rgb ToRgb(Color c) {
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

// One window per test suite; each test gets a fresh context drawing into it.
template <int Width, int Height>
class GlWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window = app::Window::Open("drawing test", {Width, Height}, openError); }
  static void TearDownTestSuite() { window.reset(); }

  void SetUp() override {
    ASSERT_NE(window, nullptr) << openError << " (run the gl tests under xvfb-run)";
    app::WindowSize size = window->DrawableSize();
    ctx.GetScreen().width = size.width;
    ctx.GetScreen().height = size.height;
    auto made = std::make_unique<GlRenderBackend>(FontLibrary::LoadDefault());
    backend = made.get();
    renderer = &ctx.Provide(std::make_unique<Renderer>(ctx, std::move(made)));
  }
  TexturePtr FrameAndCapture() {
    ctx.Frame(1 / 60.f);
    window->Swap();
    return renderer->Capture();
  }

  static inline std::unique_ptr<app::Window> window;
  static inline std::string openError;
  Context ctx;
  Scene& scene = ctx.CreateEmptyScene();
  GlRenderBackend* backend = nullptr;
  Renderer* renderer = nullptr;
};

}  // namespace engine::render
