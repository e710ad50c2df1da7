// Whatever still points at an object when it is destroyed ends quietly: under the address
// sanitizer this test fails on any call into the freed object.
#include <gtest/gtest.h>

#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/time/Routine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"

namespace engine::tween {
namespace {

struct Target : Component {
  int* calls = nullptr;
  Connections listeners;
  void Hit() { ++*calls; }
  Routine HitLater() {
    co_await WaitForSeconds{0.5f};
    Hit();
  }
};

TEST(DestroyedTargetTest, NoTweenRoutineOrListenerRunsOnceItsObjectIsGone) {
  Context ctx;
  Scene& scene = ctx.CreateEmptyScene();
  SceneObject* object = ui::CreateUIObject(scene, "Target");
  auto* group = object->AddComponent<ui::CanvasGroup>();
  auto* target = object->AddComponent<Target>();
  int calls = 0;
  target->calls = &calls;
  Event<> clicked;
  clicked.AddListener(target, &Target::Hit);
  clicked.AddListener(target, [target] { target->Hit(); });
  target->listeners.Add(clicked.AddListener([target] { target->Hit(); }));
  Fade(*group, 0, 1).OnComplete([target] { target->Hit(); }).OnUpdate([target] { target->Hit(); });
  target->StartRoutine(target->HitLater());
  ctx.Frame(1.0f / 60);
  calls = 0;

  scene.Destroy(object);
  for (int i = 0; i < 120; ++i) ctx.Frame(1.0f / 60);  // the object's memory is freed after the first
  clicked.Invoke();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(clicked.ListenerCount(), 2u) << "the connection went with its holder";
}

}  // namespace
}  // namespace engine::tween
