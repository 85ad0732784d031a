/*
 * Composes review pictures from those already baked. MockPlayScreen layers one play screen from
 * back to front, while KindStrips lines up the diamonds and passes the strip through colour
 * matrices. Both look pictures up by file name with Find, which throws when one is absent, and
 * place them with Draw.
 */
#include "preview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace bake {
namespace {

// The slash makes the whole file name match: "r1.tga" doesn't find ".../bar1.tga". The result
// refers into the list, which must outlive it.
const Canvas& Find(const std::vector<Baked>& pictures, const std::string& name) {
  const auto it = std::find_if(pictures.begin(), pictures.end(),
                               [&](const Baked& b) { return b.path.ends_with("/" + name); });
  if (it == pictures.end()) throw std::runtime_error("no picture " + name);
  return it->picture;
}

// A negative sw or sh stands for the picture's full width or height, so {picture} alone draws all
// of it.
struct Sprite {
  const Canvas& picture;
  double sx = 0, sw = -1, sh = -1;  // source strip frame: x, width, height
};

// Draws (a frame of) a picture stretched into a rectangle, mirrored as asked.
void Draw(const Canvas& screen, const Sprite& s, double x, double y, double w, double h,
          bool mirrorX = false, bool mirrorY = false) {
  if (w <= 0 || h <= 0) return;
  const double sw = s.sw < 0 ? s.picture.Width() : s.sw, sh = s.sh < 0 ? s.picture.Height() : s.sh;
  cairo_t* cr = screen.Cr();
  cairo_save(cr);
  // The paint below would otherwise cover the whole screen, since the padded source has no end.
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // To mirror, the origin moves to the far edge and the negative scale runs back from there.
  cairo_translate(cr, mirrorX ? x + w : x, mirrorY ? y + h : y);
  cairo_scale(cr, (mirrorX ? -w : w) / sw, (mirrorY ? -h : h) / sh);
  cairo_set_source_surface(cr, s.picture.Surface(), -s.sx, 0);
  // Stretched edges repeat their last pixels instead of blending with the transparent outside.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void Frame(const Canvas& screen, const std::vector<Baked>& p, const std::string& look, int x, int y,
           int w, int h) {
  cairo_t* cr = screen.Cr();
  // The translucent ground goes first, 8 px inside the frame, so the border pieces cover its edge.
  cairo_rectangle(cr, x + 8, y + 8, w - 16, h - 16);
  screen.Source(Hex(0, 155 / 255.0));
  cairo_fill(cr);
  // Three 32 px pieces make the whole border by mirroring. A 272 x 96 panel gets sides 32 tall and
  // bars 208 wide; at 64 or less there is nothing between the corners and Draw skips those pieces.
  const Sprite corner{Find(p, look + "1.tga")}, side{Find(p, look + "2.tga")},
      top{Find(p, look + "3.tga")};
  Draw(screen, corner, x, y, 32, 32);
  Draw(screen, corner, x, y + h - 32, 32, 32, false, true);
  Draw(screen, corner, x + w - 32, y, 32, 32, true, false);
  Draw(screen, corner, x + w - 32, y + h - 32, 32, 32, true, true);
  Draw(screen, side, x, y + 32, 32, h - 64);
  Draw(screen, side, x + w - 32, y + 32, 32, h - 64, true, false);
  Draw(screen, top, x + 32, y, w - 64, 32);
  Draw(screen, top, x + 32, y + h - 32, w - 64, 32, false, true);
}

// The link marker tinted by colour modulation, as the game shows it.
void TintedMarker(const Canvas& screen, const Canvas& maker, double x, double y,
                  const Color& tint) {
  Canvas tinted(maker);
  cairo_t* cr = tinted.Cr();
  cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
  tinted.Source(tint);
  cairo_paint(cr);
  // Multiplying by an opaque tint also fills the transparent pixels, so the marker's own alpha
  // cuts the shape out again.
  tinted.Paint(maker, 0, 0, 1.0, CAIRO_OPERATOR_DEST_IN);
  screen.Paint(tinted, x, y);
}

}  // namespace

