// The interface pieces: buttons and halos, check boxes, the arrow, the two
// nine-piece frame looks, the progress bar and the cursor.
#include <cmath>
#include <functional>
#include <string>

#include "art.h"
#include "shapes.h"

namespace bake {
namespace {

const std::string kGui = "Data/GFX/GUI/";

// Strokes a rounded rectangle with the given paint (a colour or a gradient).
template <class Paint>
void StrokeRounded(const Canvas& c, double x, double y, double w, double h, double r, double width,
                   const Paint& paint) {
  // cairo centres a stroke on its path, so half of the width falls outside the given rectangle:
  // 3.5 around a box starting at 4 reaches out to 2.25.
  RoundedRectPath(c.Cr(), x, y, w, h, r);
  c.Source(paint);
  cairo_set_line_width(c.Cr(), width);
  cairo_stroke(c.Cr());
}

// A glow with alpha 0 means no outer light. The gloss is the opacity of the white sheen at the
// top, and alpha fades the button's body but not its glow.
struct ButtonLook {
  Color top, bottom, rim, glow;
  double gloss;
  double alpha;
};

void PaintButton(const Canvas& c, const ButtonLook& look) {
  cairo_t* cr = c.Cr();
  // The 4-pixel margin leaves room for the glow: a 256 x 64 picture holds a 248 x 56 body.
  const double x = 4, y = 4, w = c.Width() - 8.0, h = c.Height() - 8.0, r = 22;
  if (look.glow.a > 0) {
    RoundedRectPath(cr, x, y, w, h, r);
    PaintPathGlow(c, look.glow, 4);
    // PaintPathGlow leaves its path set, and the next shape would be appended to it.
    cairo_new_path(cr);
  }
  // The layers are drawn at their own strength in a group and faded once at the end. Fading them
  // one by one would let the lower layers show through the upper ones.
  cairo_push_group(cr);
  RoundedRectPath(cr, x, y, w, h, r);
  c.Source(LinearGradient(
      0, y, 0, y + h, {{0, look.top}, {0.5, Mix(look.top, look.bottom, 0.6)}, {1, look.bottom}}));
  cairo_fill(cr);
  cairo_save(cr);
  RoundedRectPath(cr, x + 5, y + 3, w - 10, h / 2 - 2, r - 5);
  c.Source(LinearGradient(0, y + 3, 0, y + h / 2,
                          {{0, Hex(0xFFFFFF, look.gloss)}, {1, Hex(0xFFFFFF, look.gloss * 0.15)}}));
  cairo_fill(cr);
  cairo_restore(cr);
  // A thin strip of reflected light near the base; the radius is half its height, so its ends are
  // round.
  RoundedRectPath(cr, x + 10, y + h - 9, w - 20, 5, 2.5);
  c.Source(LinearGradient(0, y + h - 9, 0, y + h - 4,
                          {{0, Hex(0xFFFFFF, 0)}, {1, Hex(0xFFFFFF, look.gloss * 0.45)}}));
  cairo_fill(cr);
  // The rim is bright at the top, dim halfway and brighter again at the base, which reads as a
  // bevel. It spans from 0.1 pixels outside the body's edge to 2.1 inside, and the dark line below
  // from 1.1 outside to 0.1 inside, so the two overlap slightly and leave no seam.
  StrokeRounded(
      c, x + 1, y + 1, w - 2, h - 2, r - 1, 2.2,
      LinearGradient(0, y, 0, y + h,
                     {{0, look.rim}, {0.5, Scale(look.rim, 0.55)}, {1, Scale(look.rim, 0.8)}}));
  StrokeRounded(c, x - 0.5, y - 0.5, w + 1, h + 1, r + 0.5, 1.2, Hex(0x040818, 0.9));
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, look.alpha);
}

void BakeButtons(Output& out) {
  // Values follow ButtonLook's field order. The pressed look puts its darker colour on top, the
  // reverse of the others, so that it seems pushed in.
  const std::pair<const char*, ButtonLook> looks[] = {
      {"Button_Disabled", {Hex(0x606878), Hex(0x262A34), Hex(0x9AA2B4), Hex(0, 0), 0.18, 0.8}},
      {"Button_Simple", {Hex(0x3A70D0), Hex(0x0C1C5C), Hex(0x90D0FF), Hex(0, 0), 0.42, 1.0}},
      {"Button_Pressed",
       {Hex(0x0A1A50), Hex(0x2A5CB8), Hex(0x70A8E0), Hex(0x40FF90, 0.5), 0.15, 1.0}},
      {"Button_Focused",
       {Hex(0x4CA8F4), Hex(0x0E3A8C), Hex(0xD8FFF0), Hex(0x50FFB0, 1.0), 0.55, 1.0}},
  };
  for (const auto& [name, look] : looks) {
    Canvas c(256, 64);
    PaintButton(c, look);
    out.Tga(kGui + name + ".tga", c);
  }
}

void PaintHalo(const Canvas& c, const Color& color) {
  cairo_t* cr = c.Cr();
  cairo_save(cr);
  cairo_translate(cr, c.Width() / 2.0, c.Height() / 2.0);
  // Maps the unit circle to an ellipse that touches the picture's sides, 128 by 64 pixels in
  // radius for a 256 x 128 halo. The light has faded out there, so no edge shows.
  cairo_scale(cr, c.Width() / 2.0, c.Height() / 2.0);
  const Color clear{color.r, color.g, color.b, 0};
  c.Source(RadialGradient(
      0, 0, 0, 0, 0, 1,
      {{0, color}, {0.45, Color{color.r, color.g, color.b, color.a * 0.6}}, {1, clear}}));
  cairo_paint(cr);
  cairo_restore(cr);
}

void BakeHalos(Output& out) {
  Canvas halo(256, 128);
  PaintHalo(halo, Hex(0x50C0FF, 0.95));
  out.Tga(kGui + "Button_oreol.tga", halo);
  Canvas halo2(256, 128);
  PaintHalo(halo2, Hex(0xA070FF, 0.95));
  out.Tga(kGui + "Button_oreol2.tga", halo2);
}

// The glass slot with a bevelled rim; the On look adds a glowing tick.
void PaintCheckBox(const Canvas& c, bool on) {
  cairo_t* cr = c.Cr();
  RoundedRectPath(cr, 4, 4, 56, 56, 12);
  c.Source(LinearGradient(0, 4, 0, 60, {{0, Hex(0x081028, 0.88)}, {1, Hex(0x18305C, 0.88)}}));
  cairo_fill(cr);
  // The gradient runs from the light top left to the dark bottom right, as if the rim were lit
  // from above.
  StrokeRounded(
      c, 4, 4, 56, 56, 12, 3.5,
      LinearGradient(4, 4, 60, 60, {{0, Hex(0xD8ECFF)}, {0.5, Hex(0x5A80B8)}, {1, Hex(0x1A2A50)}}));
  StrokeRounded(c, 7.5, 7.5, 49, 49, 9, 1.2, Hex(0x000000, 0.6));
  if (!on) return;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Each stroke consumes the path, so the tick is built twice. The dark stroke of 10 under the
  // green one of 6.5 leaves an edge of 1.75 pixels.
  const auto tick = [cr] {
    cairo_move_to(cr, 17, 33);
    cairo_line_to(cr, 28, 44);
    cairo_line_to(cr, 48, 19);
  };
  tick();
  cairo_set_line_width(cr, 10);
  c.Source(Hex(0x0A3010));
  cairo_stroke(cr);
  tick();
  cairo_set_line_width(cr, 6.5);
  c.Source(LinearGradient(0, 18, 0, 44, {{0, Hex(0xE0FFD0)}, {1, Hex(0x30E050)}}));
  cairo_stroke(cr);
  PaintTwinkle(c, 45, 21, 12, Hex(0xC0FFC0, 0.8));
}

void BakeChecks(Output& out) {
  for (const bool on : {false, true}) {
    Canvas c(64, 64);
    PaintCheckBox(c, on);
    out.Tga(kGui + (on ? "CheckBox_On.tga" : "CheckBox_Off.tga"), c);
  }
  Canvas spin(32, 32);
  cairo_t* cr = spin.Cr();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // An arrowhead pointing right; the last point, (11.5, 16), cuts a notch into its back.
  PolygonPath(cr, {{8, 4.5}, {27.5, 16}, {8, 27.5}, {11.5, 16}});
  spin.Source(
      LinearGradient(0, 4, 0, 28, {{0, Hex(0xE8F8FF)}, {0.5, Hex(0x40B8FF)}, {1, Hex(0x1048B0)}}));
  cairo_fill_preserve(cr);
  spin.Source(Hex(0x061030));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  out.Tga(kGui + "Spin.tga", spin);
}

// A frame look: its colour at a distance d (pixels) inward from the outer edge.
using Profile = std::function<Color(double)>;

// Inside the dark line: the glow over a dark band that fades out by the
// piece's inner edge, so text near a frame reads over whatever lies behind.
Color SteelProfile(double d, const Color& light, const Color& dark, const Color& glow) {
  // Negative distances lie outside the rounded corner and stay clear. Further in come a dark line
  // up to 2.2, metal shading from light to dark up to 7, a second dark line up to 8.5, and then
  // the glow.
  if (d < 0) return {0, 0, 0, 0};
  // The alpha climbs to 1 within the first two thirds of a pixel, which softens the outer edge.
  if (d < 2.2) return Hex(0x060A18, std::min(1.0, d * 1.5));
  if (d < 7) return Mix(light, dark, (d - 2.2) / 4.8);
  if (d < 8.5) return Hex(0x060A18, 0.95);
  // The glow falls to about 37% of its strength for each 2.2 pixels inward.
  const double g = glow.a * std::exp(-(d - 8.5) / 2.2);
  // The fade is 1 up to d = 14 and 0 from 31.5, and the next line eases it: halfway, at 22.75, the
  // band is 0.3.
  const double fade = std::clamp((31.5 - d) / 17.5, 0.0, 1.0);
  const double band = 0.6 * fade * fade * (3 - 2 * fade);
  // Lays the glow over the band. The colours are then weighted by g / a, because the result
  // carries colour not multiplied by alpha. The glow's alpha must be above 0: where the band has
  // faded out, a would otherwise be 0 and the division undefined.
  const double a = g + band * (1 - g);
  const Color shade = Hex(0x040814);
  const double k = g / a;
  return Color{glow.r * k + shade.r * (1 - k), glow.g * k + shade.g * (1 - k),
               glow.b * k + shade.b * (1 - k), a};
}

// Fills a 32 x 32 piece from the profile and a distance function, 4x4 supersampled.
Canvas FramePiece(const Profile& profile, const std::function<double(double, double)>& distance) {
  Canvas piece(32, 32);
  piece.Generate([&](double px, double py) {
    Color sum{0, 0, 0, 0};
    for (int i = 0; i < 16; ++i) {
      // i % 4 is the sample's column and i / 4 its row. With the pixel's centre at (px, py), the
      // samples lie 0.125, 0.375, 0.625 and 0.875 from its left and top edges.
      const Color c = profile(distance(px - 0.5 + (i % 4 + 0.5) / 4, py - 0.5 + (i / 4 + 0.5) / 4));
      // Weighting by alpha keeps clear samples from darkening the edge: eight opaque red samples
      // and eight clear ones give pure red at alpha 0.5.
      sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
    }
    return sum.a <= 0 ? Color{0, 0, 0, 0}
                      : Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 16};
  });
  return piece;
}

