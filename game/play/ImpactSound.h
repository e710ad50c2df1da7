#pragma once
// The knock of a die striking the board, a wall or another die. A hard blow is loud and a die
// settling is silent; when the three dice land together only a few knocks sound at once, so a
// burst of collisions stays a clatter and never piles up into noise.
#include "engine/core/Context.h"

namespace ImpactSound {

inline constexpr const char* kPath = "Audio/SFX/Impact";
inline constexpr int kMostAtOnce = 3;
inline constexpr float kSilentBelow = 0.15f;  // m/s: a die rocking to rest
inline constexpr float kFullFrom = 4.0f;      // m/s: a die falling from the ramp

// The volume factor (0 to 1) of a knock at `speed` m/s: it grows with the speed of the blow.
float VolumeForSpeed(float speed);

// Plays the knock of a blow at `speed` m/s through the audio manager, within the cap.
void Play(engine::Context& ctx, float speed);

}  // namespace ImpactSound
