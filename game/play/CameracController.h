#pragma once
// Sits on the camera rig: keeps the camera state and moves the rig to its pose when the state
// changes, turns the dice holder for the pull, and holds the scene's cameras and interface root.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
namespace render {
class Camera;
}
namespace ui {
class Canvas;
}
}  // namespace engine

class CameracController : public engine::Component {
 public:
  enum class CameraState { INIT = 0, FOCUSCOLOR = 1, FOCUSCUBE = 2, ZOOMOUT = 3, ZOOMCUBE = 4 };

  static constexpr float kHolderTurnDegrees = -50.0f;  // the holder's turn at a full pull
  // A pull past this releases the holder, which swings all the way out by itself: the dice tip
  // off its edge one after another instead of dropping flat at once, and every pull, quick or
  // slow, throws them alike. As no hand swings it the same way twice, each release draws how long
  // the swing takes and how far the tray rolls about its long axis on the way, from the game's
  // random source after the dice's own draws.
  static constexpr float kHolderReleasePull = 0.1f;
  static constexpr float kMinSwingSeconds = 0.3f;
  static constexpr float kMaxSwingSeconds = 0.5f;
  static constexpr float kMaxSwingRollDegrees = 20.0f;

  engine::Event<CameraState> OnChangeCameraState;
  engine::Vec3 focusCubePosition{0, 0, 0};  // the rig's world position in every state
  engine::Vec3 focusCubeRotation{0, 0, 0};  // its world Euler angles, degrees
  float animationSpeed = 0.5f;              // seconds a move to the pose takes
  CameraState currentState = CameraState::INIT;
  engine::SceneObject* cameraTransform = nullptr;  // the rig: this component's object
  engine::SceneObject* cubeHolder = nullptr;
  engine::render::Camera* mainCamera = nullptr;
  engine::render::Camera* uiCamera = nullptr;
  engine::ui::Canvas* mainCanvas = nullptr;
  // Once the dice rest the rig comes down to them, looking more steeply, so that their top faces
  // read at a glance.
  float restPitch = 68;       // degrees below the horizon
  float restNearest = 2.6f;   // metres: the closest it comes to the dice
  engine::Vec2 restFill{0.9f, 0.75f};  // of the view's half width and half height the dice may take

  // Nothing when the state is the current one; otherwise stores it and raises the event.
  void SetCameraState(CameraState state);
  void OnCameraChangeState(CameraState state);
  // Moves and turns the rig there together over animationSpeed seconds (the default ease).
  void SetCameraPositionAndRotation(engine::Vec3 position, engine::Vec3 rotation);
  // Turns the holder about its vertical axis towards kHolderTurnDegrees times `value` (the pull,
  // 0..1), or the whole turn once released: back at once, out at the pace and with the roll drawn
  // at the release.
  void RotateCubeHolder(float value);
  // Moves the rig, over animationSpeed seconds, to look down on `points` (the resting dice's
  // centres, each `radius` metres around) from as near as lets them all fit within restFill of
  // the view; never nearer than restNearest, never farther than the pose is from them.
  void FrameDice(const std::vector<engine::Vec3>& points, float radius);
  // Back to the pose when the dice were framed (a state change does it too).
  void ReturnToPose();
  bool FramesDice() const { return framesDice_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void TurnHolder(float value);
  void DrawSwing();

  struct Swing {
    float seconds = kMaxSwingSeconds;  // a full turn's time
    float rollDegrees = 0;             // the tray's roll at the end of the turn
  };
  Swing swing_;
  bool framesDice_ = false;
  float holderPull_ = 0;  // what the pull asks
  float holderTurn_ = 0;  // where the holder stands, of a full turn
};
