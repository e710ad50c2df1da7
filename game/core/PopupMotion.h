#pragma once
// How the game's boxes come and go. Appearing: the layer fades in over `seconds` of real time,
// then catches touches, reacts and grows its panel to full size over `seconds` of game time.
// Vanishing: the panel shrinks to nothing over `seconds` of real time, then the layer lets
// touches through, stops reacting and fades out over `seconds` of game time. Neither stops the
// other: a later one runs on top of an earlier one.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace PopupMotion {

void Appear(engine::ui::CanvasGroup& layer, engine::ui::RectTransform& panel, float seconds);
void Vanish(engine::ui::CanvasGroup& layer, engine::ui::RectTransform& panel, float seconds);

}  // namespace PopupMotion
