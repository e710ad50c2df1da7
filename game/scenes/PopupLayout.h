#pragma once
// The popup layer, on top of every screen: a shade over the whole screen and the message box
// with its title, message, OK, CANCEL and close buttons (the controls' names are the
// PopupController's fields). It starts hidden: the layer at opacity 0, neither reacting nor
// catching touches, the box scaled to nothing.
#include "engine/core/SceneObject.h"
#include "game/core/PopupController.h"

PopupController* BuildPopup(engine::SceneObject& canvas);
