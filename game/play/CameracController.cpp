#include "game/play/CameracController.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Shortcuts.h"

void CameracController::Awake() {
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
  if (cubeHolder) cubeHolder->GetTransform().SetLocalEulerAngles({0, kHolderTurnDegrees * value, 0});
}
