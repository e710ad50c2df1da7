// Drawing in a real OpenGL window: the frame is read back and checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/DemoScene.h"
#include "tests/engine/render/GlTestWindow.h"

namespace engine::render {
namespace {

using GlRenderTest = GlWindowTest<640, 480>;

// Euler angles that turn a camera at `from` to look at `to`.
Vec3 LookAt(Vec3 from, Vec3 to) {
  Vec3 d = glm::normalize(to - from);
  return {glm::degrees(std::asin(-d.y)), glm::degrees(std::atan2(d.x, d.z)), 0};
}

TEST_F(GlRenderTest, LitCubeShowsItsSixColouredFacesWhereTheCamerasPutThem) {
  constexpr float kSize = 2;
  auto* cube = scene.CreateObject("Cube")->AddComponent<MeshRenderer>(demo::ColouredCube(kSize), MakeMaterial());
  SceneObject* sun = scene.CreateObject("Sun");
  sun->GetTransform().SetEulerAngles({50, 30, 0});
  auto* light = sun->AddComponent<Light>();
  light->intensity = 0.8f;
  renderer->ambientLight = {0.4f, 0.4f, 0.4f, 1};
  // Two views side by side: from the left-top-back corner and from the opposite one.
  Camera* cameras[2];
  const Vec3 eyes[2] = {{-3.5f, 3.5f, -3.5f}, {3.5f, -3.5f, 3.5f}};
  for (int i = 0; i < 2; ++i) {
    SceneObject* o = scene.CreateObject("Camera" + std::to_string(i));
    o->GetTransform().SetPosition(eyes[i]);
    o->GetTransform().SetEulerAngles(LookAt(eyes[i], {0, 0, 0}));
    cameras[i] = o->AddComponent<Camera>();
    cameras[i]->rect = {0.5f * i, 0, 0.5f, 1};
    cameras[i]->backgroundColor = i == 0 ? Color{0.1f, 0.1f, 0.3f, 1} : Color{0.3f, 0.1f, 0.1f, 1};
  }
  // The scene's light on a panel with text, drawn over the 3D views.
  DrawList2D ui;
  Rect panel{20, 20, 300, 90};
  ui.Add(demo::Box2D(panel, {0.2f, 0.2f, 0.25f, 1}));
  DrawText2D label = demo::Label("Quorvella 2026", {30, 25, 280, 80}, 36, Color::White(), TextAnchor::MiddleCenter);
  ui.Add(label);
  renderer->AddUiSource([&] { return &ui; });

  TexturePtr frame = FrameAndCapture();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->Width(), ctx.GetScreen().width);

  Vec3 towardsLight = -light->Direction();
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  int facesSeen = 0;
  for (int f = 0; f < 6; ++f) {
    Vec3 n = normals[f];
    float shade = 0.4f + 0.8f * std::max(0.0f, glm::dot(n, towardsLight));
    const Color& base = demo::kFaceColors[f];
    Rgb expected = ToRgb({base.r * shade, base.g * shade, base.b * shade, 1});
    Vec3 tangent = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 bitangent = glm::cross(n, tangent);
    for (Camera* camera : cameras) {
      Vec3 centre = n * (kSize / 2);
      if (glm::dot(n, camera->GetTransform().Position() - centre) <= 0) continue;  // faces away
      ++facesSeen;
      for (Vec3 offset : {Vec3{0}, tangent * 0.4f, bitangent * -0.4f}) {
        Vec3 screen = camera->WorldToScreenPoint(centre + offset);
        EXPECT_TRUE(Near(PixelAt(*frame, static_cast<int>(screen.x), static_cast<int>(screen.y)), expected, 8))
            << "face " << f << " at " << screen.x << ", " << screen.y;
      }
    }
  }
  EXPECT_EQ(facesSeen, 6);
  // Each view cleared only its own half.
  EXPECT_TRUE(Near(PixelAt(*frame, 5, frame->Height() - 5), ToRgb(cameras[0]->backgroundColor), 1));
  EXPECT_TRUE(Near(PixelAt(*frame, frame->Width() - 5, frame->Height() - 5), ToRgb(cameras[1]->backgroundColor), 1));

