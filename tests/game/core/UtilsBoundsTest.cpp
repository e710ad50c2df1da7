/*
 * Checks the world rectangle of the screen that Utils works out from an orthographic camera. Each
 * pass sets a screen size in a fresh context, places two cameras and compares the edges with
 * values taken from the shape's half width. A call without an argument must give the main camera's
 * rectangle, and with no camera the answer is zeros and a logged error.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/core/Utils.h"

namespace {

struct Shape {
  int width, height;
  float halfWidth;  // world units seen either side of the centre at orthographic size 5
};

engine::render::Camera& Orthographic(engine::Scene& scene, engine::Vec3 position, const char* tag) {
  engine::SceneObject* object = scene.CreateObject("Camera");
  object->SetTag(tag);
  object->GetTransform().SetPosition(position);
  auto* camera = object->AddComponent<engine::render::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 5;
  return *camera;
}

void ExpectBounds(engine::Vec4 bounds, engine::Vec4 expected) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(bounds[i], expected[i], 1e-4f) << "component " << i;
}

// Left, bottom, right, top of the screen in the world, at 16:9 and 4:3, for the given camera and
// for the main one.
TEST(WorldSpaceScreenBounds, AreTheScreenCornersInTheWorld) {
  for (const Shape& shape : {Shape{1920, 1080, 5 * 16.0f / 9.0f}, Shape{1024, 768, 5 * 4.0f / 3.0f}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    engine::Context ctx;
    ctx.GetScreen().width = shape.width;
    ctx.GetScreen().height = shape.height;
    engine::Scene& scene = ctx.CreateEmptyScene();
    engine::render::Camera& main = Orthographic(scene, {0, 0, -10}, "MainCamera");
    engine::render::Camera& other = Orthographic(scene, {3, -2, -10}, "Untagged");
    ExpectBounds(Common::Utils::WorldSpaceScreenBounds(&main), {-shape.halfWidth, -5, shape.halfWidth, 5});
    ExpectBounds(Common::Utils::WorldSpaceScreenBounds(), {-shape.halfWidth, -5, shape.halfWidth, 5});
    // The second camera's position moves the edges: at 16:9 the half width is about 8.89, so left
    // is 3 - 8.89 = -5.89 and right is 11.89, while bottom is -2 - 5 = -7 and top is -2 + 5 = 3.
    ExpectBounds(Common::Utils::WorldSpaceScreenBounds(&other), {3 - shape.halfWidth, -7, 3 + shape.halfWidth, 3});
  }
}

TEST(WorldSpaceScreenBounds, AreZeroWithoutAnyCamera) {
  engine::Context ctx;
  ctx.CreateEmptyScene();
  ctx.GetLog().SetQuiet(true);
  ctx.GetLog().StartCapture();
  ExpectBounds(Common::Utils::WorldSpaceScreenBounds(), {0, 0, 0, 0});
  EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Error, "no camera"));
}

}  // namespace
