#pragma once
// The sound sets.
#include "tools/assetgen/Catalog.h"

namespace assetgen {

void MakeEffects(Catalog& catalog);  // Audio/SFX/*
void MakeMusic(Catalog& catalog);    // Audio/BGM0..2, seamless loops

}  // namespace assetgen
