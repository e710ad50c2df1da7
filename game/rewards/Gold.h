#pragma once
// A gold nugget of the mining scene: spawned where a dig found it, it falls (untappable for its
// first 0.3 s), can then be tapped for COLLECT_TIME seconds, and flies to the gold counter by
// itself after that, or at once when tapped. At the end of its flight it goes back to its pool
// and reports its value in grams once.
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

namespace engine {
namespace render {
class Camera;
}
namespace physics2d {
class Collider2D;
class Rigidbody2D;
}  // namespace physics2d
}  // namespace engine

class Gold : public engine::Component {
 public:
  using Callback = std::function<void(int grams)>;

  static constexpr float COLLECT_TIME = 5.0f;        // seconds tappable before it flies by itself
  static constexpr float kUntappableSeconds = 0.3f;  // after Spawn, while it falls

  // Grams by dig index.
  std::array<int, 11> value{0, 1, 5, 10, 50, 100, 500, 1000, 5000, 10000, 50000};

  int index = 0;  // a second index that nothing reads

  void SetIndex(int idx) { _index = idx; }
  // Starts the nugget's life: it flies to `targetPosition` (screen pixels of `camera`) over
  // `time` seconds, and `callback` gets its grams when it has landed.
  void Spawn(engine::render::Camera* camera, engine::Vec3 targetPosition, float time, Callback callback);
  // Waits out the untappable moment and the collect time, then flies.
  engine::Routine Activate();
  // Flies now (a tap).
  void Collect();
  // Starts the flight; a nugget already flying is left on its way.
  void AutoCollect();

  bool IsFlying() const { return flying_; }
  // Its grams: 0 (with an error) for an index outside the value table.
  int Grams() const;

 protected:
  void Awake() override;

 private:
  void Land();

  int _index = 0;
  engine::Transform* transform_ = nullptr;
  engine::physics2d::Collider2D* collider_ = nullptr;
  engine::physics2d::Rigidbody2D* rigidbody_ = nullptr;
  engine::render::Camera* _camera = nullptr;
  engine::Vec3 _targetPosition{0};
  float _animationTime = 1;
  Callback _onCoinCollect;
  engine::RoutineId activateRoutine_ = 0;
  bool flying_ = false;
};
