/*
 * Moves the camera rig and tips the dice holder. SetCameraState raises an event that comes back to
 * OnCameraChangeState, which tweens the rig to its pose. RotateCubeHolder records what the pull
 * asks in holderPull_, and Update brings holderTurn_ up to it frame by frame. FrameDice takes the
 * rig down to the resting dice and sets framesDice_, which a later ReturnToPose or state change
 * clears.
 */
#include "game/play/CameracController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Context.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Shortcuts.h"

void CameracController::Awake() {
  // Clearing first leaves one handler however often Awake runs, but it also drops listeners that
  // others added earlier.
  OnChangeCameraState.RemoveAllListeners();
  OnChangeCameraState.AddListener(this, &CameracController::OnCameraChangeState);
  cameraTransform = &GetObject();
}

void CameracController::SetCameraState(CameraState state) {
  if (state == currentState) return;
  currentState = state;
  OnChangeCameraState.Invoke(state);
}

void CameracController::OnCameraChangeState(CameraState state) {
  if (mainCamera) mainCamera->orthographic = false;
  framesDice_ = false;
  // The listed states share one pose, so a change between them replays the move to the same place
  // and takes the rig off framed dice.
  switch (state) {
    case CameraState::INIT:
    case CameraState::FOCUSCOLOR:
    case CameraState::FOCUSCUBE:
    case CameraState::ZOOMOUT:
    case CameraState::ZOOMCUBE:
      SetCameraPositionAndRotation(focusCubePosition, focusCubeRotation);
      break;
  }
}

void CameracController::SetCameraPositionAndRotation(engine::Vec3 position, engine::Vec3 rotation) {
  engine::Transform& rig = cameraTransform->GetTransform();
  engine::tween::Move(rig, position, animationSpeed);
  engine::tween::Rotate(rig, rotation, animationSpeed);
}

void CameracController::RotateCubeHolder(float value) {
  const bool released = value >= kHolderReleasePull;
  // Drawn only on crossing the threshold: pulls of 0.05, 0.12 and 0.5 draw once, at 0.12, and from
  // then on holderPull_ stays at 1.
  if (released && holderPull_ < kHolderReleasePull) DrawSwing();
  holderPull_ = released ? 1.0f : value;
  // Only a smaller pull is applied here, at once; a larger one is left to Update, which paces it.
  if (holderPull_ < holderTurn_) TurnHolder(holderPull_);
}

void CameracController::DrawSwing() {
  engine::Random& random = GetContext().GetRandom();
  swing_.seconds = random.Range(kMinSwingSeconds, kMaxSwingSeconds);
  swing_.rollDegrees = random.Range(-kMaxSwingRollDegrees, kMaxSwingRollDegrees);
}

void CameracController::Update() {
  // With a swing of 0.4 s, a frame of 0.02 s adds 0.05 of a turn; the min keeps the last step from
  // overshooting the pull.
  if (holderTurn_ < holderPull_)
    TurnHolder(std::min(holderPull_, holderTurn_ + GetContext().GetTime().DeltaTime() / swing_.seconds));
}

void CameracController::TurnHolder(float value) {
  holderTurn_ = value;
  if (!cubeHolder) return;
  // The roll is applied first, about the holder's own long axis, then the turn about the vertical.
  // Both scale with the value, so 0 brings the holder back level.
  cubeHolder->GetTransform().SetLocalRotation(engine::AngleAxis(kHolderTurnDegrees * value, {0, 1, 0}) *
                                              engine::AngleAxis(swing_.rollDegrees * value, {1, 0, 0}));
}

void CameracController::FrameDice(const std::vector<engine::Vec3>& points, float radius) {
  if (points.empty() || !mainCamera) return;
  const engine::Vec3 euler{restPitch, focusCubeRotation.y, focusCubeRotation.z};
  const engine::Quat turn = engine::EulerToQuat(euler);
  const engine::Vec3 forward = turn * engine::kVecForward, right = turn * engine::kVecRight, up = turn * engine::kVecUp;
  engine::Vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const engine::Vec3& p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  const engine::Vec3 centre = (low + high) * 0.5f;
  const float tanHalf = std::tan(glm::radians(mainCamera->fieldOfView / 2));
  const float tanY = tanHalf * restFill.y;
  // The field of view is vertical, so the width's tangent needs the aspect ratio as well.
  const float tanX = tanHalf * mainCamera->Aspect() * restFill.x;
  float distance = restNearest;
  for (const engine::Vec3& p : points) {
    const engine::Vec3 r = p - centre;
    const float depth = glm::dot(r, forward) - radius;  // the near side of the die
    // A die fits when its offset plus radius, divided by its distance from the camera, stays
    // within the tangent. With offset 0.3, radius 0.1, tangent 0.4 and no depth offset, that asks
    // for 0.4 / 0.4 + 0.1 = 1.1 m, so a restNearest of 2.6 stands.
    distance = std::max({distance, (std::abs(glm::dot(r, up)) + radius) / tanY - depth,
                         (std::abs(glm::dot(r, right)) + radius) / tanX - depth});
  }
  // Applied last, so the cap wins over the fit: dice that need 6 m when the pose is 5 m away are
  // viewed from 5 m.
  distance = std::min(distance, glm::length(centre - focusCubePosition));
  SetCameraPositionAndRotation(centre - forward * distance, euler);
  framesDice_ = true;
}

void CameracController::ReturnToPose() {
  if (!framesDice_) return;
  framesDice_ = false;
  SetCameraPositionAndRotation(focusCubePosition, focusCubeRotation);
}