  // The panel is drawn over the views, and the text inside it lands where the layout put it.
  Rgb panelColor = ToRgb({0.2f, 0.2f, 0.25f, 1});
  EXPECT_TRUE(Near(PixelAt(*frame, 22, 22), panelColor, 1));
  std::vector<DrawQuad2D> glyphs;
  LayoutText(label, *backend->Fonts(), glyphs);
  int x0 = 10000, y0 = 10000, x1 = -1, y1 = -1, full = 0;
  for (int y = static_cast<int>(panel.y); y < panel.y + panel.height; ++y)
    for (int x = static_cast<int>(panel.x); x < panel.x + panel.width; ++x) {
      Rgb p = PixelAt(*frame, x, y);
      if (Near(p, panelColor, 2)) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      full += p.r > 250 && p.g > 250 && p.b > 250;
      EXPECT_EQ(p.r, p.g);  // white text over grey only mixes the two
    }
  float gx0 = 1e9f, gy0 = 1e9f, gx1 = -1e9f, gy1 = -1e9f;
  for (const auto& q : glyphs) {
    gx0 = std::min(gx0, q.corners[0].x), gy0 = std::min(gy0, q.corners[0].y);
    gx1 = std::max(gx1, q.corners[2].x), gy1 = std::max(gy1, q.corners[2].y);
  }
  EXPECT_NEAR(x0, gx0, 1);
  EXPECT_NEAR(y0, gy0, 1);
  EXPECT_NEAR(x1 + 1, gx1, 1);
  EXPECT_NEAR(y1 + 1, gy1, 1);
  EXPECT_GT(full, 150) << "sharp text has fully covered pixels in its stems";
  (void)cube;
}

TEST_F(GlRenderTest, QuadsBlendByAlphaClipToTheirRectAndSampleFromTheImagesTopLeft) {
  DrawList2D ui;
  ui.Add(demo::Box2D({0, 0, 100, 100}, {1, 0, 0, 1}));
  ui.Add(demo::Box2D({50, 0, 100, 100}, {1, 1, 1, 0.5f}));
  DrawQuad2D clipped = demo::Box2D({0, 200, 200, 100}, {0, 0, 1, 1});
  clipped.clipped = true;
  clipped.clip = {50, 200, 100, 100};
  ui.Add(clipped);
  // Red, green / blue, white: top row first.
  auto quadrants = std::make_shared<Texture>(
      2, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  ui.Add(demo::Box2D({300, 0, 100, 100}, Color::White(), quadrants));
  // A transparent texel whose colour is red must not tint its opaque white neighbour's edge.
  auto edge = std::make_shared<Texture>(2, 1, std::vector<std::uint8_t>{255, 0, 0, 0, 255, 255, 255, 255});
  ui.Add(demo::Box2D({420, 0, 200, 50}, Color::White(), edge));
  renderer->AddUiSource([&] { return &ui; });
  TexturePtr frame = FrameAndCapture();

  EXPECT_TRUE(Near(PixelAt(*frame, 25, 50), {255, 0, 0}, 1));
  EXPECT_TRUE(Near(PixelAt(*frame, 75, 50), {255, 128, 128}, 2));
  EXPECT_TRUE(Near(PixelAt(*frame, 125, 50), {128, 128, 128}, 2));
  EXPECT_TRUE(Near(PixelAt(*frame, 25, 250), {0, 0, 0}, 0));
  EXPECT_TRUE(Near(PixelAt(*frame, 100, 250), {0, 0, 255}, 0));
  EXPECT_TRUE(Near(PixelAt(*frame, 175, 250), {0, 0, 0}, 0));
  // Pixel centres sit half a pixel off the texel centres: filtering mixes in a little.
  EXPECT_TRUE(Near(PixelAt(*frame, 325, 75), {255, 0, 0}, 8));
  EXPECT_TRUE(Near(PixelAt(*frame, 375, 75), {0, 255, 0}, 8));
  EXPECT_TRUE(Near(PixelAt(*frame, 325, 25), {0, 0, 255}, 8));
  EXPECT_TRUE(Near(PixelAt(*frame, 375, 25), {255, 255, 255}, 8));
  for (int x = 420; x < 620; x += 10) {
    Rgb p = PixelAt(*frame, x, 25);
    EXPECT_EQ(p.r, p.g) << x;
    EXPECT_EQ(p.g, p.b) << x;
  }
  EXPECT_GT(PixelAt(*frame, 600, 25).r, 200);
}

// Black and white columns a texel wide.
TexturePtr Stripes(int side) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      auto v = static_cast<std::uint8_t>(x % 2 ? 255 : 0);
      rgba.insert(rgba.end(), {v, v, v, 255});
    }
  return std::make_shared<Texture>(side, side, rgba);
}

