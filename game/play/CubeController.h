#pragma once
// Answers for all the dice: are they all done, is any unreadable, which stay where they lie when
// the unreadable ones are thrown again.
#include <vector>

#include "engine/core/Component.h"

class Cube;

class CubeController final : public engine::Component {
 public:
  std::vector<Cube*> cubes;

  // Every die has touched the board and is at rest (true for no dice).
  bool IsCubeResultDone() const;
  // Some die reads no colour (false for no dice).
  bool HasInvalidCube() const;
  // A die that reads a colour becomes valid: the next reset leaves it lying.
  void SetCubeValidity();
  // No die valid; the dice do not move.
  void Reset();
  // Every die stops where it is: a throw that ends unread leaves nothing rolling once the dice
  // are put back.
  void StopCubes();
};
