/*
 * Combines the state of the single dice into answers about the throw. SetCubeValidity freezes the
 * current readings into isValid, which makes Cube::Reset skip readable dice, so it has to run
 * before the dice are reset; Reset clears those marks for a full throw.
 */
#include "game/play/CubeController.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "game/play/Cube.h"

bool CubeController::IsCubeResultDone() const {
  auto done = std::count_if(cubes.begin(), cubes.end(), [](const Cube* c) { return c->isInFullStop && c->isReady; });
  return done == static_cast<std::ptrdiff_t>(cubes.size());
}

bool CubeController::HasInvalidCube() const {
  return std::any_of(cubes.begin(), cubes.end(), [](const Cube* c) { return c->selectedType == ColorType::NONE; });
}

void CubeController::SetCubeValidity() {
  for (Cube* c : cubes) c->isValid = c->selectedType != ColorType::NONE;
}

void CubeController::Reset() {
  for (Cube* c : cubes) c->isValid = false;
}

void CubeController::StopCubes() {
  for (Cube* c : cubes) {
    // rigidBody stays null until the die's Start has run.
    if (!c->rigidBody) continue;
    c->rigidBody->SetVelocity({0, 0, 0});
    c->rigidBody->SetAngularVelocity({0, 0, 0});
  }
}
