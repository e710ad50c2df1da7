/*
 * Checks what the renderer hands to its backend, without a window or a graphics library. Tests
 * build a scene, run one context frame and read the recorded frame from a null backend: camera
 * passes with their draws and light, then the interface lists. The context owns the renderer and
 * the renderer owns the backend, so the fixture keeps plain pointers to both. Later tests cover
 * when a frame may be skipped, a backend that discards frames, and replacing the renderer.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::render {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<NullRenderBackend>();
    // Taken before the move, since the unique_ptr is empty afterwards.
    null = backend.get();
    renderer = &ctx.Provide(std::make_unique<Renderer>(ctx, std::move(backend)));
  }
  // By default the camera stands at z = -10 and, unrotated, looks along +z at the origin where the
  // tests put their objects.
  Camera& AddCamera(const char* name, float depth, Vec3 position = {0, 0, -10}) {
    SceneObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition(position);
    auto* c = o->AddComponent<Camera>();
    c->depth = depth;
    return *c;
  }
  MeshRenderer& AddMesh(const char* name, Vec3 position, MaterialPtr material = nullptr, int layer = 0) {
    SceneObject* o = scene.CreateObject(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition(position);
    return *o->AddComponent<MeshRenderer>(Mesh::Box(), material);
  }
  // Runs one whole context frame, in which the renderer draws by its own hook. Read what you need
  // from the result before the next call, as the reference is to the backend's latest frame.
  const RenderFrame& Frame() {
    ctx.Frame(1 / 60.f);
    return null->LastFrame();
  }

  // Has to stay above the scene, whose initialiser uses it.
  Context ctx;
  Scene& scene = ctx.CreateEmptyScene();
  NullRenderBackend* null = nullptr;
  Renderer* renderer = nullptr;
};

TEST_F(RendererTest, EachFrameDrawsTheEnabledCamerasInDepthOrder) {
  Camera& top = AddCamera("Top", 5);
  top.backgroundColor = {1, 0, 0, 1};
  Camera& bottom = AddCamera("Bottom", -1);
  bottom.backgroundColor = {0, 1, 0, 1};
  // Its depth lies between the other two, so if it were drawn by mistake it would take the second
  // pass.
  Camera& off = AddCamera("Off", 0);
  off.SetEnabled(false);
  const RenderFrame& frame = Frame();
  EXPECT_EQ(null->FramesDrawn(), 1);
  ASSERT_EQ(frame.passes.size(), 2u);
  EXPECT_EQ(frame.passes[0].background, bottom.backgroundColor);
  EXPECT_EQ(frame.passes[1].background, top.backgroundColor);
  EXPECT_EQ(frame.width, 1920);
  off.SetEnabled(true);
  EXPECT_EQ(Frame().passes.size(), 3u);
}

TEST_F(RendererTest, CamerasSeeOnlyTheLayersOfTheirCullingMask) {
  Camera& all = AddCamera("All", 0);
  Camera& board = AddCamera("Board", 1);
  // One bit per layer: 1 << 8 admits layer 8 alone. The first camera keeps its default mask and
  // gets both visible meshes, while this one gets just the mesh on layer 8; the inactive one shows
  // up in neither pass.
  board.cullingMask = 1u << 8;
  AddMesh("Default", {0, 0, 0});
  AddMesh("OnBoard", {1, 0, 0}, nullptr, 8);
  AddMesh("Hidden", {2, 0, 0}, nullptr, 8)
      .GetObject()
      .SetActive(false);
  const RenderFrame& frame = Frame();
  ASSERT_EQ(frame.passes.size(), 2u);
  EXPECT_EQ(frame.passes[0].draws.size(), 2u);
  ASSERT_EQ(frame.passes[1].draws.size(), 1u);
  // Column 3 of the matrix is the translation, so x = 1 identifies the mesh named OnBoard.
  EXPECT_FLOAT_EQ(frame.passes[1].draws[0].model[3].x, 1);
  (void)all;
}

TEST_F(RendererTest, OpaqueMeshesComeFirstThenBlendedOnesFromFarToNearBySortingOrder) {
  AddCamera("Camera", 0, {0, 0, -10});
  auto glass = MakeMaterial({1, 1, 1, 0.5f});
  glass->transparent = true;
  AddMesh("NearGlass", {0, 0, 1}, glass);
  // The farthest object of all, so it comes first only because opaque draws go before blended
  // ones, not because of its distance.
  AddMesh("Solid", {0, 0, 50});
  AddMesh("FarGlass", {0, 0, 20}, glass);
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::make_shared<Texture>(4, 2, std::vector<std::uint8_t>(32, 255));
  // The right half of a 4 x 2 texture. Divided by the texture's size, {2, 0, 2, 2} becomes {0.5,
  // 0, 0.5, 1}.
  sprite->pixelRect = {2, 0, 2, 2};
  auto* front = scene.CreateObject("FrontSprite")->AddComponent<SpriteRenderer>(sprite);
  front->sortingOrder = 1;
  front->GetTransform().SetPosition({0, 0, 30});  // far, but sorted above order 0
  const auto& draws = Frame().passes.at(0).draws;
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_FALSE(draws[0].transparent);
  // The camera is at z = -10, so the glass at z = 20 is 30 away and the one at z = 1 is 11 away.
  // The farther goes first so that the nearer blends over it. The sprite, 40 away, would lead by
  // distance, but its sorting order of 1 puts it last.
  EXPECT_FLOAT_EQ(draws[1].model[3].z, 20);
  EXPECT_FLOAT_EQ(draws[2].model[3].z, 1);
  EXPECT_FLOAT_EQ(draws[3].model[3].z, 30);
  EXPECT_EQ(draws[3].uvRect, (Rect{0.5f, 0, 0.5f, 1}));
  EXPECT_FALSE(draws[3].lit);
  // 2 x 2 pixels at 100 pixels per unit.
  EXPECT_FLOAT_EQ(draws[3].model[0].x, 0.02f);
}

TEST_F(RendererTest, SwappingTheSharedMaterialsTextureChangesEveryRendererThatUsesIt) {
  AddCamera("Camera", 0);
  auto material = MakeMaterial();
  AddMesh("A", {0, 0, 0}, material);
  AddMesh("B", {1, 0, 0}, material);
  auto first = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 0, 0, 255});
  auto second = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{0, 0, 255, 255});
  material->mainTexture = first;
  for (const auto& d : Frame().passes[0].draws) EXPECT_EQ(d.texture, first);
  // Neither mesh renderer is touched: the texture is looked up through the shared material when a
  // frame is built, so both draws change together.
  material->mainTexture = second;
  for (const auto& d : Frame().passes[0].draws) EXPECT_EQ(d.texture, second);
}

TEST_F(RendererTest, TheFirstLightAndTheAmbientColourGoWithEveryPass) {
  AddCamera("Camera", 0);
  EXPECT_FALSE(Frame().passes[0].light.enabled);
  SceneObject* sun = scene.CreateObject("Sun");
  // A pitch of 90 degrees turns the forward axis from +z to -y.
  sun->GetTransform().SetEulerAngles({90, 0, 0});  // shines straight down
  auto* light = sun->AddComponent<Light>();
  light->color = {1, 0.5f, 0.5f, 1};
  light->intensity = 2;
  renderer->ambientLight = {0.1f, 0.2f, 0.3f, 1};
  const LightSetup& setup = Frame().passes[0].light;
  EXPECT_TRUE(setup.enabled);
  EXPECT_NEAR(setup.direction.y, -1, 1e-5f);
  // Intensity multiplies the colour channels but not alpha: {1, 0.5, 0.5} times 2 gives {2, 1, 1}.
  // Values above 1 are kept, not clamped.
  EXPECT_EQ(setup.color, (Color{2, 1, 1, 1}));
  EXPECT_EQ(setup.ambient, renderer->ambientLight);
}

TEST_F(RendererTest, ParticlesAreCameraFacingSquaresOfTheirColour) {
  AddCamera("Camera", 0);
  auto* burst = scene.CreateObject("Burst")->AddComponent<ParticleSystem>();
  burst->burstCount = 5;
  burst->startColor = {0, 1, 0, 1};
  burst->Play();
  const auto& draws = Frame().passes[0].draws;
  ASSERT_EQ(draws.size(), 5u);
  for (const auto& d : draws) {
    EXPECT_TRUE(d.transparent);
    EXPECT_EQ(d.mesh->Vertices()[0].normal, Vec3(0, 0, -1));  // faces a camera that looks along +z
    // A bound rather than an exact match, because the particles have already aged by a frame and
    // may have begun to blend towards their end colour.
    EXPECT_GT(d.color.g, 0.9f);
  }
}

TEST_F(RendererTest, UiSourcesDrawAfterTheCamerasInTheOrderAdded) {
  // The frame holds pointers to these lists, and the sources capture them by reference, so no
  // frame may run after they go out of scope.
  DrawList2D back, front;
  int backId = renderer->AddUiSource([&] { return &back; });
  renderer->AddUiSource([&] { return &front; });
  // A source with nothing to show returns null and leaves no entry, hence two lists from three
  // sources.
  renderer->AddUiSource([] { return nullptr; });
  const RenderFrame& frame = Frame();
  ASSERT_EQ(frame.ui.size(), 2u);
  EXPECT_EQ(frame.ui[0], &back);
  EXPECT_EQ(frame.ui[1], &front);
  // Removal goes by the id that AddUiSource returned; the remaining source moves up to first
  // place.
  renderer->RemoveUiSource(backId);
  ASSERT_EQ(Frame().ui.size(), 1u);
  EXPECT_EQ(null->LastFrame().ui[0], &front);
}

TEST_F(RendererTest, RedrawingWhenChangedSkipsAFrameOnlyWhenNothingDrawnDiffers) {
  renderer->redraw = Renderer::Redraw::WhenChanged;
  AddCamera("Camera", 0);
  auto texture = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 0, 0, 255});
  DrawList2D list;
  DrawQuad2D quad{};
  quad.texture = texture;
  list.Add(quad);
  renderer->AddUiSource([&] { return &list; });
  // Runs one frame and reports whether it was drawn, checking on the way that Drew() agrees with
  // the backend's own count.
  auto drawn = [&] {
    long long before = null->FramesDrawn();
    ctx.Frame(1 / 60.f);
    EXPECT_EQ(renderer->Drew(), null->FramesDrawn() > before);
    return renderer->Drew();
  };
  EXPECT_TRUE(drawn()) << "the first frame";
  // Nothing in the scene changed, but a texture whose backendVersion lags behind its Version still
  // has to be uploaded, which takes a drawn frame. The null backend uploads nothing, so the test
  // sets the mark itself.
  EXPECT_TRUE(drawn()) << "the texture is not on the backend yet";
  texture->backendVersion = texture->Version();  // as a backend that uploaded it marks it
  EXPECT_FALSE(drawn());
  EXPECT_FALSE(drawn());
  // Edited in place: the list's address and its item count stay the same, so the renderer has to
  // compare the contents of the items.
  list.items[0].quad.color.a = 0.5f;
  EXPECT_TRUE(drawn()) << "an interface item changed";
  EXPECT_FALSE(drawn());
  texture->MutablePixels()[0] = 0;
  EXPECT_TRUE(drawn()) << "the texture's pixels changed";
  // Without this the stale texture would force the next redraw, and the new camera would prove
  // nothing.
  texture->backendVersion = texture->Version();
  AddCamera("Second", 1);
  EXPECT_TRUE(drawn()) << "a camera pass came";
  EXPECT_FALSE(drawn());
  ctx.GetScreen().width = 800;
  EXPECT_TRUE(drawn()) << "the screen's size changed";
  renderer->Invalidate();
  EXPECT_TRUE(drawn()) << "asked to";
  EXPECT_FALSE(drawn());
  long long before = null->FramesDrawn();
  renderer->Capture();
  EXPECT_EQ(null->FramesDrawn(), before + 1) << "a capture draws even an unchanged frame";
  EXPECT_TRUE(renderer->Drew());
  renderer->redraw = Renderer::Redraw::EveryFrame;
  // The same unchanged scene that was just skipped is drawn again in this mode.
  EXPECT_TRUE(drawn());
}

TEST(RendererDiscardTest, ABackendThatDiscardsFramesIsGivenNoneAndNoneIsBuilt) {
  Context ctx;
  Scene& scene = ctx.CreateEmptyScene();
  scene.CreateObject("Camera")->AddComponent<Camera>();
  auto backend = std::make_unique<NullRenderBackend>(NullRenderBackend::Frames::Discard);
  NullRenderBackend* null = backend.get();
  Renderer& renderer = ctx.Provide(std::make_unique<Renderer>(ctx, std::move(backend)));
  // Counts calls to the interface source. Staying at zero shows that the work of building a frame
  // is saved too, not just the drawing, even when a capture is asked for.
  int asked = 0;
  renderer.AddUiSource([&]() -> const DrawList2D* {
    ++asked;
    return nullptr;
  });
  ctx.Frame(1 / 60.f);
  renderer.Capture();
  EXPECT_EQ(null->FramesDrawn(), 0);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(renderer.Frame().passes.empty());
  EXPECT_FALSE(renderer.Drew());
}

TEST_F(RendererTest, WithoutPixelsThereIsNoScreenshot) {
  EXPECT_EQ(renderer->Capture(), nullptr);
  // SaveScreenshot returns an error text, and an empty one would mean success.
  EXPECT_NE(renderer->SaveScreenshot(::testing::TempDir() + "/none.png"), "");
}

TEST_F(RendererTest, TheRendererStopsDrawingWhenItIsReplaced) {
  // Lets the first renderer draw once, so that its frame hook has really been in use before the
  // replacement.
  Frame();
  // From here on the fixture's renderer and null pointers refer to destroyed objects, which is why
  // the next check asks the context for the current renderer.
  ctx.Provide(std::make_unique<Renderer>(ctx, std::make_unique<NullRenderBackend>()));
  EXPECT_EQ(ctx.Find<Renderer>()->Frame().passes.size(), 0u);
  ctx.Frame(1 / 60.f);  // the old renderer's hook is gone: no use after free
}

}  // namespace
}  // namespace engine::render
