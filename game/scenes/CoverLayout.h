#pragma once
// The cover over the board: the curtain's left and right halves meeting at the screen's centre,
// each as tall as the screen, with an animator whose "Open" parameter sways the cloth as it
// opens. Built closed, under every screen so that menus lie over it.
#include "engine/core/SceneObject.h"
#include "game/core/CoverController.h"

CoverController* BuildCover(engine::SceneObject& canvas);
