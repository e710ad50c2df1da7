#pragma once
// The result screen on its panel slot. The history face: a felt panel with the three dice's
// colours and, in the board's order, each colour's computation on a dark plate, with the
// play-again and continue buttons under it. The outcome face: the win card over the spinning
// flower or the lose card, and the main-menu, play and share buttons. The win and lose particles
// burst in front of the main camera, over the table.
#include "engine/core/SceneObject.h"

class GameOverController;

GameOverController* BuildGameOver(engine::SceneObject& panel);
