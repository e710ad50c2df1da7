#include <gtest/gtest.h>

#include "engine/core/Context.h"

namespace {
using engine::Component;

class Marker : public Component {};
class Other : public Component {};

// a { b { c(inactive) { d } }, e }, f
struct Tree {
  engine::SceneObject *a, *b, *c, *d, *e, *f;
  explicit Tree(engine::Scene& s) {
    a = s.CreateObject("a");
    b = s.CreateObject("b", a);
    c = s.CreateObject("c", b);
    d = s.CreateObject("d", c);
    e = s.CreateObject("e", a);
    f = s.CreateObject("f");
    c->SetActive(false);
  }
};

TEST(SceneTest, FindByNameIsDepthFirstExactAndIncludesInactiveObjects) {
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  Tree t(scene);
  t.e->SetName("d");  // a second "d", met after the inactive one in depth-first order
  EXPECT_EQ(scene.FindObject("d"), t.d);
  EXPECT_EQ(scene.FindObject("f"), t.f);
  EXPECT_EQ(scene.FindObject("D"), nullptr);
  EXPECT_EQ(scene.FindObject("missing"), nullptr);
  EXPECT_EQ(t.d->Path(), "a/b/c/d");
}

TEST(SceneTest, ComponentsOfAClassInASubtreeComeDepthFirst) {
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  Tree t(scene);
  auto* ma = t.a->AddComponent<Marker>();
  auto* me = t.e->AddComponent<Marker>();
  auto* md = t.d->AddComponent<Marker>();
  t.b->AddComponent<Other>();
  EXPECT_EQ(t.a->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{ma, md, me}));
  EXPECT_EQ(t.a->GetComponentsInChildren<Marker>(false), (std::vector<Marker*>{ma, me}));
  EXPECT_EQ(scene.FindObjectOfType<Marker>(), ma);
  EXPECT_EQ(t.d->GetComponentInParent<Other>(), t.b->GetComponent<Other>());
}

// A final class is looked up by its exact type, the others by a cast: both find what they should.
TEST(SceneTest, ComponentsOfFinalAndOfDerivedClassesAreFoundAlike) {
  struct Leaf final : Component {};
  struct Base : Component {};
  struct Derived : Base {};
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  Tree t(scene);
  t.a->AddComponent<Marker>();
  auto* derived = t.a->AddComponent<Derived>();
  EXPECT_EQ(t.a->GetComponent<Leaf>(), nullptr);
  auto* leaf = t.a->AddComponent<Leaf>();
  auto* second = t.a->AddComponent<Leaf>();
  auto* deep = t.d->AddComponent<Leaf>();
  EXPECT_EQ(t.a->GetComponent<Leaf>(), leaf);
  EXPECT_EQ(t.a->GetComponents<Leaf>(), (std::vector<Leaf*>{leaf, second}));
  EXPECT_EQ(t.a->GetComponentsInChildren<Leaf>(true), (std::vector<Leaf*>{leaf, second, deep}));
  EXPECT_EQ(t.a->GetComponent<Base>(), derived);
  EXPECT_EQ(t.d->GetComponentInParent<Derived>(), derived);
}

// A scene skips the search for a final class it holds none of: it must still find one as soon as
// it is added, lose it when destroyed, and follow it when its tree moves to another scene.
TEST(SceneTest, AFinalClassIsFoundExactlyWhileTheSceneHoldsOne) {
  struct Leaf final : Component {};
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  Tree t(scene);
  EXPECT_EQ(scene.FindObjectOfType<Leaf>(true), nullptr);
  auto* hidden = t.d->AddComponent<Leaf>();  // under the inactive c
  EXPECT_EQ(scene.FindObjectOfType<Leaf>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Leaf>(true), hidden);
  auto* second = t.f->AddComponent<Leaf>();
  scene.Destroy(hidden);
  scene.FlushDestroyed();
  EXPECT_EQ(scene.FindObjectOfType<Leaf>(true), second);
  t.f->DontDestroyOnLoad();
  EXPECT_EQ(scene.FindObjectOfType<Leaf>(true), nullptr);
  EXPECT_EQ(ctx.PersistentScene().FindObjectOfType<Leaf>(true), second);
  t.e->AddComponent<Leaf>();
  scene.Destroy(t.a);  // the object and its tree, with the new one in it
  scene.FlushDestroyed();
  EXPECT_EQ(scene.FindObjectOfType<Leaf>(true), nullptr);
  EXPECT_EQ(ctx.PersistentScene().FindObjectOfType<Leaf>(true), second);
}

