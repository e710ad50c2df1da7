#pragma once
// Encodes a sound as Ogg Vorbis with libvorbisenc.
#include <string>

#include "tools/assetgen/Sound.h"

namespace assetgen {

// `quality` is Vorbis's -0.1..1 scale; the sample count is kept exact, so loops stay seamless.
void WriteOgg(const std::string& path, const Sound& sound, float quality);

}  // namespace assetgen
