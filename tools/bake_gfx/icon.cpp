/*
 * Builds the icon from back to front: tile, stars, diamond with its beam, then the saucer, which
 * is painted on a canvas of its own and laid on top. Measures are fractions of the icon's size, so
 * BakeIcons can have the picture drawn afresh for each size it writes. Line widths have lower
 * limits that keep them visible on the small icons.
 */
#include "icon.h"

#include <cmath>
#include <string>

#include "art.h"
#include "shapes.h"

namespace bake {
namespace {

constexpr int kWindowIconSize = 64;

void PaintTile(const Canvas& c, double size) {
  cairo_t* cr = c.Cr();
  const double inset = size / 32;
  RoundedRectPath(cr, inset, inset, size - 2 * inset, size - 2 * inset, size * 0.18);
  c.Source(RadialGradient(size * 0.5, size * 0.35, 0, size * 0.5, size * 0.5, size * 0.75,
                          {{0, Hex(0x2A3C8C)}, {0.6, Hex(0x121A48)}, {1, Hex(0x060A1C)}}));
  cairo_fill_preserve(cr);
  c.Source(Hex(0x80C0FF, 0.5));
  cairo_set_line_width(cr, std::max(1.0, size / 48));
  cairo_stroke(cr);
}

// The stars show only where there is room for them.
void PaintStars(const Canvas& c, double size) {
  if (size < 48) return;
  constexpr Vec kStars[] = {{0.2, 0.2}, {0.78, 0.16}, {0.86, 0.42}, {0.14, 0.5}, {0.66, 0.28}};
  for (const auto& star : kStars)
    PaintTwinkle(c, star.x * size, star.y * size, size / 24, Hex(0xFFFFFF, 0.8));
}

// A lit diamond under the saucer, in the beam of its engine light.
void PaintDiamond(const Canvas& c, double size) {
  cairo_t* cr = c.Cr();
  const double cx = size / 2, cy = size * 0.76, r = size * 0.15;
  // The beam, painted before the diamond so that the diamond covers its lower part. It widens from
  // 0.24 to 0.39 of the size and goes from clear at the top to its strongest at the diamond's
  // centre.
  PolygonPath(cr, {{cx - size * 0.12, size * 0.5},
                   {cx + size * 0.12, size * 0.5},
                   {cx + r * 1.3, cy + r * 0.2},
                   {cx - r * 1.3, cy + r * 0.2}});
  c.Source(
      LinearGradient(0, size * 0.5, 0, cy, {{0, Hex(0x60E0FF, 0.0)}, {1, Hex(0x60E0FF, 0.45)}}));
  cairo_fill(cr);
  PolygonPath(cr, {{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}});
  c.Source(LinearGradient(cx - r, cy - r, cx + r, cy + r,
                          {{0, Hex(0xFFF4B0)}, {0.5, Hex(0xFFC020)}, {1, Hex(0xC06000)}}));
  cairo_fill_preserve(cr);
  c.Source(Hex(0x402000, 0.9));
  cairo_set_line_width(cr, std::max(0.8, size / 64));
  cairo_stroke(cr);
}

}  // namespace

Canvas PaintIcon(int size) {
  const Canvas icon(size, size);
  const double s = size;
  PaintTile(icon, s);
  PaintStars(icon, s);
  PaintDiamond(icon, s);
  // The saucer's 64 x 64 frame, scaled so its hull spans most of the tile.
  const Canvas saucer(size, size);
  // Cairo applies the last transform first: the frame's point (32, 37) moves to the origin, is
  // scaled, and lands at (0.5, 0.36) of the icon. At size 64 the scale is 0.89 and that point
  // falls on (32, 23).
  cairo_t* cr = saucer.Cr();
  cairo_translate(cr, s * 0.5, s * 0.36);
  cairo_scale(cr, s / 72, s / 72);
  cairo_translate(cr, -32, -37);
  PaintSaucer(saucer, 0);
  icon.Paint(saucer, 0, 0);
  return icon;
}

void BakeIcons(Output& out) {
  for (const int size : kIconSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    out.Png("icons/hicolor/" + folder + "/apps/vantrel.png", PaintIcon(size));
  }
  out.Png("Data/GFX/icon.png", PaintIcon(kWindowIconSize));
}

}  // namespace bake