// An interface sits at a different place inside each class that has it; a lookup repeated for the
// same classes must keep finding it there, and never in a class without it.
TEST(SceneTest, AnInterfaceIsFoundAtItsPlaceInEveryClassThatHasIt) {
  struct Touchable {
    virtual ~Touchable() = default;
    int id = 0;
  };
  struct Padding {
    virtual ~Padding() = default;
    double pad[3]{};
  };
  struct Near final : Component, Touchable {};
  struct Far final : Component, Padding, Touchable {};
  struct Plain final : Component {};
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  Tree t(scene);
  auto* plain = t.a->AddComponent<Plain>();
  auto* nearOne = t.b->AddComponent<Near>();
  auto* farOne = t.e->AddComponent<Far>();
  auto* farTwo = t.f->AddComponent<Far>();
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(t.a->GetComponent<Touchable>(), nullptr);
    EXPECT_EQ(t.b->GetComponent<Touchable>(), static_cast<Touchable*>(nearOne));
    EXPECT_EQ(t.e->GetComponent<Touchable>(), static_cast<Touchable*>(farOne));
    EXPECT_EQ(t.f->GetComponent<Touchable>(), static_cast<Touchable*>(farTwo));
    EXPECT_EQ(t.e->GetComponent<Padding>(), static_cast<Padding*>(farOne));
    EXPECT_EQ(t.a->GetComponent<Component>(), plain);
  }
  EXPECT_NE(static_cast<void*>(static_cast<Touchable*>(farOne)), static_cast<void*>(farOne));
  EXPECT_EQ(t.a->GetComponentsInChildren<Touchable>(), (std::vector<Touchable*>{nearOne, farOne}));
}

TEST(SceneTest, TemplateCopiesAreFreshTreesWokenAfterTheirBuild) {
  struct Probe : Component {
    int* wiredAtAwake;
    int value = 0;
    void Awake() override { value = *wiredAtAwake; }
  };
  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  int wiring = 7;
  engine::Prefab chip("Chip", [&](engine::SceneObject& root) {
    auto* p = root.AddComponent<Probe>();
    p->wiredAtAwake = &wiring;  // set after AddComponent: Awake must not have run yet
    scene.CreateObject("Face", &root);
  });
  auto* one = scene.Instantiate(chip);
  auto* two = scene.Instantiate(chip, one);
  EXPECT_NE(one, two);
  EXPECT_EQ(one->Name(), "Chip");
  EXPECT_EQ(one->GetComponent<Probe>()->value, 7);
  EXPECT_EQ(two->Parent(), one);
  EXPECT_EQ(one->GetTransform().ChildCount(), 2u);
}

TEST(SceneTest, LoadingASceneKeepsOnlyTheObjectsMarkedToSurvive) {
  engine::Context ctx;
  ctx.RegisterScene(0, "Main", [](engine::Scene& s) {
    s.CreateObject("stays");
    auto* keeper = s.CreateObject("keeper");
    s.CreateObject("keeperChild", keeper);
    keeper->DontDestroyOnLoad();
  });
  ctx.RegisterScene(1, "Showcase", [](engine::Scene& s) { s.CreateObject("showcase"); });
  ctx.LoadScene(0);
  ASSERT_NE(ctx.ActiveScene()->FindObject("stays"), nullptr);
  engine::Ref<engine::SceneObject> stays(ctx.ActiveScene()->FindObject("stays"));

  ctx.RequestLoadScene(1);
  EXPECT_EQ(ctx.ActiveScene()->Index(), 0);  // replaced only at the end of the frame
  ctx.Frame(1 / 60.f);
  EXPECT_EQ(ctx.ActiveScene()->Index(), 1);
  EXPECT_FALSE(stays);
  EXPECT_NE(ctx.ActiveScene()->FindObject("showcase"), nullptr);
  EXPECT_NE(ctx.PersistentScene().FindObject("keeper"), nullptr);
  EXPECT_NE(ctx.PersistentScene().FindObject("keeperChild"), nullptr);

  ctx.LoadScene(0);  // coming back builds the scene anew
  EXPECT_NE(ctx.ActiveScene()->FindObject("stays"), nullptr);
  EXPECT_EQ(ctx.ActiveScene()->FindObject("showcase"), nullptr);
}

}  // namespace

TEST(SceneTest, OnlyRegisteredIndexesHaveAScene) {
  engine::Context ctx;
  EXPECT_FALSE(ctx.HasScene(0));
  ctx.RegisterScene(1, "Showcase", [](engine::Scene&) {});
  EXPECT_TRUE(ctx.HasScene(1));
  EXPECT_FALSE(ctx.HasScene(0));
  EXPECT_FALSE(ctx.HasScene(-1));
}