// Fine stripes drawn a ninth of their size blend to grey, as smaller levels of the image give;
// sampling the full image alone would show stripes of black or white.
TEST_F(GlRenderTest, ImagesDrawnSmallerThanTheyAreShowTheirAverage) {
  constexpr int kSide = 64;
  DrawList2D ui;
  ui.Add(demo::Box2D({10, 10, 7, 7}, Color::White(), Stripes(kSide)));
  renderer->AddUiSource([&] { return &ui; });
  TexturePtr frame = FrameAndCapture();
  for (int y = 11; y < 16; ++y)
    for (int x = 11; x < 16; ++x) EXPECT_TRUE(Near(PixelAt(*frame, x, y), {128, 128, 128}, 24)) << x << ", " << y;
}

// Levels are made only for images drawn small; one drawn large first gets them once drawn small.
TEST_F(GlRenderTest, AnImageFirstDrawnLargeShowsItsAverageOnceDrawnSmall) {
  constexpr int kSide = 64;
  auto image = Stripes(kSide);
  DrawList2D ui;
  ui.Add(demo::Box2D({100, 100, 2 * kSide, 2 * kSide}, Color::White(), image));
  renderer->AddUiSource([&] { return &ui; });
  TexturePtr frame = FrameAndCapture();
  // Twice its size, each pixel mixes a quarter of the neighbouring texel in: stripes of 64 and 191.
  EXPECT_TRUE(Near(PixelAt(*frame, 100 + 2 * 4 + 1, 150), {64, 64, 64}, 8));
  EXPECT_TRUE(Near(PixelAt(*frame, 100 + 2 * 5 + 1, 150), {191, 191, 191}, 8));
  ui.Clear();
  ui.Add(demo::Box2D({10, 10, 7, 7}, Color::White(), image));
  frame = FrameAndCapture();
  for (int y = 11; y < 16; ++y)
    for (int x = 11; x < 16; ++x) EXPECT_TRUE(Near(PixelAt(*frame, x, y), {128, 128, 128}, 24)) << x << ", " << y;
}

// How far apart two frames are: the mean difference of a channel and the share of pixels off
// by more than `far` in any channel.
struct Difference {
  double mean = 0, farShare = 0;
  int largest = 0;
};

Difference Compare(const Texture& a, const Texture& b, int far) {
  Difference d;
  long sum = 0, farPixels = 0;
  const auto &pa = a.Pixels(), &pb = b.Pixels();
  for (std::size_t i = 0; i < pa.size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int diff = std::abs(int(pa[i + c]) - int(pb[i + c]));
      sum += diff;
      worst = std::max(worst, diff);
    }
    d.largest = std::max(d.largest, worst);
    farPixels += worst > far;
  }
  d.mean = double(sum) / double(pa.size() / 4 * 3);
  d.farShare = double(farPixels) / double(pa.size() / 4);
  return d;
}

