/*
 * Paints the interface, curtain and particle images and adds them to the catalog with a path and a
 * description. Each function returns a finished canvas built from nested shapes, from the shadow
 * or the outermost rim inwards. Variants such as on and off or left and right share one function,
 * so their outlines match and one can replace the other in place. At the end a table of stretch
 * borders is written to the notes; its numbers are typed by hand and depend on the margins and
 * corner radii used in the drawings.
 */
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/IconKit.h"
#include "tools/assetgen/Materials.h"
#include "tools/assetgen/Noise.h"

namespace assetgen {

namespace {

// The fields follow the order of the notes table, left, bottom, right, top, because the entries
// are filled by position.
struct Slice {
  std::string path;
  int left, bottom, right, top;
};

// A pill or rounded button: rim, body, gloss, a darker lip at the bottom for depth.
Canvas ButtonImage(int w, int h, float radius, Rgba rim, Rgba body) {
  Canvas c(w, h);
  // The lower margin is 6 against 4 at the top, which leaves room for the shadow that falls 3
  // pixels down.
  const Shape outer = RoundedRect(4, 4, w - 4, h - 6, radius);
  c.Shadow(outer, {0, 3}, 5, 0.45f);
  c.Fill(outer, Darken(rim, 0.45f));
  c.Fill(RoundedRect(6, 6, w - 6, h - 8, radius - 2), Metal(6, h - 8, rim));
  // The radius shrinks by as much as the side inset grows, 8 here, so the rim keeps an even width
  // round the corners. The gloss below takes off 10, so `radius` has to be larger than that.
  const Shape face = RoundedRect(12, 12, w - 12, h - 16, radius - 8);
  c.Fill(face, VerticalGradient(12, Lighten(body, 0.18f), h - 16, Darken(body, 0.22f)));
  // The gloss stops at 46% of the height, about y = 51 on a 112 pixel button. Intersecting with
  // the face keeps it off the rim.
  c.Fill(Intersect(face, RoundedRect(14, 14, w - 14, h * 0.46f, radius - 10)), Rgba{1, 1, 1, 0.16f}, 3);
  return c;
}

Canvas Panel(bool dark) {
  const int s = 256;
  Canvas c(s, s);
  const Shape outer = RoundedRect(6, 6, s - 6, s - 6, 36);
  c.Shadow(outer, {0, 5}, 8, 0.5f);
  c.Fill(outer, FrameWood({6, 6, float(s - 6), float(s - 6)}, palette::kWood, palette::kWoodDark, 5));
  // The outline reaches 3 pixels to either side of the edge at 18, so the gold covers 15 to 21 and
  // wood shows again before the inside starts at 28.
  c.Fill(Outline(RoundedRect(18, 18, s - 18, s - 18, 26), 3), Metal(18, s - 18, palette::kGold));
  const Shape inside = RoundedRect(28, 28, s - 28, s - 28, 18);
  if (dark) {
    c.Fill(inside, Felt(palette::kFelt, {128, 100}, 200, 8));
  } else {
    c.Fill(inside, [](Vec2 p) {
      return Mix(palette::kCream, palette::kCreamDark, 0.25f + 0.5f * Fractal(p.x / 40, p.y / 40, 6, 3));
    });
  }
  // Taking away a copy shrunk by 8 leaves a band along the inner edge; darkening it makes the
  // middle look set into the frame.
  c.Fill(Subtract(inside, Grow(inside, -8)), Rgba{0, 0, 0, 0.3f}, 10);
  return c;
}

Canvas Curtain(bool left) {
  const int w = 512, h = 1024;
  Canvas c(w, h);
  const float inner = left ? float(w) : 0;  // the edge where the halves meet
  c.Fill(RoundedRect(0, 0, w, h, 0), [=](Vec2 p) {
    // Seven folds cross the 512 pixels, one about every 73, and the inner sine makes them sway
    // with height. Squaring `fold` further down narrows the lit ridges and widens the dark
    // valleys.
    const float fold = 0.5f + 0.5f * std::sin(p.x / w * 2 * kPi * 7 + 0.6f * std::sin(p.y / 260));
    const float sheen = Fractal(p.x / 30, p.y / 300, 12, 2);
    return Mix(palette::kVelvetDark, palette::kVelvet, 0.25f + 0.65f * fold * fold + 0.1f * sheen);
  });
  // The velvet gathers darker towards the outer edge and the top.
  c.Fill(RoundedRect(0, 0, w, h, 0), [=](Vec2 p) {
    // Runs from 0 where the halves meet to 1 at the outer edge. Together with the top term, which
    // is gone at y = 160, the black reaches 0.65 in the upper outer corner.
    const float fromInner = std::abs(p.x - inner) / w;
    return Rgba{0, 0, 0, 0.35f * fromInner + 0.3f * std::max(0.f, 1 - p.y / 160)};
  });
  const float x0 = left ? w - 26.f : 0, x1 = left ? float(w) : 26;
  c.Fill(RoundedRect(x0, 0, x1, h, 0), Metal(0, 40, palette::kGold));
  // A 3 pixel dark line on the side of the gold strip that faces the velvet: x = 486 to 489 on the
  // left half, 23 to 26 on the right.
  c.Fill(RoundedRect(left ? x0 : x1 - 3, 0, left ? x0 + 3 : x1, h, 0), palette::kGoldDark);
  c.Fill(RoundedRect(0, h - 56, w, h - 30, 0), Metal(h - 56, h - 30, palette::kGold));
  for (int i = 0; i < 32; ++i) {
    // 32 tassels 16 apart fill the 512 pixels. The first is half a step in, at 8, and the last at
    // 504, so the spacing carries on unbroken where the halves meet.
    const float x = 8 + i * 16.f;
    // The cord starts at h - 32, above the gold band's lower edge at h - 30, so no gap shows. With
    // its round end and rim it stops at h - 1.5, just inside the canvas.
    const Shape tassel = Union(Capsule({x, h - 32.f}, {x, h - 8.f}, 5), Circle({x, h - 30.f}, 6));
    c.Fill(Grow(tassel, 1.5f), palette::kGoldDark);
    c.Fill(tassel, VerticalGradient(h - 36, palette::kGoldLight, h - 4, palette::kGold));
  }
  return c;
}

// Track and fill share the canvas size, bar and outline, so the fill lies exactly over the track.
// The track's gradient runs dark to light, opposite to the fill, which makes it look hollow.
Canvas SliderBar(bool fill) {
  Canvas c(256, 48);
  const Shape bar = RoundedRect(4, 6, 252, 42, 18);
  c.Fill(bar, palette::kWoodDark);
  if (fill) {
    c.Fill(RoundedRect(8, 10, 248, 38, 14), VerticalGradient(10, palette::kGoldLight, 38, palette::kGoldDark));
  } else {
    c.Fill(RoundedRect(8, 10, 248, 38, 14), VerticalGradient(10, Rgba::Hex(0x1a120c), 38, Rgba::Hex(0x4a3020)));
  }
  c.Fill(Outline(bar, 1.5f), palette::kGoldDark);
  return c;
}

Canvas SliderHandle() {
  Canvas c(96, 96);
  c.Shadow(Circle({48, 48}, 38), {0, 4}, 6, 0.5f);
  c.Fill(Circle({48, 48}, 40), Darken(palette::kGold, 0.5f));
  c.Fill(Circle({48, 48}, 37), Metal(11, 85, palette::kGold));
  // The gradient's centre is up and to the left of the knob's, as if lit from there.
  c.Fill(Circle({48, 48}, 26), RadialGradient({42, 40}, 34, palette::kWoodLight, palette::kWoodDark));
  for (float dx : {-8.f, 0.f, 8.f}) c.Fill(Capsule({48 + dx, 38}, {48 + dx, 58}, 2), palette::kGoldLight);
  return c;
}

// A switch: on has the knob right on green with a tick, off the knob left on grey with a cross.
Canvas Toggle(bool on) {
  Canvas c(160, 80);
  const Shape track = RoundedRect(4, 8, 156, 72, 32);
  c.Fill(track, palette::kInk);
  c.Fill(RoundedRect(8, 12, 152, 68, 28),
         on ? VerticalGradient(12, Rgba::Hex(0x3fae4a), 68, Rgba::Hex(0x1a6a24))
            : VerticalGradient(12, Rgba::Hex(0x6a6460), 68, Rgba::Hex(0x3a3634)));
  // The off positions mirror the on positions about the middle of the 160 pixel canvas: 116 and
  // 44, 48 and 112. The mark thus sits on the half that the knob leaves free.
  const float knobX = on ? 116 : 44, markX = on ? 48 : 112;
  if (on) {
    c.Fill(Union(Capsule({markX - 14, 40}, {markX - 4, 50}, 4), Capsule({markX - 4, 50}, {markX + 14, 30}, 4)),
           palette::kWhite);
  } else {
    c.Fill(Union(Capsule({markX - 11, 29}, {markX + 11, 51}, 4), Capsule({markX + 11, 29}, {markX - 11, 51}, 4)),
           palette::kCreamDark);
  }
  c.Shadow(Circle({knobX, 40}, 27), {0, 3}, 5, 0.5f);
  c.Fill(Circle({knobX, 40}, 28), Darken(palette::kGold, 0.5f));
  c.Fill(Circle({knobX, 40}, 25), Metal(15, 65, palette::kGold));
  return c;
}

Canvas InputField() {
  Canvas c(256, 80);
  const Shape box = RoundedRect(4, 4, 252, 76, 16);
  c.Fill(box, palette::kWoodDark);
  c.Fill(RoundedRect(8, 8, 248, 72, 12), palette::kCream);
  // The second box is the first with top and bottom moved 6 down, so subtracting it leaves a strip
  // just under the top edge, like a shadow cast into the field.
  c.Fill(Subtract(RoundedRect(8, 8, 248, 72, 12), RoundedRect(8, 14, 248, 78, 12)), Rgba{0, 0, 0, 0.25f}, 4);
  return c;
}

Canvas Tab(bool selected) {
  Canvas c(256, 96);
  // The shape runs on to y = 110, beyond the 96 pixel canvas, and `clip` cuts it at 92. Most of
  // the lower rounding is lost that way, so the tab has round corners on top and a nearly square
  // foot.
  const Shape tab = RoundedRect(4, 4, 252, 110, 26);
  const Shape clip = RoundedRect(0, 0, 256, 92, 0);
  c.Fill(Intersect(tab, clip), Darken(palette::kGold, selected ? 0.4f : 0.6f));
  c.Fill(Intersect(Grow(tab, -4), clip),
         selected ? VerticalGradient(8, palette::kGoldLight, 92, palette::kGold)
                  : VerticalGradient(8, palette::kWoodLight, 92, palette::kWoodDark));
  return c;
}

Canvas Sparkle() {
  Canvas c(64, 64);
  // The alpha reaches 0 at radius 30, just where the circle ends, so the glow has no visible rim.
  // The puff below fades out in the same manner.
  c.Fill(Circle({32, 32}, 30), RadialGradient({32, 32}, 30, Rgba{1, 0.95f, 0.7f, 0.8f}, Rgba{1, 0.9f, 0.5f, 0}));
  c.Fill(RegularStar({32, 32}, 4, 30, 4), Rgba{1, 1, 0.9f, 1}, 2);
  return c;
}

Canvas Confetti() {
  Canvas c(32, 32);
  // White, since a tint that multiplies the colour then shows unchanged.
  c.Fill(RoundedRect(6, 10, 26, 22, 2), palette::kWhite);  // tinted per particle
  return c;
}

Canvas Puff() {
  Canvas c(64, 64);
  c.Fill(Circle({32, 32}, 30), RadialGradient({32, 32}, 30, Rgba{1, 1, 1, 0.7f}, Rgba{1, 1, 1, 0}));
  return c;
}

std::string SliceNotes(const std::vector<Slice>& slices) {
  std::string s =
      "## Nine-slice borders\n\n"
      "Borders in pixels that keep their size when the image is stretched (the corners), given as left,\n"
      "bottom, right, top like the engine's sprite border.\n\n| Image | Left | Bottom | Right | Top |\n|---|---|---|---|---|\n";
  for (const Slice& e : slices) {
    char line[160];
    // snprintf cuts a row that would not fit in `line`, and its line break with it, so paths have
    // to stay well below 160 characters.
    std::snprintf(line, sizeof line, "| `%s` | %d | %d | %d | %d |\n", e.path.c_str(), e.left, e.bottom, e.right, e.top);
    s += line;
  }
  return s;
}

}  // namespace

// The paths are what ties an image to its row in the border table below, so a renamed image needs
// the same change there.
void MakeUiArt(Catalog& catalog, const Fonts&) {
  const std::string ui = "Sprites/UI/";
  const std::string section = "Interface";
  catalog.AddImage(section, ui + "Button", ButtonImage(256, 112, 36, palette::kGold, palette::kWood),
                   "button: mahogany with a gold rim, for light labels");
  catalog.AddImage(section, ui + "ButtonPrimary", ButtonImage(256, 112, 36, palette::kGoldDark, Rgba::Hex(0x4cc25a)),
                   "accent button (play, confirm): bright green with a gold rim, for white labels with a dark outline");
  catalog.AddImage(section, ui + "ButtonGold", ButtonImage(256, 112, 36, palette::kWoodLight, palette::kGold),
                   "gold button (buy, claim), for dark labels");
  catalog.AddImage(section, ui + "ButtonDisabled", ButtonImage(256, 112, 36, Rgba::Hex(0xb8b4ae), Rgba::Hex(0xcfcac2)),
                   "button that cannot be pressed: pale and flat, for dark grey labels");
  catalog.AddImage(section, ui + "ButtonRound", ButtonImage(128, 128, 60, palette::kGold, palette::kWood),
                   "round icon button (pause, back, close, settings)");
  catalog.AddImage(section, ui + "ButtonRoundPrimary", ButtonImage(128, 128, 60, palette::kGoldDark, Rgba::Hex(0x4cc25a)),
                   "round accent icon button");
  catalog.AddImage(section, ui + "Panel", Panel(false), "panel: wooden frame, gold line, cream card inside");
  catalog.AddImage(section, ui + "PanelDark", Panel(true), "panel: wooden frame, gold line, felt inside");
  catalog.AddImage(section, ui + "SliderTrack", SliderBar(false), "slider track (the empty part)");
  catalog.AddImage(section, ui + "SliderFill", SliderBar(true), "slider fill (the part up to the handle)");
  catalog.AddImage(section, ui + "SliderHandle", SliderHandle(), "slider handle");
  catalog.AddImage(section, ui + "ToggleOn", Toggle(true), "switch on: knob right, green, tick");
  catalog.AddImage(section, ui + "ToggleOff", Toggle(false), "switch off: knob left, grey, cross");
  catalog.AddImage(section, ui + "InputField", InputField(), "text input box");
  catalog.AddImage(section, ui + "Tab", Tab(false), "tab, not selected");
  catalog.AddImage(section, ui + "TabSelected", Tab(true), "tab, selected");
  catalog.AddImage("Curtain", "Sprites/Curtain/Left", Curtain(true), "left half of the curtain (gold edge on the right)");
  catalog.AddImage("Curtain", "Sprites/Curtain/Right", Curtain(false), "right half of the curtain (gold edge on the left)");
  catalog.AddImage("Particles", "Sprites/Particles/Sparkle", Sparkle(), "win sparkle");
  catalog.AddImage("Particles", "Sprites/Particles/Confetti", Confetti(), "confetti piece, white: tint per particle");
  catalog.AddImage("Particles", "Sprites/Particles/Puff", Puff(), "soft white puff, tint per particle");
  // Borders must cover the rounded corners, or stretching would distort them. On the wide buttons
  // the face is inset 12 with radius 28, so its corners end at 40, within 44; below, 16 + 28 = 44
  // is within 48. Round buttons leave a 4 by 2 pixel centre to stretch, 128 - 62 - 62 by 128 - 64
  // - 62. The slider bars have 0 for bottom and top, so they keep only their ends. Images drawn
  // with other margins or radii need new numbers here.
  catalog.AddNotes(SliceNotes({{ui + "Button", 44, 48, 44, 44},
                               {ui + "ButtonPrimary", 44, 48, 44, 44},
                               {ui + "ButtonGold", 44, 48, 44, 44},
                               {ui + "ButtonDisabled", 44, 48, 44, 44},
                               {ui + "ButtonRound", 62, 64, 62, 62},
                               {ui + "ButtonRoundPrimary", 62, 64, 62, 62},
                               {ui + "Panel", 64, 64, 64, 64},
                               {ui + "PanelDark", 64, 64, 64, 64},
                               {ui + "SliderTrack", 24, 0, 24, 0},
                               {ui + "SliderFill", 24, 0, 24, 0},
                               {ui + "InputField", 24, 24, 24, 24},
                               {ui + "Tab", 40, 8, 40, 40},
                               {ui + "TabSelected", 40, 8, 40, 40}}));
}

}  // namespace assetgen
