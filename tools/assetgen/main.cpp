// quorvella-assetgen: makes the game's pictures and sounds.
//   quorvella-assetgen OUT_DIR [--fonts DIR] [--only images|sounds]
//   quorvella-assetgen --contact-sheet RESOURCE_DIR OUT.png [--grey]
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Audio.h"
#include "tools/assetgen/ContactSheet.h"

namespace {

// Returns 2 so that a caller can tell a wrong command line from the 1 that main returns when work
// was started and threw.
int Usage() {
  std::cerr << "usage: quorvella-assetgen OUT_DIR [--fonts DIR] [--only images|sounds]\n"
               "       quorvella-assetgen --contact-sheet RESOURCE_DIR OUT.png [--grey] [--fonts DIR]\n";
  return 2;
}

}  // namespace

// The function-level try covers argument handling, fonts and every generator, so the first
// std::exception ends the run with status 1. Files written before it are not removed here.
int main(int argc, char** argv) try {
  std::string fontDir = "/usr/share/fonts/truetype/dejavu", only, sheetOut;
  std::string positional;
  bool grey = false, sheet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that lacks its value fails the index test and falls through the chain to Usage,
    // because the positional branch refuses a leading dash.
    if (a == "--fonts" && i + 1 < argc) fontDir = argv[++i];
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
    else if (a == "--contact-sheet" && i + 2 < argc) sheet = true, positional = argv[++i], sheetOut = argv[++i];
    else if (a == "--grey") grey = true;
    else if (positional.empty() && a[0] != '-') positional = a;
    else return Usage();
  }
  if (positional.empty()) return Usage();
  const assetgen::Fonts fonts(fontDir);
  if (sheet) {
    assetgen::WriteContactSheet(positional, sheetOut, grey, 160, fonts.bold);
    return 0;
  }
  assetgen::Catalog catalog(positional);
  // Each half is skipped only when the other one is named, so a run without --only makes both.
  if (only != "sounds") {
    assetgen::MakeColorArt(catalog, fonts);
    assetgen::MakeBoardArt(catalog, fonts);
    assetgen::MakeChipArt(catalog, fonts);
    assetgen::MakeRollArt(catalog, fonts);
    assetgen::MakeMiningArt(catalog, fonts);
    assetgen::MakeStoreArt(catalog, fonts);
    assetgen::MakeUiArt(catalog, fonts);
    assetgen::MakeIconArt(catalog, fonts);
  }
  if (only != "images") {
    assetgen::MakeEffects(catalog);
    assetgen::MakeMusic(catalog);
  }
  // Left out of a partial run, since only one half of the catalog was filled.
  if (only.empty()) catalog.WriteReadme();
  return 0;
} catch (const std::exception& e) {
  std::cerr << "quorvella-assetgen: " << e.what() << "\n";
  return 1;
}