// The game's large images drawn from their block files, at their own size and at a quarter of
// it (through their levels), by the driver and decoded here: close to the PNG they were made
// from, and the two decoders all but alike.
TEST_F(GlRenderTest, BlockFilesDrawAsThePngTheyWereMadeFrom) {
  TextureCache cache(std::string(QUORVELLA_ASSETS_DIR) + "/Resources");
  for (const char* path : {"Textures/Boards/Board0", "Sprites/Curtain/Left"}) {
    TexturePtr blocks = cache.LoadTexture(path);
    ASSERT_NE(blocks, nullptr) << path;
    ASSERT_NE(blocks->BlockFile(), "") << path;
    TexturePtr png = LoadImageFile(blocks->Name());
    const float w = float(blocks->Width()), h = float(blocks->Height());
    for (float scale : {1.f, 0.25f}) {
      auto draw = [&](const TexturePtr& image, bool driverBlocks) {
        renderer = &ctx.Provide(std::make_unique<Renderer>(ctx, std::make_unique<GlRenderBackend>(nullptr, driverBlocks)));
        DrawList2D ui;
        // At its own size, the middle of the image; at a quarter, all of it.
        const float across = scale == 1 ? std::min(640.f, w) : w * scale, up = scale == 1 ? std::min(480.f, h) : h * scale;
        DrawQuad2D quad = demo::Box2D({0, 0, across, up}, Color::White(), image);
        if (scale == 1) quad.uv = {0.5f - across / 2 / w, 0.5f - up / 2 / h, across / w, up / h};
        ui.Add(quad);
        renderer->AddUiSource([&] { return &ui; });
        return FrameAndCapture();
      };
      const TexturePtr expected = draw(png, true), driver = draw(blocks, true), decoded = draw(blocks, false);
      ASSERT_NE(blocks->BlockFile(), "") << path << ": the blocks read";
      for (const auto& [frame, how] : {std::pair{driver, "by the driver"}, {decoded, "decoded"}}) {
        const Difference d = Compare(*frame, *expected, 24);
        // Blocks of three colours or more off one line lose some: fine detail in the small levels
        // most. A flipped, swizzled or misplaced image is off by tens on average.
        EXPECT_LT(d.mean, 2.0) << path << " at " << scale << ", " << how;
        EXPECT_LT(d.farShare, 0.02) << path << " at " << scale << ", " << how;
      }
      EXPECT_LE(Compare(*driver, *decoded, 0).largest, 2) << path << " at " << scale;
    }
  }
}

// A block file that does not read is reported and the PNG drawn instead, exactly.
TEST_F(GlRenderTest, ABrokenBlockFileDrawsThePng) {
  const std::string root = ::testing::TempDir() + "/broken-blocks";
  std::filesystem::create_directories(root);
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < 8 * 8; ++i) rgba.insert(rgba.end(), {std::uint8_t(i * 4), std::uint8_t(255 - i), 90, std::uint8_t(i * 3)});
  ASSERT_EQ(WritePngFile(root + "/Tile.png", Texture(8, 8, rgba)), "");
  std::ofstream(root + "/Tile.ktx") << "not blocks";
  TexturePtr tile = TextureCache(root).LoadTexture("Tile");
  ASSERT_EQ(tile->BlockFile(), root + "/Tile.ktx");
  DrawList2D ui;
  ui.Add(demo::Box2D({0, 0, 80, 80}, Color::White(), tile));
  renderer->AddUiSource([&] { return &ui; });
  ctx.GetLog().StartCapture();
  TexturePtr frame = FrameAndCapture();
  EXPECT_EQ(tile->BlockFile(), "") << "given up on";
  bool reported = false;
  for (const LogEntry& e : ctx.GetLog().Captured()) reported |= e.message.find("Tile.ktx") != std::string::npos;
  EXPECT_TRUE(reported);
  ui.Clear();
  ui.Add(demo::Box2D({0, 0, 80, 80}, Color::White(), LoadImageFile(root + "/Tile.png")));
  EXPECT_EQ(Compare(*frame, *FrameAndCapture(), 0).largest, 0);
  std::filesystem::remove_all(root);
}

