#pragma once
// The game's part of the automation "state" answer, under the game's own names:
//   "gameState": the current GameState ("MainMenu" ...), absent without a game manager;
//   "screen": the state whose screen is entered (its panel reacts), null between two screens;
//   "popup": {shown, title, description, ok, cancel, showOk, showCancel, showClose}, where shown
//            means the box is up and takes touches.
// Fields of screens that are not built yet are left out.
#include "engine/automation/Server.h"

void AddGameState(engine::automation::Server& server);
