#pragma once
// The sets of pictures; each writes its images into the catalogue (and its notes, where the game
// needs to know a layout).
#include "tools/assetgen/Catalog.h"
#include "tools/assetgen/Fonts.h"

namespace assetgen {

void MakeColorArt(Catalog& catalog, const Fonts& fonts);   // colour sprites and die faces
void MakeBoardArt(Catalog& catalog, const Fonts& fonts);   // one board texture per board
void MakeChipArt(Catalog& catalog, const Fonts& fonts);    // chip faces and edges
void MakeRollArt(Catalog& catalog, const Fonts& fonts);    // number pictures of the roll game
void MakeMiningArt(Catalog& catalog, const Fonts& fonts);  // nugget, soil, ground, sky
void MakeStoreArt(Catalog& catalog, const Fonts& fonts);   // store item icons
void MakeUiArt(Catalog& catalog, const Fonts& fonts);      // buttons, panels, curtain, controls
void MakeIconArt(Catalog& catalog, const Fonts& fonts);    // small icons and decorations

}  // namespace assetgen
