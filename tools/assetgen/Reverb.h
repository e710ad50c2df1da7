#pragma once
// A small room reverb (parallel combs into series all-passes, one set per channel).
#include "tools/assetgen/Sound.h"

namespace assetgen {

// Mixes `wet` of reverb into the sound. With `loop` the reverb runs over the sound twice and keeps
// the second pass, so the tail of the end rings on into the start and a loop has no seam.
void AddReverb(Sound& sound, float wet, float room, bool loop);

}  // namespace assetgen
