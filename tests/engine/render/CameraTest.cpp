/*
 * Checks how a Camera converts between world, screen and viewport points, which pixels it covers,
 * and which camera counts as the main one. Screen points are in pixels from the bottom left, with
 * the depth in front of the camera as z. Known points are compared with values worked out by hand,
 * and a set of tilted and rolled poses is then sent through the conversions and back. The expected
 * numbers rest on a screen of 1920 by 1080 until a test resizes it.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Context.h"

namespace engine::render {
namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  // The defaults give a tagged camera at the origin looking along +z, so a test names only what it
  // changes.
  Camera& MakeCamera(Vec3 position = {0, 0, 0}, Vec3 euler = {0, 0, 0}, const char* tag = "MainCamera") {
    SceneObject* object = scene.CreateObject("Camera");
    object->SetTag(tag);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles(euler);
    return *object->AddComponent<Camera>();
  }
  Context ctx;
  Scene& scene = ctx.CreateEmptyScene();
};

TEST_F(CameraTest, PerspectiveMapsTheViewFrustumToTheScreenCornersLeftHanded) {
  Camera& camera = MakeCamera();
  // Half the visible height is tan(30°) · 10 = 5.77, and the half width is 16/9 of that, 10.26.
  float half = std::tan(glm::radians(30.0f)) * 10;  // fov 60 at distance 10
  float aspect = 1920.0f / 1080.0f;
  ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {960, 540, 10});
  // The tolerance is in pixels here. One unit at this depth spans about 94 of them, so small
  // rounding errors grow.
  ExpectNear(camera.WorldToScreenPoint({half * aspect, half, 10}), {1920, 1080, 10}, 0.05f);
  ExpectNear(camera.WorldToScreenPoint({-half * aspect, -half, 10}), {0, 0, 10}, 0.05f);
  // +x is to the right and +y up on the screen, behind the camera z is negative.
  EXPECT_GT(camera.WorldToScreenPoint({1, 0, 5}).x, 960);
  EXPECT_GT(camera.WorldToScreenPoint({0, 1, 5}).y, 540);
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeightAtEveryDepth) {
  Camera& camera = MakeCamera({0, 0, -10});
  camera.orthographic = true;
  camera.orthographicSize = 5;
  float aspect = 1920.0f / 1080.0f;
  for (float z : {1.0f, 10.0f, 100.0f}) {
    // The camera stands at z = -10, so a point's depth is z + 10, while its x and y on the screen
    // do not depend on it.
    ExpectNear(camera.WorldToScreenPoint({5 * aspect, 5, z}), {1920, 1080, z + 10}, 0.05f);
    ExpectNear(camera.ScreenToWorldPoint({0, 0, z + 10}), {-5 * aspect, -5, z});
  }
}

struct Pose {
  const char* name;
  Vec3 position, euler;
  bool orthographic;
};

// Takes MakeCamera from the fixture and one Pose per run from the parameter interface.
class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(CameraRoundTrip, ScreenAndViewportConversionsInvertEachOther) {
  const Pose& pose = GetParam();
  Camera& camera = MakeCamera(pose.position, pose.euler);
  camera.orthographic = pose.orthographic;
  camera.fieldOfView = 45;
  camera.orthographicSize = 3;
  for (Vec3 screen : {Vec3{10, 20, 2}, Vec3{960, 540, 7}, Vec3{1900, 1000, 30}, Vec3{300, 900, 0.5f}}) {
    Vec3 world = camera.ScreenToWorldPoint(screen);
    ExpectNear(camera.WorldToScreenPoint(world), screen, 0.02f);
    Vec3 viewport = camera.ScreenToViewportPoint(screen);
    ExpectNear(camera.ViewportToWorldPoint(viewport), world);
    ExpectNear(camera.WorldToViewportPoint(world), viewport);
    // The ray through the point passes through the world point at that depth.
    Ray ray = camera.ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    Vec3 toPoint = world - ray.origin;
    // Comparing directions also proves that the point lies ahead of the ray's origin, since one
    // behind it would give the opposite sign.
    ExpectNear(glm::normalize(toPoint), ray.direction);
  }
}

// OrthoTilted looks straight down, the pitch at which yaw and roll turn about the same axis. The
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTrip,
                         ::testing::Values(Pose{"AtOrigin", {0, 0, 0}, {0, 0, 0}, false},
                                           Pose{"Tilted", {3, 8, -6}, {50, -20, 0}, false},
                                           Pose{"Rolled", {-2, 1, 4}, {10, 170, 30}, false},
                                           Pose{"OrthoTilted", {0, 12, 0}, {90, 0, 0}, true},
                                           Pose{"OrthoRolled", {5, -1, 2}, {-15, 40, 60}, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndOrthographicRaysArePararallel) {
  Camera& camera = MakeCamera({1, 2, 3}, {0, 90, 0});  // looks along +x
  Ray centre = camera.ScreenPointToRay({960, 540, 0});
  ExpectNear(centre.direction, {1, 0, 0});
  ExpectNear(centre.origin, Vec3{1, 2, 3} + Vec3{camera.nearClipPlane, 0, 0});
  camera.orthographic = true;
  Ray corner = camera.ScreenPointToRay({0, 0, 0});
  ExpectNear(corner.direction, {1, 0, 0});
  // Screen y 0 is the lower edge of the view, which lies orthographicSize below the camera's
  // height of 2.
  EXPECT_NEAR(corner.origin.y, 2 - camera.orthographicSize, kTolerance);
}

TEST_F(CameraTest, ViewportRectAndScreenSizeGiveThePixelRectangle) {
  Camera& camera = MakeCamera();
  camera.rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(camera.PixelWidth(), 960);
  EXPECT_EQ(camera.PixelHeight(), 1080);
  EXPECT_NEAR(camera.Aspect(), 960.0f / 1080.0f, 1e-6f);
  // The view covers x from 960 to 1920, so its centre is at 1440: screen points count from the
  // screen's edge, not the view's.
  ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {1440, 540, 10});
  ctx.GetScreen().width = 800;
  ctx.GetScreen().height = 600;
  // The new screen size counts at once, without a frame in between.
  EXPECT_EQ(camera.PixelWidth(), 400);
  EXPECT_EQ(camera.PixelHeight(), 600);
  camera.rect = {-0.5f, 0.5f, 1, 1};  // clipped to the screen
  // Unclipped, the view would span x from -400 to 400 and y from 300 to 900. The screen cuts that
  // to 0 to 400 and 300 to 600.
  EXPECT_EQ(camera.PixelRect(), (Rect{0, 300, 400, 300}));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::Main(ctx), nullptr);
  Camera& untagged = MakeCamera({}, {}, "Untagged");
  EXPECT_EQ(Camera::Main(ctx), nullptr);
  Camera& first = MakeCamera();
  Camera& second = MakeCamera();
  EXPECT_EQ(Camera::Main(ctx), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(ctx), &second);
  // Here the object is switched off while its camera stays enabled, which must rule it out just
  // the same.
  second.GetObject().SetActive(false);
  EXPECT_EQ(Camera::Main(ctx), nullptr);
  first.SetEnabled(true);
  EXPECT_EQ(Camera::Main(ctx), &first);
  scene.Destroy(&first.GetObject());
  // The destroyed camera is gone once this frame has run. The second is still inactive, so none
  // remains.
  ctx.Frame(1 / 60.f);
  EXPECT_EQ(Camera::Main(ctx), nullptr);
  (void)untagged;
}

TEST_F(CameraTest, MainFallsBackToTheCameraThatSurvivesSceneLoads) {
  SceneObject* kept = ctx.PersistentScene().CreateObject("Kept");
  kept->SetTag("MainCamera");
  auto* persistent = kept->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(ctx), persistent);
  // Made later than the persistent one, yet it wins: the current scene is searched first.
  Camera& local = MakeCamera();
  EXPECT_EQ(Camera::Main(ctx), &local);
}

}  // namespace
}  // namespace engine::render
