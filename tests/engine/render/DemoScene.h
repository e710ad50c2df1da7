/*
 * Builds the scene in two halves that share one DemoScene. BuildWorld creates the objects and
 * keeps pointers to those a caller may want to change; BuildUi fills the draw list from the
 * screen's size and can be called again after a resize. Build does both in a new scene, while a
 * caller that already has a scene calls the two itself. The draw list is only filled here: the
 * caller has to hand it to a renderer.
 */
#pragma once
// A scene that shows what the renderer does: a lit board with a six-coloured cube, chips and a
// particle burst under a perspective camera, and a hand-made user-interface list over it (bars,
// a translucent panel, texts from small to large, a clipped scroll list, a soft-edged image).
// Shared by the drawing tests and the render benchmark.
#include <cmath>
#include <string>

#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace demo {

using namespace engine;
using namespace engine::render;

// The order is that of the faces in BoxFaces, and the board's squares use it too, so reordering
// the colours changes both.
inline const Color kFaceColors[6] = {
    {0.90f, 0.10f, 0.10f, 1},  // right: red
    {0.10f, 0.75f, 0.20f, 1},  // left: green
    {0.15f, 0.30f, 0.95f, 1},  // up: blue
    {0.95f, 0.85f, 0.10f, 1},  // down: yellow
    {0.95f, 0.35f, 0.75f, 1},  // forward: pink
    {0.95f, 0.95f, 0.95f, 1},  // back: white
};

inline MeshPtr ColouredCube(float size) {
  BoxFaces faces;
  for (std::size_t i = 0; i < 6; ++i) faces.colors[i] = kFaceColors[i];
  return Mesh::Box({size, size, size}, faces);
}

// Six coloured squares in two rows with a light grid, as a board texture.
inline TexturePtr BoardTexture(int cell) {
  int w = cell * 3, h = cell * 2;
  // The cast comes first so that the product is computed in std::size_t, not in int.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Integer division finds the square. With cells of 64, pixel (130, 70) is in column 2 of row
      // 1, so it takes colour 5.
      const Color& c = kFaceColors[static_cast<std::size_t>((y / cell) * 3 + x / cell)];
      // The line is three pixels wide along the low x and y edges of each square.
      bool line = x % cell < 3 || y % cell < 3;
      auto at = (static_cast<std::size_t>(y) * w + x) * 4;
      // Scaling by 230 instead of 255 keeps the squares darker than the grid: a channel of 0.95
      // becomes 218 against the line's 250.
      px[at] = static_cast<std::uint8_t>(line ? 250 : c.r * 230);
      px[at + 1] = static_cast<std::uint8_t>(line ? 240 : c.g * 230);
      px[at + 2] = static_cast<std::uint8_t>(line ? 220 : c.b * 230);
      px[at + 3] = 255;
    }
  return std::make_shared<Texture>(w, h, std::move(px), "board");
}

// A white disc with a soft, anti-aliased edge and a ring: transparent outside.
inline TexturePtr DiscTexture(int side) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(side) * side * 4);
  float r = side * 0.5f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Measures from the pixel's centre, hence the half, so the disc comes out symmetrical.
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      // Opacity falls from 1 to 0 over the last pixel of the radius. With a side of 256 the radius
      // is 128, and a distance of 127.5 gives 0.5, stored as 127.
      float alpha = std::clamp(r - d, 0.0f, 1.0f);
      bool ring = d > r * 0.72f && d < r * 0.82f;
      auto at = (static_cast<std::size_t>(y) * side + x) * 4;
      px[at] = ring ? 200 : 255;
      px[at + 1] = ring ? 40 : 255;
      px[at + 2] = ring ? 40 : 255;
      px[at + 3] = static_cast<std::uint8_t>(alpha * 255);
    }
  return std::make_shared<Texture>(side, side, std::move(px), "disc");
}

inline DrawQuad2D Box2D(Rect r, Color color, TexturePtr texture = nullptr) {
  DrawQuad2D q;
  // Corners go from bottom left through top left and top right to bottom right, with y upwards.
  // Code that reads a quad's bounds takes corner 0 as the lowest and corner 2 as the highest.
  q.corners[0] = {r.x, r.y};
  q.corners[1] = {r.x, r.y + r.height};
  q.corners[2] = {r.x + r.width, r.y + r.height};
  q.corners[3] = {r.x + r.width, r.y};
  q.color = color;
  q.texture = std::move(texture);
  return q;
}

