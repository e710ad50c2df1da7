/*
 * Turns an owned-index into a small tree of simple shapes in the scene. BuildFurniture checks the
 * index, makes one named group under the parent and passes it to the item's builder, which hangs
 * its parts on that group. Parts are placed by their centres, so a part's underside is its y less
 * half its height, and the heights within a builder depend on each other: raising one part means
 * moving what rests on it. The colours are shared constants, and the builders keep no state. Only
 * the painting takes something from outside, its picture.
 */
#include "game/scenes/FurnitureModels.h"

#include <array>
#include <cmath>
#include <string>

#include "game/scenes/ModelKit.h"

namespace {
using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using ModelKit::Ball;
using ModelKit::Block;
using ModelKit::Cone;
using ModelKit::Look;
using ModelKit::Rod;

// The inner braces hold the colour alone, so the rest of Look keeps its defaults; a part that
// needs other values writes them in place, as the television's screen does.
const Look kWood{{0.55f, 0.34f, 0.18f, 1}};
const Look kDarkWood{{0.30f, 0.18f, 0.09f, 1}};
const Look kGold{{0.93f, 0.74f, 0.30f, 1}};
const Look kSilver{{0.78f, 0.80f, 0.82f, 1}};
const Look kBlack{{0.08f, 0.07f, 0.08f, 1}};
const Look kCream{{0.96f, 0.92f, 0.80f, 1}};
const Look kWhite{{0.97f, 0.97f, 0.97f, 1}};
const Look kLeaf{{0.20f, 0.58f, 0.24f, 1}};
constexpr float kModelScale = 1.8f;

// Puts a leg at each corner of a rectangle round the model's origin. The centres lie at half the
// height, so the feet are at y 0 and the tops at `height`, where the caller's seat or table top
// has to begin.
void Legs(SceneObject& model, float halfWidth, float halfDepth, float height, Look look) {
  for (float x : {-halfWidth, halfWidth})
    for (float z : {-halfDepth, halfDepth}) Rod(model, "Leg", 0.035f, height, look, {x, height / 2, z});
}

void Armchair(SceneObject& m) {
  const Look teal{{0.12f, 0.54f, 0.54f, 1}}, light{{0.20f, 0.64f, 0.62f, 1}};
  Legs(m, 0.36f, 0.3f, 0.12f, kDarkWood);
  // The seat, 0.3 high about 0.27, runs from the legs' tops at 0.12 up to 0.42, and the cushion
  // rests on it from 0.42 to 0.54.
  Block(m, "Seat", {0.9f, 0.3f, 0.8f}, teal, {0, 0.27f, 0});
  Block(m, "Cushion", {0.62f, 0.12f, 0.62f}, light, {0, 0.48f, -0.04f});
  Block(m, "Back", {0.9f, 0.75f, 0.2f}, teal, {0, 0.72f, 0.32f});
  for (float x : {-0.38f, 0.38f}) Block(m, "Arm", {0.16f, 0.32f, 0.8f}, teal, {x, 0.56f, 0});
}

void CoffeeTable(SceneObject& m) {
  Legs(m, 0.52f, 0.24f, 0.4f, kWood);
  Block(m, "Top", {1.2f, 0.06f, 0.6f}, kWood, {0, 0.43f, 0});
  Cone(m, "Vase", 0.07f, 0.1f, 0.22f, {{0.23f, 0.49f, 0.85f, 1}}, {0, 0.57f, 0});
  Ball(m, "Flower", 0.06f, {{1.0f, 0.44f, 0.66f, 1}}, {-0.05f, 0.72f, 0});
  Ball(m, "Flower", 0.06f, {{1.0f, 0.82f, 0.25f, 1}}, {0.06f, 0.74f, 0.02f});
}

void Television(SceneObject& m) {
  Block(m, "Stand", {1.5f, 0.45f, 0.45f}, kDarkWood, {0, 0.225f, 0});
  Block(m, "Foot", {0.4f, 0.04f, 0.25f}, kBlack, {0, 0.47f, 0});
  Rod(m, "Neck", 0.04f, 0.12f, kBlack, {0, 0.55f, 0});
  Block(m, "Frame", {1.6f, 0.92f, 0.07f}, kBlack, {0, 1.07f, 0});
  // The picture is layered towards the viewer: the frame's front is at z -0.035, the screen's at
  // -0.045 and the hill's at -0.05. Surfaces in one plane would flicker.
  Block(m, "Screen", {1.5f, 0.82f, 0.01f}, {{0.36f, 0.72f, 1.0f, 1}, false}, {0, 1.07f, -0.04f});
  Block(m, "Hill", {0.9f, 0.25f, 0.01f}, {{0.20f, 0.56f, 0.25f, 1}, false}, {-0.2f, 0.8f, -0.045f}, {0, 0, 12});
  Ball(m, "Sun", 0.07f, {{1.0f, 0.95f, 0.6f, 1}, false}, {0.5f, 1.3f, -0.05f}, {1, 1, 0.1f});
}

void Sofa(SceneObject& m) {
  const Look red{{0.72f, 0.20f, 0.17f, 1}}, light{{0.82f, 0.30f, 0.25f, 1}};
  Legs(m, 1.2f, 0.34f, 0.12f, kDarkWood);
  Block(m, "Base", {2.6f, 0.3f, 0.9f}, red, {0, 0.27f, 0});
  Block(m, "Back", {2.6f, 0.7f, 0.22f}, red, {0, 0.7f, 0.34f});
  for (float x : {-1.19f, 1.19f}) Block(m, "Arm", {0.22f, 0.62f, 0.9f}, red, {x, 0.43f, 0});
  // Three cushions 0.7 wide at a pitch of 0.72 leave gaps of 0.02, and the outer ones end at 1.07,
  // just short of the arms' inner faces at 1.08.
  for (float x : {-0.72f, 0.0f, 0.72f}) Block(m, "Cushion", {0.7f, 0.14f, 0.66f}, light, {x, 0.49f, -0.06f});
}

void Chandelier(SceneObject& m) {
  // The origin stays at floor level and the lamp hangs far above it: the chain runs from 3.05 to
  // 4.45.
  Rod(m, "Chain", 0.02f, 1.4f, kGold, {0, 3.75f, 0});
  Ball(m, "Bowl", 0.22f, kGold, {0, 3.0f, 0});
  Cone(m, "Ring", 0.55f, 0.5f, 0.06f, kGold, {0, 3.1f, 0}, 28);
  for (int i = 0; i < 6; ++i) {
    // Six candles stand 60 degrees apart on a circle of radius 0.5; i = 1 gives x 0.25 and z
    // 0.433. The flame and the crystal are offset from the same point, so they move with the
    // candle.
    const float a = glm::radians(60.0f * float(i));
    const Vec3 at{0.5f * std::cos(a), 3.2f, 0.5f * std::sin(a)};
    Rod(m, "Candle", 0.03f, 0.16f, kCream, at);
    Ball(m, "Flame", 0.035f, {{1.0f, 0.78f, 0.25f, 1}, false}, at + Vec3(0, 0.12f, 0), {1, 1.6f, 1});
    Ball(m, "Crystal", 0.045f, {{0.78f, 0.92f, 1.0f, 1}, false}, at - Vec3(0, 0.2f, 0), {1, 1.8f, 1});
  }
}

void Piano(SceneObject& m) {
  const Look lacquer{{0.10f, 0.09f, 0.10f, 1}};
  Block(m, "Body", {1.5f, 1.25f, 0.5f}, lacquer, {0, 0.625f + 0.1f, 0.1f});
  Block(m, "Keybed", {1.5f, 0.1f, 0.32f}, lacquer, {0, 0.74f, -0.3f});
  Block(m, "Keys", {1.38f, 0.03f, 0.2f}, kWhite, {0, 0.805f, -0.34f});
  // The step of 0.069 is a twentieth of the keyboard's 1.38. Leaving out remainders 2 and 6 of 7
  // gives the groups of two and three: 0 and 1, then 3, 4 and 5, then 7 and 8.
  for (int k = 0; k < 20; ++k) {
    if (k % 7 == 2 || k % 7 == 6) continue;  // the gaps of the black keys
    Block(m, "BlackKey", {0.035f, 0.03f, 0.11f}, kBlack, {-0.66f + 0.069f * float(k), 0.83f, -0.3f});
  }
  Block(m, "MusicStand", {0.6f, 0.26f, 0.02f}, kCream, {0, 1.1f, -0.16f}, {-12, 0, 0});
  for (float x : {-0.7f, 0.7f}) Block(m, "Leg", {0.08f, 0.7f, 0.08f}, lacquer, {x, 0.35f, -0.4f});
  // The bench is a group of its own, so that Legs can work round the bench's centre instead of the
  // piano's.
  SceneObject& bench = ModelKit::Group(m, "Bench", {0, 0, -0.85f});
  Block(bench, "Seat", {0.8f, 0.08f, 0.34f}, lacquer, {0, 0.48f, 0});
  Legs(bench, 0.34f, 0.12f, 0.44f, lacquer);
}

void ModelCar(SceneObject& m) {
  const Look paint{{0.85f, 0.13f, 0.16f, 1}}, glass{{0.66f, 0.88f, 1.0f, 1}};
  // On the shelf the car points along the wall.
  Block(m, "Body", {0.09f, 0.06f, 0.34f}, paint, {0, 0.055f, 0});
  Block(m, "Cabin", {0.08f, 0.05f, 0.16f}, glass, {0, 0.105f, 0.01f});
  // A wheel's centre is as high as its radius, 0.028, so it touches the ground; the 90 degrees
  // about z lay the rod's axis across the car.
  for (float z : {-0.11f, 0.11f})
    for (float x : {-0.05f, 0.05f}) Rod(m, "Wheel", 0.028f, 0.02f, kBlack, {x, 0.028f, z}, {0, 0, 90}, 12);
}

void FloorLamp(SceneObject& m) {
  Cone(m, "Base", 0.2f, 0.16f, 0.05f, kSilver, {0, 0.025f, 0});
  Rod(m, "Pole", 0.025f, 1.45f, kSilver, {0, 0.75f, 0});
  Cone(m, "Shade", 0.3f, 0.17f, 0.36f, {{1.0f, 0.86f, 0.5f, 1}, false}, {0, 1.55f, 0});
}

// The layers all start at the floor, since each centre is at half the layer's thickness, and each
// is thicker than the one before: the tops lie at 0.01, 0.016, 0.02, 0.024 and 0.028. Equal tops
// would flicker where they overlap.
void Rug(SceneObject& m) {
  Block(m, "Fringe", {2.4f, 0.01f, 1.5f}, kCream, {0, 0.005f, 0});
  Block(m, "Border", {2.2f, 0.016f, 1.5f}, kGold, {0, 0.008f, 0});
  Block(m, "Field", {2.0f, 0.02f, 1.3f}, {{0.66f, 0.2f, 0.16f, 1}}, {0, 0.01f, 0});
  Block(m, "Diamond", {0.62f, 0.024f, 0.62f}, {{0.12f, 0.37f, 0.66f, 1}}, {0, 0.012f, 0}, {0, 45, 0});
  Block(m, "Heart", {0.26f, 0.028f, 0.26f}, kGold, {0, 0.014f, 0}, {0, 45, 0});
}

void ModelYacht(SceneObject& m) {
  // The scale turns the round cone into a hull: the upper radius of 0.09 becomes a deck about
  // 0.108 wide and 0.396 long.
  Cone(m, "Hull", 0.06f, 0.09f, 0.05f, kWhite, {0, 0.035f, 0}).GetTransform().SetLocalScale({0.6f, 1, 2.2f});
  Rod(m, "Mast", 0.006f, 0.32f, kDarkWood, {0, 0.2f, 0});
  Cone(m, "Sail", 0.1f, 0, 0.26f, kCream, {0, 0.19f, 0.05f}, 3).GetTransform().SetLocalScale({0.12f, 1, 0.9f});
  Block(m, "Stand", {0.05f, 0.03f, 0.2f}, kDarkWood, {0, 0.0f, 0});
}

void Plant(SceneObject& m) {
  Cone(m, "Pot", 0.16f, 0.22f, 0.36f, {{0.78f, 0.39f, 0.23f, 1}}, {0, 0.18f, 0});
  // Turned by 45 degrees, the square's corners reach 0.212 from the centre, just inside the pot's
  // rim of 0.22.
  Block(m, "Soil", {0.3f, 0.02f, 0.3f}, kDarkWood, {0, 0.35f, 0}, {0, 45, 0});
  for (int i = 0; i < 7; ++i) {
    const float turn = 360.0f / 7 * float(i);
    // The group sits at the pot's top and carries the rotation, so a leaf leans from its root and
    // not about its middle. The first leaf stands upright; the other six lean by 28 degrees, each
    // turned about 51 degrees further.
    SceneObject& leaf = ModelKit::Group(m, "Leaf", {0, 0.36f, 0}, {i == 0 ? 0.0f : 28.0f, turn, 0});
    Ball(leaf, "Blade", 0.1f, i % 2 ? kLeaf : Look{{0.28f, 0.68f, 0.30f, 1}}, {0, 0.35f, 0}, {0.9f, 3.6f, 0.35f});
  }
}

void ModelJet(SceneObject& m) {
  Rod(m, "Fuselage", 0.028f, 0.36f, kWhite, {0, 0.08f, 0}, {90, 0, 0}, 12);
  // Turning by -90 degrees about x points the cone's tip to -z, and its base meets the fuselage's
  // front end at -0.18.
  Cone(m, "Nose", 0.028f, 0.0f, 0.06f, kWhite, {0, 0.08f, -0.21f}, 12).GetTransform().SetLocalEulerAngles({-90, 0, 0});
  Block(m, "Wings", {0.34f, 0.008f, 0.08f}, kSilver, {0, 0.075f, 0.01f});
  Block(m, "Tail", {0.008f, 0.08f, 0.05f}, kSilver, {0, 0.12f, 0.16f});
  Block(m, "Stripe", {0.058f, 0.01f, 0.3f}, {{0.16f, 0.44f, 0.86f, 1}}, {0, 0.09f, 0});
  Rod(m, "Stand", 0.008f, 0.06f, kDarkWood, {0, 0.03f, 0});
}

void Aquarium(SceneObject& m) {
  Block(m, "Cabinet", {1.3f, 0.7f, 0.5f}, kDarkWood, {0, 0.35f, 0});
  Block(m, "Sand", {1.18f, 0.08f, 0.4f}, {{0.91f, 0.82f, 0.55f, 1}}, {0, 0.74f, 0});
  Block(m, "Water", {1.18f, 0.56f, 0.4f}, {{0.25f, 0.62f, 0.92f, 1}, true, 0.55f}, {0, 1.06f, 0});
  Block(m, "Rim", {1.26f, 0.05f, 0.46f}, kBlack, {0, 1.37f, 0});
  for (auto [at, color] : {std::pair{Vec3(-0.2f, 1.05f, -0.08f), Color{1.0f, 0.54f, 0.13f, 1}},
                           std::pair{Vec3(0.28f, 1.18f, 0.02f), Color{1.0f, 0.85f, 0.2f, 1}}}) {
    Ball(m, "Fish", 0.06f, {color}, at, {1.6f, 1, 0.6f});
    // The quarter turn about z points the cone's tip at the body, which leaves the wide end as the
    // tail fin.
    Cone(m, "Tail", 0.05f, 0, 0.08f, {color}, at + Vec3(0.13f, 0, 0), 3).GetTransform().SetLocalEulerAngles({0, 0, 90});
  }
  Ball(m, "Weed", 0.05f, kLeaf, {-0.45f, 0.98f, 0.05f}, {0.6f, 4, 0.6f});
}

// Unlike the standing pieces, the painting is centred on its origin, so the caller places it by
// its middle. With no cache, or when the cache returns no texture, a cream block takes the
// picture's place.
void Painting(SceneObject& m, engine::render::TextureCache* textures) {
  Block(m, "Frame", {1.3f, 0.95f, 0.05f}, kGold, {0, 0, 0});
  // The store icon's canvas, within its drawn frame (192 pixels).
  const engine::Rect canvas{34 / 192.0f, 46 / 192.0f, 124 / 192.0f, 98 / 192.0f};
  engine::render::TexturePtr texture = textures ? textures->LoadTexture("Icons/Store/Painting") : nullptr;
  if (texture) ModelKit::Picture(m, "Canvas", {1.16f, 0.82f}, texture, canvas, true, {0, 0, -0.03f});
  else Block(m, "Canvas", {1.16f, 0.82f, 0.01f}, kCream, {0, 0, -0.03f});
}

void Bookshelf(SceneObject& m) {
  Block(m, "BackPanel", {1.4f, 2.2f, 0.04f}, kDarkWood, {0, 1.1f, 0.18f});
  for (float x : {-0.68f, 0.68f}) Block(m, "Side", {0.05f, 2.2f, 0.4f}, kWood, {x, 1.1f, 0});
  const std::array<Color, 5> covers{Color{0.75f, 0.22f, 0.17f, 1}, Color{0.16f, 0.44f, 0.86f, 1},
                                    Color{0.88f, 0.66f, 0.18f, 1}, Color{0.15f, 0.68f, 0.38f, 1},
                                    Color{0.56f, 0.27f, 0.68f, 1}};
  for (int shelf = 0; shelf < 5; ++shelf) {
    const float y = 0.04f + 0.53f * float(shelf);
    Block(m, "Shelf", {1.32f, 0.04f, 0.38f}, kWood, {0, y, 0});
    // The fifth board, at 2.16, is the top of the case and carries no books.
    if (shelf == 4) break;
    for (int b = 0; b < 9; ++b) {
      // Heights cycle through 0.30, 0.34 and 0.38, starting one step later on each shelf; the
      // clear space between boards is 0.49, so the tallest still fits. The covers shift by two per
      // shelf, so that no column repeats its colour on the next shelf.
      const float h = 0.3f + 0.04f * float((b + shelf) % 3);
      Block(m, "Book", {0.11f, h, 0.26f}, {covers[std::size_t(b + 2 * shelf) % covers.size()]},
            {-0.56f + 0.135f * float(b), y + 0.02f + h / 2, 0});
    }
  }
}

void GrandfatherClock(SceneObject& m) {
  Block(m, "Plinth", {0.6f, 0.3f, 0.38f}, kDarkWood, {0, 0.15f, 0});
  Block(m, "Case", {0.5f, 1.3f, 0.32f}, kWood, {0, 0.95f, 0});
  Block(m, "Window", {0.3f, 0.8f, 0.01f}, kBlack, {0, 0.95f, -0.165f});
  Rod(m, "PendulumRod", 0.008f, 0.55f, kGold, {0, 1.05f, -0.17f});
  Rod(m, "Bob", 0.07f, 0.02f, kGold, {0, 0.75f, -0.17f}, {90, 0, 0});
  Block(m, "Hood", {0.6f, 0.5f, 0.38f}, kDarkWood, {0, 1.85f, 0});
  Rod(m, "Face", 0.19f, 0.02f, kCream, {0, 1.85f, -0.2f}, {90, 0, 0}, 28);
  Block(m, "HourHand", {0.02f, 0.1f, 0.01f}, kBlack, {0.03f, 1.88f, -0.215f}, {0, 0, -40});
  // The hand is 0.15 long about 1.92, so its lower end lies at the face's centre, 1.85.
  Block(m, "MinuteHand", {0.015f, 0.15f, 0.01f}, kBlack, {0, 1.92f, -0.215f});
  Cone(m, "Crown", 0.3f, 0.05f, 0.14f, kDarkWood, {0, 2.17f, 0}, 4);
}

void Bed(SceneObject& m) {
  Block(m, "Frame", {1.8f, 0.32f, 2.2f}, kWood, {0, 0.2f, 0});
  Block(m, "Mattress", {1.7f, 0.22f, 2.1f}, kCream, {0, 0.46f, 0});
  Block(m, "Blanket", {1.74f, 0.06f, 1.4f}, {{0.23f, 0.43f, 0.85f, 1}}, {0, 0.6f, -0.36f});
  for (float x : {-0.42f, 0.42f}) Block(m, "Pillow", {0.7f, 0.14f, 0.36f}, kWhite, {x, 0.64f, 0.8f});
  Block(m, "Headboard", {1.9f, 1.15f, 0.1f}, kWood, {0, 0.6f, 1.1f});
  Block(m, "Footboard", {1.9f, 0.5f, 0.08f}, kWood, {0, 0.3f, -1.1f});
}
}  // namespace

