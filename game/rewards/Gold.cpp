/*
 * Runs a nugget's life from Spawn to Land. The Activate timer and a tap through Collect both end
 * in AutoCollect, and flying_ lets only the first of them start a flight.
 */
#include "game/rewards/Gold.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/rewards/DoMoveTransform.h"

void Gold::Awake() {
  transform_ = &GetTransform();
  collider_ = GetComponent<engine::physics2d::Collider2D>();
  rigidbody_ = GetComponent<engine::physics2d::Rigidbody2D>();
}

void Gold::Spawn(engine::render::Camera* camera, engine::Vec3 targetPosition, float time, Callback callback) {
  _camera = camera;
  _targetPosition = targetPosition;
  _animationTime = time;
  _onCoinCollect = std::move(callback);
  flying_ = false;
  if (collider_) collider_->SetEnabled(false);
  // A pooled nugget keeps the motion of its last flight: it starts this life at rest.
  if (rigidbody_) {
    rigidbody_->SetVelocity({0, 0});
    rigidbody_->SetAngularVelocity(0);
  }
  // A timer left from an earlier life would otherwise send the respawned nugget off too early.
  StopRoutine(activateRoutine_);
  activateRoutine_ = StartRoutine(Activate());
}

engine::Routine Gold::Activate() {
  co_await engine::WaitForSeconds{kUntappableSeconds};
  if (collider_) collider_->SetEnabled(true);
  co_await engine::WaitForSeconds{COLLECT_TIME};
  activateRoutine_ = 0;
  AutoCollect();
}

void Gold::Collect() {
  StopRoutine(activateRoutine_);
  activateRoutine_ = 0;
  AutoCollect();
}

void Gold::AutoCollect() {
  if (flying_) return;
  flying_ = true;
  if (collider_) collider_->SetEnabled(false);
  // Gravity would pull against the curve; Land restores it for the next life.
  if (rigidbody_) rigidbody_->SetGravityScale(0);
  // The flight belongs to the game manager and can outlast the nugget, so its callback checks a
  // Ref instead of using a bare pointer.
  engine::Ref<Gold> self(this);
  DoMoveTransform(GetObject(), _targetPosition, _animationTime, _camera, [self] {
    if (self) self->Land();
  });
}

void Gold::Land() {
  GetObject().SetActive(false);
  if (rigidbody_) rigidbody_->SetGravityScale(1);
  flying_ = false;
  // The member is emptied before the call, and the call comes last, so a callback may spawn this
  // nugget again without its new callback being wiped.
  if (_onCoinCollect) std::exchange(_onCoinCollect, nullptr)(Grams());
}

int Gold::Grams() const {
  if (_index >= 0 && static_cast<std::size_t>(_index) < value.size()) return value[static_cast<std::size_t>(_index)];
  engine::LogError("a gold nugget of index " + std::to_string(_index) + " has no value: it counts 0 g");
  return 0;
}
