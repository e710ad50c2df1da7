#pragma once
// An object of the showcase that can stand in more than one place: when it starts it moves onto
// the reference point that the other items owned choose for it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class PropertyController;

class PropertyObject : public engine::Component {
 public:
  int index = 0;  // the owned-index (12 to 28) of the item this object is
  // Reference points in the scene; the object takes one's world position and rotation.
  std::vector<engine::Transform*> position;

  [[nodiscard]] bool IsObjectUnlock(int idx) const;
  void SetPositionAndRotation(int idx);
  void SetPositionPerObjectIndex();

 protected:
  void Start() override;

 private:
  // The first point whose item is owned, else the last point.
  int FirstOwned(std::initializer_list<int> items) const;

  PropertyController* _controller = nullptr;
};