// The font size is in screen pixels, so callers scale it along with the rectangle.
inline DrawText2D Label(std::string text, Rect r, float size, Color color, TextAnchor anchor, bool bold = false) {
  DrawText2D t;
  t.text = std::move(text);
  t.rect = r;
  t.fontSize = size;
  t.color = color;
  t.alignment = anchor;
  t.bold = bold;
  return t;
}

// The raw pointers refer to components that belong to the scene's objects, so they are valid only
// while those objects exist. The material, the texture and the list are held here.
struct DemoScene {
  Camera* camera = nullptr;
  MeshRenderer* cube = nullptr;
  MaterialPtr boardMaterial;
  ParticleSystem* burst = nullptr;
  TexturePtr disc;
  DrawList2D ui;
};

inline void BuildWorld(Scene& scene, DemoScene& demo) {
  SceneObject* cam = scene.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->GetTransform().SetPosition({0, 4.2f, -6.5f});
  // Pitched down by 32 degrees from a height of 4.2, the view's centre meets the board about 6.7
  // units ahead, close to its middle.
  cam->GetTransform().SetEulerAngles({32, 0, 0});
  demo.camera = cam->AddComponent<Camera>();
  demo.camera->backgroundColor = {0.10f, 0.13f, 0.22f, 1};

  SceneObject* sun = scene.CreateObject("Sun");
  sun->GetTransform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>()->intensity = 0.8f;

  demo.boardMaterial = MakeMaterial(Color::White(), BoardTexture(64));
  SceneObject* board = scene.CreateObject("Board");
  board->AddComponent<MeshRenderer>(Mesh::Plane({7.5f, 5}), demo.boardMaterial);

  SceneObject* die = scene.CreateObject("Die");
  // The height is half the cube's size, so it stands on the board.
  die->GetTransform().SetPosition({-0.6f, 0.75f, -0.4f});
  die->GetTransform().SetEulerAngles({0, 35, 0});
  demo.cube = die->AddComponent<MeshRenderer>(ColouredCube(1.5f), MakeMaterial());

  // One mesh serves all the chips; each gets a material of its own for its colour.
  auto chipMesh = Mesh::Cylinder(0.45f, 0.12f, 40);
  const Color chipColors[] = {{0.8f, 0.1f, 0.1f, 1}, {0.1f, 0.3f, 0.8f, 1}, {0.1f, 0.6f, 0.2f, 1}};
  for (int i = 0; i < 5; ++i) {
    SceneObject* chip = scene.CreateObject("Chip" + std::to_string(i));
    // Chips are 0.12 thick and 0.13 apart, which leaves a thin gap so that their faces never
    // coincide. The fifth is centred at 0.58.
    chip->GetTransform().SetPosition({1.9f, 0.06f + i * 0.13f, 0.8f});
    chip->AddComponent<MeshRenderer>(chipMesh, MakeMaterial(chipColors[i % 3]));
  }

  SceneObject* sparks = scene.CreateObject("Sparks");
  sparks->GetTransform().SetPosition({1.9f, 0.8f, 0.8f});
  demo.burst = sparks->AddComponent<ParticleSystem>();
  demo.burst->burstCount = 40;
  demo.burst->startSpeed = 2.5f;
  demo.burst->startSize = 0.09f;
  demo.burst->endSize = 0.03f;
  demo.burst->gravity = {0, -3, 0};
  demo.burst->startColor = {1, 0.85f, 0.2f, 1};
  demo.burst->endColor = {1, 0.5f, 0.1f, 0.2f};
  demo.burst->loop = true;
  demo.burst->startLifetime = 1.2f;
  demo.burst->Play();
}