engine::SceneObject* BuildFurniture(engine::SceneObject& parent, int ownedIndex, engine::render::TextureCache* textures) {
  static const char* names[] = {"Armchair",   "CoffeeTable", "Television", "Sofa",     "Chandelier", "Piano",
                                "ModelCar",   "FloorLamp",   "Rug",        "ModelYacht", "PottedPlant", "ModelJet",
                                "Aquarium",   "Painting",    "Bookshelf",  "GrandfatherClock", "Bed"};
  // Index 12 is the first name and 28 the last of the 17. Any other index returns before a group
  // is made, so the parent stays untouched.
  const int i = ownedIndex - 12;
  if (i < 0 || i >= int(std::size(names))) return nullptr;
  SceneObject& model = ModelKit::Group(parent, names[i], {0, 0, 0});
  // The cases must keep the order of `names`. Only 28 reaches the default, and a name added
  // without its own case would be built as a bed.
  switch (ownedIndex) {
    case 12: Armchair(model); break;
    case 13: CoffeeTable(model); break;
    case 14: Television(model); break;
    case 15: Sofa(model); break;
    case 16: Chandelier(model); break;
    case 17: Piano(model); break;
    case 18: ModelCar(model); break;
    case 19: FloorLamp(model); break;
    case 20: Rug(model); break;
    case 21: ModelYacht(model); break;
    case 22: Plant(model); break;
    case 23: ModelJet(model); break;
    case 24: Aquarium(model); break;
    case 25: Painting(model, textures); break;
    case 26: Bookshelf(model); break;
    case 27: GrandfatherClock(model); break;
    default: Bed(model); break;
  }
  // The models are made at their scale of the wall shelf, large enough to be seen from the door.
  if (ownedIndex == 18 || ownedIndex == 21 || ownedIndex == 23) model.GetTransform().SetLocalScale(Vec3(kModelScale));
  return &model;
}
