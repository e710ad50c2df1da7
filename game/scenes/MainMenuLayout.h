#pragma once
// The main menu on its panel slot: the heading, the play and free-coins buttons in the middle,
// and round captioned buttons down both sides (store, daily reward with its badge, leaderboard,
// showcase; settings, rate, more games and the hidden social login).
#include "engine/core/SceneObject.h"

class MainMenuController;

MainMenuController* BuildMainMenu(engine::SceneObject& panel);