Canvas MockPlayScreen(const std::vector<Baked>& p, int index) {
  Canvas screen(1024, 768);
  Draw(screen, {Find(p, "back0" + std::to_string(index) + ".jpg")}, 0, 0, 1024, 768);
  Frame(screen, p, "r", 8, 8, 272, 96);
  Frame(screen, p, "r", 288, 8, 176, 96);
  Frame(screen, p, "r", 472, 8, 544, 128);
  // Source and target are both 300 wide, so the bar is cut off at 300 px, not squeezed, under the
  // full 512 px picture.
  Draw(screen, {Find(p, "BarP.tga"), 0, 300, 32}, 488, 88, 300, 32);
  Draw(screen, {Find(p, "Bar.tga")}, 488, 88, 512, 32);
  for (int i = 0; i < 3; ++i) {
    Draw(screen, {Find(p, "Button_oreol2.tga")}, -8, 504 + 80 * i, 192, 88);
    Draw(screen, {Find(p, i == 0 ? "Button_Focused.tga" : "Button_Simple.tga")}, 16, 516 + 80 * i,
         144, 64);
    Draw(screen, {Find(p, "CheckBox_Off.tga")}, 534 + 64 * i, 20, 64, 64);
  }
  // The board grows with the index around the fixed centre (608, 448): index 1 gives 5 x 4 cells
  // at (448, 320), index 5 gives 9 x 8 at (320, 192).
  const int cols = 4 + index, rows = 3 + index;
  const int ox = 608 - 32 * cols, oy = 448 - 32 * rows;
  Frame(screen, p, "rs", ox, oy, 64 * cols, 64 * rows);
  const Canvas& maker = Find(p, "maker.tga");
  // Steps of half a cell: places with both numbers even are cell centres and hold diamonds, the
  // others lie between cells and hold markers. A 5 x 4 board has 9 x 7 places.
  for (int hy = 0; hy < 2 * rows - 1; ++hy) {
    for (int hx = 0; hx < 2 * cols - 1; ++hx) {
      const double cx = ox + 32 * hx + 32, cy = oy + 32 * hy + 32;
      if (hx % 2 == 0 && hy % 2 == 0) {
        // A step right adds 3 and a step down adds 5, modulo 7, so neighbours differ. With index 1
        // the first cell is kind 1, the one to its right 4, the one below 6.
        const int kind = (hx / 2 * 3 + hy / 2 * 5 + index) % 7;
        const Canvas& gem = Find(p, "sm_gem" + std::to_string(kind) + ".gif");
        Draw(screen, {gem, 0, 48, 48}, cx - 24, cy - 24, 48, 48);
      } else if (hy < 2) {
        // The top two half-rows show the trail, with its pieces cycling through six pictures, and
        // get a different marker tint from the rest.
        Draw(screen, {Find(p, "laser0" + std::to_string(hx % 6) + ".tga")}, cx - 16, cy - 16, 32,
             32);
        TintedMarker(screen, maker, cx - 8, cy - 8, Hex(0xFFFF11));
      } else {
        TintedMarker(screen, maker, cx - 8, cy - 8, Hex(0x11FFFF));
      }
    }
  }
  // The first 64 px frame at half size, centred on the second cell of the top row.
  Draw(screen, {Find(p, "UFO.gif"), 0, 64, 64}, ox + 16 + 64, oy + 16, 32, 32);
  Draw(screen, {Find(p, "cursor.tga")}, 700, 600, 32, 32);
  return screen;
}

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// The sRGB curve and its inverse. The matrices work on linear light, so Seen decodes before and
// encodes after them.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Gamma(double c) {
  // A matrix can leave the range: pure green under protanopia gives red 1.05 and blue -0.05.
  c = std::clamp(c, 0.0, 1.0);
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// Every pixel's linear RGB through the matrix.
Canvas Seen(const Canvas& picture, const Matrix& m) {
  Canvas out(picture);
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) {
      const Rgba p = out.Get(x, y);
      const std::array<double, 3> c = {Linear(p.r / 255.0), Linear(p.g / 255.0),
                                       Linear(p.b / 255.0)};
      std::array<double, 3> v{};
      for (std::size_t i = 0; i < 3; ++i) v[i] = m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2];
      // Alpha passes through unchanged.
      out.Set(x, y, ToRgba({Gamma(v[0]), Gamma(v[1]), Gamma(v[2]), p.a / 255.0}));
    }
  return out;
}

}  // namespace

std::vector<Baked> KindStrips(const std::vector<Baked>& pictures) {
  constexpr int kCell = 56, kKinds = 7;
  Canvas normal(kCell * kKinds, kCell);
  normal.Source(Hex(0x141830));
  cairo_paint(normal.Cr());
  for (int k = 0; k < kKinds; ++k)
    Draw(normal, {Find(pictures, "sm_gem" + std::to_string(k) + ".gif"), 0, 48, 48}, k * kCell + 4,
         4, 48, 48);
  // Luminance weights; three equal rows give red, green and blue the same value, hence grey.
  constexpr double r = 0.2126, g = 0.7152, b = 0.0722;
  const std::vector<std::pair<std::string, Matrix>> views = {
      {"deuteranopia",
       {{{0.367322, 0.860646, -0.227968},
         {0.280085, 0.672501, 0.047413},
         {-0.011820, 0.042940, 0.968881}}}},
      {"protanopia",
       {{{0.152286, 1.052583, -0.204868},
         {0.114503, 0.786281, 0.099216},
         {-0.003882, -0.048116, 1.051998}}}},
      {"tritanopia",
       {{{1.255528, -0.076749, -0.178779},
         {-0.078411, 0.930809, 0.147602},
         {0.004733, 0.691367, 0.303900}}}},
      {"greyscale", {{{r, g, b}, {r, g, b}, {r, g, b}}}},
  };
  std::vector<Baked> strips;
  for (const auto& [name, matrix] : views)
    strips.push_back({"preview/kinds " + name, Seen(normal, matrix)});
  // Moved only now, because the loop above still reads it; it goes in front so the unaltered strip
  // comes first.
  strips.insert(strips.begin(), {"preview/kinds as made", std::move(normal)});
  return strips;
}

}  // namespace bake