double CornerDistance(double x, double y) {
  constexpr double kR = 12;
  // Within the corner block the distance is measured from an arc centred on (12, 12), so (0, 0)
  // gives about -5 and stays clear. At x = 12 the arc formula gives y, the same as the min below,
  // so corner and straight edges join without a step.
  if (x < kR && y < kR) return kR - std::hypot(kR - x, kR - y);
  return std::min(x, y);
}

void BakeFrame(Output& out, const std::string& prefix, const Profile& profile, const Color& jewel) {
  Canvas corner = FramePiece(profile, CornerDistance);
  // The twinkle goes under the jewel, whose highlight is shifted up and left of its centre.
  PaintTwinkle(corner, 10, 10, 9, Color{jewel.r, jewel.g, jewel.b, 0.7});
  cairo_t* cr = corner.Cr();
  cairo_arc(cr, 10, 10, 4, 0, 2 * M_PI);
  corner.Source(RadialGradient(8.8, 8.8, 0.5, 10, 10, 4,
                               {{0, Hex(0xFFFFFF)}, {0.5, jewel}, {1, Scale(jewel, 0.4)}}));
  cairo_fill(cr);
  out.Tga(kGui + prefix + "1.tga", corner);
  // Piece 2 varies only along x and piece 3 only along y, so each can repeat along its edge and
  // still meet the corner.
  out.Tga(kGui + prefix + "2.tga", FramePiece(profile, [](double x, double) { return x; }));
  out.Tga(kGui + prefix + "3.tga", FramePiece(profile, [](double, double y) { return y; }));
}

