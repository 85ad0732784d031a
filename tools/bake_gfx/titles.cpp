// The title logo and the studio emblem with its glow.
#include <cmath>
#include <string>

#include "art.h"
#include "shapes.h"
#include "typeface.h"

namespace bake {
namespace {

void PaintOrbit(const Canvas& c, bool front) {
  cairo_t* cr = c.Cr();
  cairo_save(cr);
  cairo_rectangle(cr, 0, front ? 170 : 0, 1024, front ? 147 : 170);
  cairo_clip(cr);
  cairo_translate(cr, 512, 170);
  cairo_rotate(cr, -0.09);
  cairo_scale(cr, 1.0, 0.2);
  // The squash turns this circle into an ellipse 880 wide and 176 high, and the negative rotation
  // lifts its right end.
  cairo_arc(cr, 0, 0, 440, 0, 2 * M_PI);
  // The path is not part of cairo's saved state, so the ellipse survives the restore while the
  // squash does not. The strokes below therefore keep an even width all round.
  cairo_restore(cr);
  for (const auto& [width, alpha] : {std::pair{16.0, 0.18}, {5.0, 0.95}}) {
    c.Source(LinearGradient(80, 0, 940, 0,
                            {{0, Hex(0x40C0FF, 0)},
                             {0.3, Hex(0x80E0FF, alpha)},
                             {0.7, Hex(0xC080FF, alpha)},
                             {1, Hex(0xC080FF, 0)}}));
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
  }
  // The preserving strokes left the ellipse set; without this it would become part of the
  // lettering path that BakeLogo builds next.
  cairo_new_path(cr);
}

void BakeLogo(Output& out, const std::filesystem::path& fontDir) {
  const FontFacePtr face = LoadFace(fontDir / "DejaVuSans-Bold.ttf");
  Canvas logo(1024, 317);
  cairo_t* cr = logo.Cr();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A closure, because the lettering is needed twice: the fill consumes the path, and the gloss
  // needs it again as a clip.
  const auto letters = [&] { CentredTextPath(cr, face, 190, 512, 232, "Vantrel", 4); };
  PaintOrbit(logo, false);
  letters();
  PaintPathGlow(logo, Hex(0x5060FF, 0.9), 18);
  logo.Source(Hex(0x080A2A));
  // The strokes go from wide to narrow on the same path. Half of each lies outside the letters, so
  // 9 dark pixels carry 4 blue ones and a 5-pixel dark rim remains. The fill comes last and covers
  // the inner halves.
  cairo_set_line_width(cr, 18);
  cairo_stroke_preserve(cr);
  logo.Source(LinearGradient(0, 90, 0, 240,
                             {{0, Hex(0xE8FCFF)}, {0.5, Hex(0x48B8F0)}, {1, Hex(0x2040A0)}}));
  cairo_set_line_width(cr, 8);
  cairo_stroke_preserve(cr);
  logo.Source(LinearGradient(
      0, 95, 0, 232,
      {{0, Hex(0xFFFBD0)}, {0.45, Hex(0xFFC830)}, {0.55, Hex(0xF09A18)}, {1, Hex(0xC04808)}}));
  cairo_fill(cr);
  cairo_save(cr);
  letters();
  // Confines the gloss rectangle to the inside of the letters. The restore below lifts the clip
  // before the later layers are painted.
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 60, 1024, 100);
  logo.Source(LinearGradient(0, 80, 0, 160, {{0, Hex(0xFFFFFF, 0.55)}, {1, Hex(0xFFFFFF, 0.08)}}));
  cairo_fill(cr);
  cairo_restore(cr);
  PaintOrbit(logo, true);
  cairo_save(cr);
  cairo_translate(cr, 900, 6);
  cairo_rotate(cr, -0.12);
  cairo_scale(cr, 1.5, 1.5);
  PaintSaucer(logo, 0.3);
  cairo_restore(cr);
  for (const Vec& p : {Vec{236, 84}, Vec{655, 96}, Vec{880, 214}}) {
    PaintTwinkle(logo, p.x, p.y, 34, Hex(0xFFFFFF, 0.95));
  }
  out.Tga("Data/GFX/GUI/logo.tga", logo);
}

// The studio emblem: a hexagon badge with a comet, and the name.
void PaintEmblem(const Canvas& c, const FontFacePtr& face, bool glow) {
  cairo_t* cr = c.Cr();
  const Color ink = glow ? Hex(0x60E0FF) : Hex(0xF0F6FF);
  // Equal radii turn the three-pointed star into a regular hexagon with a corner at the top, at
  // (32, 6.5).
  PolygonPath(cr, StarPoints(32, 31.5, 25, 25, 3));
  c.Source(glow ? Hex(0x1060C0, 0.45) : Hex(0x0E1E48, 0.9));
  cairo_fill_preserve(cr);
  c.Source(LinearGradient(0, 6, 0, 57, {{0, Hex(0xE0F4FF)}, {1, Hex(0x3070C0)}}));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The comet's tail starts transparent at the lower left and is white at (44, 20), where the
  // twinkle then forms its head.
  cairo_move_to(cr, 16, 44);
  cairo_curve_to(cr, 24, 36, 34, 28, 44, 20);
  c.Source(LinearGradient(16, 44, 44, 20, {{0, Hex(0x40C0FF, 0)}, {1, Hex(0xFFFFFF)}}));
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  PaintTwinkle(c, 44, 20, 12, Hex(0xFFFFFF));
  CentredTextPath(cr, face, 21, 137, 35, "ZENTRAPO", 1);
  if (glow) {
    c.Source(ink);
  } else {
    c.Source(LinearGradient(0, 14, 0, 36, {{0, Hex(0xFFFFFF)}, {1, Hex(0x98C0F0)}}));
  }
  cairo_fill(cr);
  CentredTextPath(cr, face, 11, 136, 52, "GAMES", 6);
  c.Source(glow ? ink : Hex(0x70D0FF));
  cairo_fill(cr);
}

void BakeEmblem(Output& out, const std::filesystem::path& fontDir) {
  const FontFacePtr face = LoadFace(fontDir / "DejaVuSans-Bold.ttf");
  Canvas emblem(215, 63);
  PaintEmblem(emblem, face, false);
  out.Tga("Data/GFX/GUI/zentrapo_a.tga", emblem);
  Canvas light(215, 63);
  PaintEmblem(light, face, true);
  // Blurring needs a canvas of its own, since the result is then laid over black.
  light.Blur(5);
  Canvas glow(215, 63);
  glow.Source(Hex(0));
  cairo_paint(glow.Cr());
  // Adding the blurred emblem twice doubles its light: a contribution of 0.3 ends at 0.6, and the
  // sum saturates at full.
  glow.Paint(light, 0, 0, 1.0, CAIRO_OPERATOR_ADD);
  glow.Paint(light, 0, 0, 1.0, CAIRO_OPERATOR_ADD);
  out.Tga("Data/GFX/GUI/zentrapo_b.tga", glow);
}

}  // namespace

void BakeTitles(Output& out, const std::filesystem::path& fontDir) {
  BakeLogo(out, fontDir);
  BakeEmblem(out, fontDir);
}

}  // namespace bake
