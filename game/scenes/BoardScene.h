#pragma once
// The table of the main scene: the board with its six colours and their tap colliders, the floor
// and walls the dice stay within, the chute with its pegs, the holder with the three dice, the
// camera rig and the light, with the board's controllers wired to each other.
//
// Frame: the board's centre at the origin, its top at y = 0, the chute behind it (+z), the camera
// in front (−z). Lengths in metres, angles in degrees.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine::ui {
class Slider;
}

// Physics layers of the table.
struct BoardLayers {
  static constexpr int kColor = 8;       // the six colour colliders, only for taps
  static constexpr int kCube = 9;        // the dice
  static constexpr int kChute = 10;      // the holder and the chute's walls
  static constexpr int kBoard = 11;      // "CubeBoard": the floor the dice rest on
  static constexpr int kBoardSide = 12;  // "CubeBoardSide": the walls, and the chute's slope with its pegs
};

// The shapes and surfaces below were measured as a whole: the dice forget how they were put back
// only thanks to all of them together, and a change of one in the fourth digit reshuffles what
// comes up. They keep the digits they were measured with; change any only with a new run of
// `quorvella --headless --simulate-throws 20000` on several seeds, for both pulls.
struct BoardLayout {
  // The board: its texture's frame (80 of 1536 pixels) is the rail, inside it the felt.
  float boardWidth = 6.0f;
  float boardDepth = 4.0f;
  float frameWidth = 0.3125f;
  float railHeight = 0.3f;
  float wallHeight = 6.6f;  // above the board: no die leaves it
  engine::physics::PhysicsMaterial floor{2.3959534f, 0.3f};  // grippy felt: the dice hop a little and stop soon
  engine::physics::PhysicsMaterial wall{0.3f, 0.38734213f};

  // The chute: a slope behind the board falling towards it, its lower edge over the far rail.
  float chuteWidth = 4.0f;
  float chuteLength = 3.889f;  // along the slope
  float chuteAngle = 57.34079f;
  float chuteEdgeHeight = 0.44062984f;
  engine::physics::PhysicsMaterial chute{0.95527685f, 0.886895f};  // lacquered: the dice bounce down it

  // Pegs standing out of the chute, rows by their distance up the slope from the lower edge;
  // the rows take the two sets of x in turn. Thin pegs, wide gaps: a die meets them at more
  // varied points (with pegs of 0.138 it kept more of how it lay in the holder).
  float pegRadius = 0.1f;
  float pegHeight = 0.0803161f;
  std::vector<float> pegRows{0.3f, 0.655f, 1.01f, 1.365f, 1.72f, 2.075f, 2.43f};
  std::vector<float> pegColumnsA{-1.447f, -0.341f, 0.764f, 1.870f};
  std::vector<float> pegColumnsB{-0.894f, 0.212f, 1.317f};
  // A post where the bottom die lands (x, and slope distance from the lower edge): it tips
  // the die over instead of letting it skip down the slope on one face.
  engine::Vec2 postAt{-0.6f, 3.4f};
  float postRadius = 0.05f;
  float postHeight = 0.19f;

  // The holder: a tray across the top of the chute, hinged on a vertical axis at its +x end;
  // turning it swings it downhill, out from under the dice.
  float trayLength = 2.4f;
  float trayWidth = 0.5f;
  float trayThickness = 0.06f;
  float trayTop = 3.49f;          // height of its top surface
  float trayBehind = 1.4985834f;  // its centre line behind the far edge of the felt
  float hingeX = 1.2f;
  engine::physics::PhysicsMaterial tray{0.02f, 0.2f};  // smooth: it slides out from under the dice
  // A rod over the tray's path, just above it, that sweeps off any die the tray would carry to
  // the end of its turn (where nothing would ever take it off).
  float sweeperAngle = -40;  // degrees of the holder's turn at which it stands

  // The dice: their centres from the tray's top at x = 0 on its centre line, a stack of three with
  // die 0 on the tray. Their frame is turned diceYaw about the vertical, so no face of a die meets
  // the tray's edges or the chute square on.
  float dieSize = 0.4f;
  std::array<engine::Vec3, 3> dicePlaces{{{-0.55f, 0.2f, 0}, {-0.55f, 0.6f, 0}, {-0.55f, 1.0f, 0}}};
  engine::physics::PhysicsMaterial die{0.584f, 0.91f};
  float diceYaw = 30;

  // The camera rig's pose and its moves.
  engine::Vec3 cameraPosition{0, 4.7f, -3.5f};
  engine::Vec3 cameraRotation{55, 0, 0};
  float cameraFieldOfView = 55;
  float cameraMoveSeconds = 0.5f;
  // Where it goes once the dice rest: steeper, and near enough that the dice read at a glance.
  float restPitch = 68;
  float restNearest = 2.6f;
  engine::Vec2 restFill{0.9f, 0.75f};
};

// Builds the table into `scene` (within its build, or as a build of its own). The chip templates
// go into the context's PrefabLibrary under ChipTemplateName(pool).
void BuildBoardScene(engine::Scene& scene, const BoardLayout& layout = {});

// Makes `slider` the pull: each of its values turns the holder (RotateCubeHolder), and the board
// zeroes it whenever the dice are put back.
void BindPullSlider(engine::Scene& scene, engine::ui::Slider& slider);

// The template of the chips of a pool ("One" ... "OneThousand").
std::string ChipTemplateName(const std::string& pool);
