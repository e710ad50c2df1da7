#pragma once
// The how-to-play screen on its panel slot: the heading, the back button, and a card with the
// board's six colours beside the steps of a turn.
#include "engine/core/SceneObject.h"

class TutorialController;

TutorialController* BuildTutorial(engine::SceneObject& panel);
