/*
 * Gathers the PNG files below a folder, shrinks them and lays them out in a labelled grid saved as
 * one PNG. WriteContactSheet walks the tree, sorts the paths and loads one image at a time,
 * handing its pixels to Thumbnail, which averages them down over a checkerboard so that
 * transparency shows. The loaded pixels are freed once their tile is on the sheet.
 */
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <stb_image.h>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Box-filtered copy of an RGBA8 image scaled to fit `cell` x `cell`, over a checkerboard.
Canvas Thumbnail(const unsigned char* px, int w, int h, int cell, bool grey) {
  // The cap of 1 keeps small images at their own size; 512 x 256 in a cell of 128 scales by 0.25
  // to 128 x 64.
  const float scale = std::min(1.f, std::min(float(cell) / w, float(cell) / h));
  const int tw = std::max(1, int(w * scale)), th = std::max(1, int(h * scale));
  Canvas out(cell, cell, Rgba::Hex(0x808080));
  for (int y = 0; y < cell; ++y) {
    for (int x = 0; x < cell; ++x) {
      if (((x / 8) + (y / 8)) % 2) out.Fill(RoundedRect(x, y, x + 1, y + 1, 0), Rgba::Hex(0xa0a0a0));
    }
  }
  Canvas thumb(tw, th);
  for (int ty = 0; ty < th; ++ty) {
    for (int tx = 0; tx < tw; ++tx) {
      const int x0 = tx * w / tw, x1 = std::max(x0 + 1, (tx + 1) * w / tw);
      const int y0 = ty * h / th, y1 = std::max(y0 + 1, (ty + 1) * h / th);
      float r = 0, g = 0, b = 0, a = 0;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const unsigned char* p = px + (std::size_t(y) * w + x) * 4;
          const float al = p[3] / 255.f;
          r += p[0] / 255.f * al, g += p[1] / 255.f * al, b += p[2] / 255.f * al, a += al;
        }
      }
      if (a <= 0) continue;
      // Colour is divided by the summed alpha and opacity by the pixel count, so an opaque red and
      // a clear pixel average to pure red at alpha 0.5, with no dark fringe.
      Rgba c{r / a, g / a, b / a, a / ((x1 - x0) * (y1 - y0))};
      if (grey) c.r = c.g = c.b = c.Luma();
      thumb.Fill(RoundedRect(tx, ty, tx + 1, ty + 1, 0), c);
    }
  }
  out.Draw(thumb, (cell - tw) / 2, (cell - th) / 2);
  return out;
}

}  // namespace

void WriteContactSheet(const std::string& dir, const std::string& outPng, bool grey, int cell, const Font& font) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.path().extension() == ".png") files.push_back(e.path());
  }
  // Directory iteration has no specified order; sorting gives the tiles a stable one.
  std::sort(files.begin(), files.end());
  // Rounds up, so 23 files take (23 + 9) / 10 = 3 rows.
  const int columns = 10, label = 22, rows = (int(files.size()) + columns - 1) / columns;
  Canvas sheet(columns * cell, rows * (cell + label), Rgba::Hex(0x202020));
  for (std::size_t i = 0; i < files.size(); ++i) {
    int w, h, n;
    unsigned char* px = stbi_load(files[i].c_str(), &w, &h, &n, 4);
    if (!px) throw std::runtime_error("cannot read " + files[i].string());
    const int x = int(i % columns) * cell, y = int(i / columns) * (cell + label);
    sheet.Draw(Thumbnail(px, w, h, cell - 4, grey), x + 2, y + 2);
    stbi_image_free(px);
    const std::string name = fs::relative(files[i], dir).replace_extension().string();
    // Keeps the tail of a long path, since the file name is there.
    const std::string shortName = name.size() > 24 ? name.substr(name.size() - 24) : name;
    sheet.Fill(font.Text(shortName, {x + cell / 2.f, y + cell + label / 2.f}, 8, 2), Rgba::Hex(0xeeeeee));
  }
  sheet.SavePng(outPng);
}

}  // namespace assetgen
