#pragma once
// One slot of the roll game: while it shuffles it shows a random number picture each frame, and
// after its own delay it stops on the last one with a ding.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class RollMenuView;

class RandomNumber : public engine::Component {
 public:
  // Sets timer to the current game time.
  void Init();
  // Starts shuffling from now.
  void StartRoll();

  RollMenuView* rollMenuView = nullptr;  // whose numberSprite pictures the slot shows
  float timeDelay = 1;                   // seconds of game time this slot shuffles
  engine::ui::Image* numberImage = nullptr;
  bool startRoll = false;
  int winningNumber = 0;  // the number shown last: the slot's result once it stopped
  double timer = 0;       // game time the slot started shuffling

 protected:
  void Update() override;
};