void BakeBar(Output& out) {
  Canvas bar(512, 32);
  cairo_t* cr = bar.Cr();
  RoundedRectPath(cr, 5, 5, 502, 22, 11);
  // The sheen fades out at mid-height, leaving the lower half of the slot clear.
  bar.Source(LinearGradient(0, 5, 0, 16, {{0, Hex(0xFFFFFF, 0.22)}, {1, Hex(0xFFFFFF, 0.0)}}));
  cairo_fill(cr);
  StrokeRounded(
      bar, 3, 3, 506, 26, 13, 4,
      LinearGradient(0, 2, 0, 30, {{0, Hex(0xE8F4FF)}, {0.5, Hex(0x5478B0)}, {1, Hex(0x9CC0F0)}}));
  StrokeRounded(bar, 0.8, 0.8, 510.4, 30.4, 15, 1.5, Hex(0x040818, 0.9));
  out.Tga(kGui + "Bar.tga", bar);

  Canvas fill(512, 32);
  cr = fill.Cr();
  RoundedRectPath(cr, 4, 4, 504, 24, 12);
  // The clip stays in force to the end, so the gradient, stripes and highlight below keep to the
  // rounded shape.
  cairo_clip(cr);
  fill.Source(
      LinearGradient(0, 4, 0, 28, {{0, Hex(0xB0FFD8)}, {0.45, Hex(0x20D890)}, {1, Hex(0x046048)}}));
  cairo_paint(cr);
  // Stripes are 8 pixels wide, repeat after 20 and lean right by 12. The loop starts left of the
  // picture because a stripe begun at -12 still reaches x = 8 at its top.
  for (int x = -32; x < 512; x += 20) {
    // Adding 0.0 makes the values doubles; braces reject a narrowing conversion from a variable
    // int.
    PolygonPath(cr, {{x + 0.0, 28}, {x + 8.0, 28}, {x + 20.0, 4}, {x + 12.0, 4}});
  }
  fill.Source(Hex(0xFFFFFF, 0.13));
  cairo_fill(cr);
  RoundedRectPath(cr, 8, 6, 496, 8, 4);
  fill.Source(Hex(0xFFFFFF, 0.35));
  cairo_fill(cr);
  out.Tga(kGui + "BarP.tga", fill);
}

