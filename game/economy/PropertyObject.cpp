/*
 * Places a movable showcase object once, at its start: the object's index picks a list of items,
 * the first owned one picks a reference point, and the object takes that point's position and
 * rotation. It relies on the controller having read the owned list in its Awake.
 */
#include "game/economy/PropertyObject.h"

#include <string>

#include "engine/core/Log.h"
#include "game/economy/PropertyController.h"

void PropertyObject::Start() {
  _controller = PropertyController::instance();
  SetPositionPerObjectIndex();
}

// Without a controller nothing counts as owned, so the object goes to its last point.
bool PropertyObject::IsObjectUnlock(int idx) const { return _controller && _controller->storeItem().IsOwned(idx); }

void PropertyObject::SetPositionAndRotation(int idx) {
  if (idx < 0 || std::size_t(idx) >= position.size() || !position[std::size_t(idx)]) {
    engine::LogError("property object " + std::to_string(index) + " has no reference point " + std::to_string(idx));
    return;
  }
  const engine::Transform& point = *position[std::size_t(idx)];
  GetTransform().SetPosition(point.Position());
  GetTransform().SetRotation(point.Rotation());
}

// Returns the list's length when none is owned, so `position` needs one point more than the items
// tested. For {15, 26, 17}, owning 26 and 17 gives point 1 and owning none gives point 3.
int PropertyObject::FirstOwned(std::initializer_list<int> items) const {
  int point = 0;
  for (int item : items) {
    if (IsObjectUnlock(item)) return point;
    ++point;
  }
  return point;
}

// The items tested, in order, for the objects that have several places.
void PropertyObject::SetPositionPerObjectIndex() {
  switch (index) {
    case 12: SetPositionAndRotation(FirstOwned({14})); break;
    case 13: SetPositionAndRotation(FirstOwned({15})); break;
    case 19: SetPositionAndRotation(FirstOwned({15, 26, 17})); break;
    case 20: SetPositionAndRotation(FirstOwned({15, 28, 26})); break;
    case 22: SetPositionAndRotation(FirstOwned({15, 28, 26, 17, 24, 14})); break;
    case 25:
    case 27: SetPositionAndRotation(FirstOwned({28})); break;
    default: break;
  }
}