inline void BuildUi(const Screen& screen, DemoScene& demo) {
  DrawList2D& ui = demo.ui;
  // Starting from an empty list lets the interface be rebuilt without doubling its contents.
  ui.Clear();
  auto W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
  // Only the height sets the scale: on a screen 720 high it is 2/3 and the 90 unit bar is 60
  // pixels. Width only moves what is placed from the right edge.
  float s = H / 1080;  // the interface's scale on this screen
  ui.Add(Box2D({0, H - 90 * s, W, 90 * s}, {0.05f, 0.06f, 0.10f, 0.85f}));
  ui.Add(Label("Quorvella", {24 * s, H - 90 * s, 600 * s, 90 * s}, 46 * s, {1, 0.85f, 0.3f, 1},
               TextAnchor::MiddleLeft, true));
  ui.Add(Label("12,500 coins", {W - 624 * s, H - 90 * s, 600 * s, 90 * s}, 34 * s, Color::White(),
               TextAnchor::MiddleRight));

  Rect panel{W - 640 * s, 120 * s, 600 * s, 780 * s};
  ui.Add(Box2D(panel, {0.02f, 0.02f, 0.05f, 0.6f}));
  // y goes up, so the texts start 20 units below the panel's top and each one first moves y down
  // by its own height.
  float y = panel.y + panel.height - 20 * s;
  for (float size : {14.0f, 20.0f, 28.0f, 40.0f, 56.0f}) {
    float h = size * 1.35f * s;
    y -= h;
    ui.Add(Label("Stake 100 \xC2\xB7 " + std::to_string(static_cast<int>(size)) + "px",
                 {panel.x + 24 * s, y, panel.width - 48 * s, h}, size * s, Color::White(), TextAnchor::MiddleLeft));
  }
  // A scroll list: rows run past its viewport and are clipped to it.
  Rect view{panel.x + 24 * s, panel.y + 24 * s, panel.width - 48 * s, 300 * s};
  ui.Add(Box2D(view, {1, 1, 1, 0.08f}));
  for (int row = 0; row < 6; ++row) {
    // Rows are 62 high at a spacing of 70, and the added 35 pushes the list up by half a row. In a
    // view 300 high the first row spans 265 to 327 and is cut at the top, the fifth spans -15 to
    // 47 and is cut at the bottom, and the sixth lies wholly outside.
    Rect r{view.x, view.y + view.height - (row + 1) * 70 * s + 35 * s, view.width, 62 * s};
    DrawQuad2D back = Box2D(r, row % 2 ? Color{0.25f, 0.3f, 0.5f, 0.9f} : Color{0.35f, 0.2f, 0.45f, 0.9f});
    back.clipped = true;
    back.clip = view;
    ui.Add(back);
    DrawText2D t = Label(std::to_string(row + 1) + ".  Player" + std::to_string(3071 + row * 17) + "   " +
                             std::to_string(980000 - row * 123456) + " coins",
                         {r.x + 16 * s, r.y, r.width - 32 * s, r.height}, 26 * s, Color::White(), TextAnchor::MiddleLeft);
    t.wrap = false;
    // The text needs the clip as well; the one on the row's background does not reach it.
    t.clipped = true;
    t.clip = view;
    ui.Add(t);
  }
  // Kept in the DemoScene, so a rebuilt interface draws the same texture again and does not make a
  // new one.
  if (!demo.disc) demo.disc = DiscTexture(256);
  ui.Add(Box2D({60 * s, 120 * s, 220 * s, 220 * s}, Color::White(), demo.disc));
  // Added after the opaque disc and overlapping its corner, so it blends partly over that disc and
  // partly over the world.
  ui.Add(Box2D({200 * s, 160 * s, 220 * s, 220 * s}, {1, 1, 1, 0.5f}, demo.disc));  // half group opacity
  Rect button{60 * s, 400 * s, 360 * s, 110 * s};
  ui.Add(Box2D(button, {0.15f, 0.65f, 0.3f, 1}));
  ui.Add(Label("PLAY", button, 52 * s, Color::White(), TextAnchor::MiddleCenter, true));
}

inline void Build(Context& ctx, DemoScene& demo) {
  Scene& scene = ctx.CreateEmptyScene("Demo");
  BuildWorld(scene, demo);
  // The screen is read once, here, so a later change of size needs another BuildUi call.
  BuildUi(ctx.GetScreen(), demo);
}

}  // namespace demo