void BakeCursor(Output& out) {
  Canvas cursor(32, 32);
  cairo_t* cr = cursor.Cr();
  const std::vector<Vec> arrow = {{0.5, 0.5},   {0.5, 21},   {5.6, 16.6}, {9.4, 25.2},
                                  {13.2, 23.6}, {9.6, 15.2}, {16.2, 15.2}};
  // The shadow has its own canvas so that the blur and the shift leave the arrow sharp and in
  // place.
  Canvas shadow(32, 32);
  cairo_translate(shadow.Cr(), 2, 2.5);
  PolygonPath(shadow.Cr(), arrow);
  shadow.Source(Hex(0, 0.6));
  cairo_fill(shadow.Cr());
  shadow.Blur(2);
  cursor.Paint(shadow, 0, 0);
  cairo_set_miter_limit(cr, 20);
  PolygonPath(cr, arrow);
  cursor.Source(
      LinearGradient(0, 0, 12, 24, {{0, Hex(0xFFFFFF)}, {0.6, Hex(0xBCE6FF)}, {1, Hex(0x5AA8F0)}}));
  cairo_fill_preserve(cr);
  cursor.Source(Hex(0x08143A));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  out.Tga(kGui + "cursor.tga", cursor);
}

}  // namespace

void BakeWidgets(Output& out) {
  BakeButtons(out);
  BakeHalos(out);
  BakeChecks(out);
  // Both frames share the profile's geometry and differ only in metal, glow and jewel colours.
  BakeFrame(
      out, "r",
      [](double d) { return SteelProfile(d, Hex(0xDCEAFF), Hex(0x4A6CA8), Hex(0x40C8FF, 0.85)); },
      Hex(0x40D0FF));
  BakeFrame(
      out, "rs",
      [](double d) { return SteelProfile(d, Hex(0xFFEEB0), Hex(0x9A6018), Hex(0xFFB040, 0.75)); },
      Hex(0xB060FF));
  BakeBar(out);
  BakeCursor(out);
}

}  // namespace bake