// A camera pass under the interface is left out only where opaque images hide all of it: any
// gap, transparent texel or faded cover lets the red quad behind show.
TEST_F(GlRenderTest, ACameraPassShowsWhereverTheInterfaceDoesNotHideItAll) {
  SceneObject* cam = scene.CreateObject("Camera");
  cam->AddComponent<Camera>()->backgroundColor = Color::Black();
  auto material = MakeMaterial(Color{1, 0, 0, 1});
  material->lit = false;
  SceneObject* quad = scene.CreateObject("Quad");
  quad->GetTransform().SetPosition({0, 0, 5});
  quad->GetTransform().SetLocalScale({40, 40, 1});
  quad->AddComponent<MeshRenderer>(Mesh::Quad(), material);
  auto opaque = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{0, 0, 255, 255});
  // Blue with one transparent texel at the top left.
  auto holed = std::make_shared<Texture>(
      2, 2, std::vector<std::uint8_t>{0, 0, 255, 0, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255});
  const float w = float(ctx.GetScreen().width), h = float(ctx.GetScreen().height);
  struct Case {
    const char* what;
    std::vector<DrawQuad2D> cover;
    int x, y;
    Rgb expected;
  };
  const Case cases[] = {
      {"opaque over all", {demo::Box2D({0, 0, w, h}, Color::White(), opaque)}, 320, 240, {0, 0, 255}},
      {"two opaque halves", {demo::Box2D({0, 0, w / 2, h}, Color::White(), opaque), demo::Box2D({w / 2, 0, w / 2, h}, Color::White(), opaque)}, 320, 240, {0, 0, 255}},
      {"two halves with a gap", {demo::Box2D({0, 0, w / 2 - 4, h}, Color::White(), opaque), demo::Box2D({w / 2 + 4, 0, w / 2, h}, Color::White(), opaque)}, 320, 240, {255, 0, 0}},
      {"a transparent texel", {demo::Box2D({0, 0, w, h}, Color::White(), holed)}, 40, 440, {255, 0, 0}},
      {"faded to half", {demo::Box2D({0, 0, w, h}, Color{1, 1, 1, 0.5f}, opaque)}, 320, 240, {128, 0, 128}},
  };
  DrawList2D ui;
  renderer->AddUiSource([&] { return &ui; });
  for (const Case& c : cases) {
    ui.Clear();
    for (const DrawQuad2D& q : c.cover) ui.Add(q);
    TexturePtr frame = FrameAndCapture();
    EXPECT_TRUE(Near(PixelAt(*frame, c.x, c.y), c.expected, 3)) << c.what;
  }
}

TEST_F(GlRenderTest, MeshTexturesShowUprightAndFollowSwapsAndEdits) {
  SceneObject* cam = scene.CreateObject("Camera");
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = Color::Black();
  // Top row red, bottom row blue.
  auto upright = std::make_shared<Texture>(1, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
  auto material = MakeMaterial(Color::White(), upright);
  material->lit = false;
  SceneObject* quad = scene.CreateObject("Quad");
  quad->GetTransform().SetPosition({0, 0, 5});
  quad->GetTransform().SetLocalScale({4, 4, 1});
  quad->AddComponent<MeshRenderer>(Mesh::Quad(), material);
  Vec3 above = camera->WorldToScreenPoint({0, 1, 5}), below = camera->WorldToScreenPoint({0, -1, 5});

  TexturePtr frame = FrameAndCapture();
  EXPECT_TRUE(Near(PixelAt(*frame, int(above.x), int(above.y)), {255, 0, 0}, 1));
  EXPECT_TRUE(Near(PixelAt(*frame, int(below.x), int(below.y)), {0, 0, 255}, 1));

  material->mainTexture = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{0, 255, 0, 255});
  frame = FrameAndCapture();
  EXPECT_TRUE(Near(PixelAt(*frame, int(above.x), int(above.y)), {0, 255, 0}, 1));

  material->mainTexture = upright;
  auto& px = upright->MutablePixels();
  px[0] = 255, px[1] = 255, px[2] = 0;  // top row turns yellow
  frame = FrameAndCapture();
  EXPECT_TRUE(Near(PixelAt(*frame, int(above.x), int(above.y)), {255, 255, 0}, 1));
  EXPECT_TRUE(Near(PixelAt(*frame, int(below.x), int(below.y)), {0, 0, 255}, 1));
}

