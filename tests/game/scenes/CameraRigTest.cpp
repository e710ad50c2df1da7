// The camera rig's pose: wherever it stands, the camera looks at its target.
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "game/scenes/CameraRig.h"

namespace {

TEST(CameraRig, TheCameraLooksAtItsTargetFromWhereverItStands) {
  struct Case {
    engine::Vec3 position, target;
  } cases[] = {{{0, 11, -8.5f}, {0, 0, 0}}, {{5, 3, 5}, {0, 0, 0}}, {{-4, 10, 0}, {0, 0, 0}},
               {{0, 2, -10}, {0, 2, 0}},   {{1, 1, 1}, {3, -2, 7}}};
  for (const Case& c : cases) {
    // A fresh context for each case, so that the main camera asked for below can't be one from an
    // earlier case.
    engine::Context ctx;
    engine::Scene& scene = ctx.CreateEmptyScene();
    engine::render::Camera* camera = BuildCameraRig(scene, {c.position, c.target, 40});
    engine::Vec3 towards = glm::normalize(c.target - c.position);
    // For two unit vectors the dot product is the cosine of the angle between them, so 0.99999
    // allows about a quarter of a degree.
    EXPECT_GT(glm::dot(camera->GetTransform().Forward(), towards), 0.99999f)
        << c.position.x << ", " << c.position.y << ", " << c.position.z;
    EXPECT_GT(camera->GetTransform().Up().y, 0) << "upright";
    // A level right-hand axis means the horizon isn't tilted, which looking at the target alone
    // would not guarantee.
    EXPECT_NEAR(camera->GetTransform().Right().y, 0, 1e-5f) << "no roll";
    EXPECT_EQ(camera->fieldOfView, 40);
    EXPECT_EQ(engine::render::Camera::Main(ctx), camera);
  }
}

}  // namespace
