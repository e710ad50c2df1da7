#pragma once
// The property showcase (scene index 1): a furnished room with one piece of furniture per property
// item of the store in owned-index order, the reference points of the pieces that can stand in
// several places, a camera that shows the whole room on every landscape screen, and over it the
// arrival popup and the button back to the game, which loads the main scene anew.
//
// Frame: the floor at y = 0, the back wall at z = 6, the side walls at x = ±5, the camera in
// front (−z). Lengths in metres, angles in degrees.
#include "engine/core/Scene.h"
#include "game/menus/MainMenuController.h"

inline constexpr int kShowcaseSceneIndex = MainMenuController::kPropertySceneIndex;

void BuildShowcaseScene(engine::Scene& scene);