TEST_F(GlRenderTest, SpritesUnderAnOrthographicCameraShowTheirRegionFlippedAndSorted) {
  SceneObject* cam = scene.CreateObject("TapCamera");
  cam->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 5;
  camera->backgroundColor = Color::Black();
  // Left half red, right half green.
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) px.insert(px.end(), {std::uint8_t(x < 2 ? 255 : 0), std::uint8_t(x < 2 ? 0 : 255), 0, 255});
  auto texture = std::make_shared<Texture>(4, 2, px);
  auto sprite = [&](Rect region) {
    auto s = std::make_shared<Sprite>();
    s->texture = texture;
    s->pixelRect = region;
    s->pixelsPerUnit = 1;
    return s;
  };
  auto* greenOnly = scene.CreateObject("Green")->AddComponent<SpriteRenderer>(sprite({2, 0, 2, 2}));
  auto* flipped = scene.CreateObject("Flipped")->AddComponent<SpriteRenderer>(sprite({0, 0, 4, 2}));
  flipped->GetTransform().SetPosition({-3, 0, 0});
  flipped->flipX = true;
  // Behind the green one but sorted over it.
  auto* top = scene.CreateObject("Top")->AddComponent<SpriteRenderer>(sprite({0, 0, 2, 2}));
  top->GetTransform().SetPosition({3, 0, 5});
  top->sortingOrder = 1;
  top->color = {1, 1, 1, 0.5f};
  greenOnly->GetTransform().SetPosition({2, 0, 0});

  TexturePtr frame = FrameAndCapture();
  auto at = [&](Vec3 world) {
    Vec3 p = camera->WorldToScreenPoint(world);
    return PixelAt(*frame, int(p.x), int(p.y));
  };
  EXPECT_TRUE(Near(at({1.5f, 0.5f, 0}), {0, 255, 0}, 1)) << "only the region is drawn";
  EXPECT_TRUE(Near(at({-4.5f, 0, 0}), {0, 255, 0}, 1)) << "flipped: green on the left";
  EXPECT_TRUE(Near(at({-1.5f, 0, 0}), {255, 0, 0}, 1));
  EXPECT_TRUE(Near(at({2.5f, 0.5f, 0}), {128, 128, 0}, 2)) << "half-opaque red over green";
  EXPECT_TRUE(Near(at({3.5f, 0, 0}), {128, 0, 0}, 2)) << "half-opaque red over the background";
  EXPECT_TRUE(Near(at({4.5f, 0, 0}), {0, 0, 0}, 0));
  EXPECT_TRUE(Near(at({0, 3, 0}), {0, 0, 0}, 0));
}

TEST_F(GlRenderTest, GpuCopiesAreFreedWithTheirLastOwner) {
  scene.CreateObject("Camera")->AddComponent<Camera>();
  SceneObject* box = scene.CreateObject("Box");
  box->GetTransform().SetPosition({0, 0, 5});
  box->AddComponent<MeshRenderer>(Mesh::Box(), MakeMaterial(Color::White(), demo::DiscTexture(8)));
  FrameAndCapture();
  std::size_t textures = backend->TextureCount(), meshes = backend->MeshCount();
  EXPECT_GE(textures, 1u);
  EXPECT_EQ(meshes, 1u);
  scene.Destroy(box);
  FrameAndCapture();  // destroyed at the end of this frame
  FrameAndCapture();  // released at the start of this one
  EXPECT_EQ(backend->MeshCount(), 0u);
  EXPECT_EQ(backend->TextureCount(), textures - 1);
}

using DemoSceneTest = GlWindowTest<1280, 720>;

TEST_F(DemoSceneTest, ScreenshotOfTheDemoSceneIsWrittenAsPng) {
  demo::DemoScene d;
  demo::BuildWorld(scene, d);
  demo::BuildUi(ctx.GetScreen(), d);
  renderer->AddUiSource([&] { return &d.ui; });
  for (int i = 0; i < 40; ++i) {
    ctx.Frame(1 / 60.f);
    window->Swap();
  }
  std::string dir = std::string(QUORVELLA_BINARY_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  std::string path = dir + "/demo-scene.png";
  ASSERT_EQ(renderer->SaveScreenshot(path), "");
  TexturePtr png = LoadImageFile(path);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->Width(), ctx.GetScreen().width);
  EXPECT_EQ(png->Height(), ctx.GetScreen().height);
  float s = ctx.GetScreen().height / 1080.0f;
  EXPECT_TRUE(Near(PixelAt(*png, int(80 * s), int(410 * s)), ToRgb({0.15f, 0.65f, 0.3f, 1}), 2)) << "button";
  EXPECT_TRUE(Near(PixelAt(*png, int(120 * s), int(230 * s)), {255, 255, 255}, 1)) << "opaque disc";
  // Where the half-opaque disc covers only the background, it shows half way between them.
  Rgb behind = ToRgb(d.camera->backgroundColor);
  Rgb mixed = PixelAt(*png, int(380 * s), int(270 * s));
  EXPECT_TRUE(Near(mixed, {(behind.r + 255) / 2, (behind.g + 255) / 2, (behind.b + 255) / 2}, 3));
}

}  // namespace
}  // namespace engine::render
