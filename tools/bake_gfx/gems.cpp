// The seven diamonds: each kind its own outline and colour, cut into facets
// and shaded from one light; 20 frames: still, then a glint and a sparkle.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "art.h"
#include "shapes.h"

namespace bake {
namespace {

constexpr int kFrame = 48, kFrames = 20;
// Pixels per unit: a point one unit from the centre lands 20.5 px out, 3.5 px short of the cell's
// edge. Line widths given in unit coordinates scale with it too, so 0.07 is about 1.4 px.
constexpr double kRadius = 20.5;

struct Kind {
  std::vector<Vec> outline;  // unit coordinates around the centre
  std::vector<Vec> cut;      // the polygon the facets follow, covering the outline
  Color dark, mid, light;
};

// Takes the curve at equal steps from 0 up to, but not including, a full turn, so the first point
// isn't repeated at the end; Facets closes the ring itself by wrapping its index.
std::vector<Vec> Sampled(int count, const std::function<Vec(double)>& curve) {
  std::vector<Vec> points;
  for (int i = 0; i < count; ++i) points.push_back(curve(2 * M_PI * i / count));
  return points;
}

std::vector<Vec> Regular(int sides, double radius, double rotation) {
  return Sampled(sides, [=](double t) {
    return Vec{radius * std::cos(t + rotation), radius * std::sin(t + rotation)};
  });
}

// Scales about the centre. A curve sampled at few points has chords that fall inside it, so a
// coarse cut polygon is pushed out by 1.06 to cover the finer outline.
std::vector<Vec> Grown(std::vector<Vec> points, double k) {
  for (Vec& p : points) p = {p.x * k, p.y * k};
  return points;
}

// Negated because y grows downwards. At t = 0 the cosines give 5, so y = -5 / 15.5 - 0.1 = -0.42,
// the notch; at t = pi they give -17, so y = 1.0, the tip at the bottom.
Vec Heart(double t) {
  const double s = std::sin(t);
  return {s * s * s * 1.02,
          -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) / 15.5 -
              0.1};
}

// The point is at the top (t = 0, y = -0.8) and the round end at the bottom (t = pi, y = 1.2). It
// needs t within 0 .. 2 pi: there sin(t / 2) isn't negative, and a negative base with the power
// 1.3 would give NaN.
Vec Drop(double t) {
  return {0.98 * std::sin(t) * std::pow(std::sin(t / 2), 1.3), 0.2 - 1.0 * std::cos(t)};
}

std::vector<Kind> Kinds() {
  // An emerald cut with small chamfers: square at a glance, even in silhouette.
  const std::vector<Vec> square = {{-0.74, -0.88}, {0.74, -0.88}, {0.88, -0.74}, {0.88, 0.74},
                                   {0.74, 0.88},   {-0.74, 0.88}, {-0.88, 0.74}, {-0.88, -0.74}};
  const std::vector<Vec> triangle = {{0, -1.0},   {0.22, -0.72}, {0.98, 0.6},  {0.9, 0.78},
                                     {0.0, 0.82}, {-0.9, 0.78},  {-0.98, 0.6}, {-0.22, -0.72}};
  // Straight-edged shapes serve as their own cut.
  const auto polygon = [](std::vector<Vec> p) { return std::pair{p, p}; };
  // Outline and cut for each kind, in the same order as the colours below; the index also becomes
  // the number in the file name. The circle's octagon has radius 1.07, so its edges lie 1.07 *
  // cos(22.5 deg) = 0.989 from the centre, just outside the 0.98 circle.
  const std::vector<std::pair<std::vector<Vec>, std::vector<Vec>>> shapes = {
      {Regular(40, 0.98, 0), Regular(8, 1.07, M_PI / 8)},
      polygon(square),
      polygon(triangle),
      polygon(Regular(6, 1.0, -M_PI / 2)),
      polygon(StarPoints(0, 0.06, 1.06, 0.5, 5)),
      {Sampled(40, Heart), Grown(Sampled(12, Heart), 1.06)},
      {Sampled(40, Drop), Grown(Sampled(10, Drop), 1.06)},
  };
  // Dark, mid and light of each ramp. Besides the hue, the kinds step apart
  // in lightness (blue darkest, then purple, red, pink, green, cyan, yellow),
  // so they stay apart for colour-blind players and in greyscale.
  const std::array<std::array<std::uint32_t, 3>, 7> colors = {{{0x700018, 0xF02840, 0xFFB0B8},
                                                               {0x0E7436, 0x38DE70, 0xCCFFDA},
                                                               {0xE8C848, 0xFFF278, 0xFFFFF0},
                                                               {0x020620, 0x1040B0, 0x7090E0},
                                                               {0x441A7C, 0xA85CF8, 0xF0D8FF},
                                                               {0x8C2866, 0xFF6CC8, 0xFFD4F2},
                                                               {0x3AB2C2, 0x76F2FF, 0xF0FFFF}}};
  std::vector<Kind> kinds;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    kinds.push_back({shapes[i].first, shapes[i].second, Hex(colors[i][0]), Hex(colors[i][1]),
                     Hex(colors[i][2])});
  }
  return kinds;
}

struct V3 {
  double x, y, z;
};

// Unit normal from the cross product of two edges, turned to face the viewer (z >= 0) so that the
// winding of the triangle doesn't matter. The three points must not lie on one line, since the
// length is a divisor.
V3 Normal(const V3& a, const V3& b, const V3& c) {
  const V3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
  V3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  n = {n.x / len, n.y / len, n.z / len};
  return n.z < 0 ? V3{-n.x, -n.y, -n.z} : n;
}

// The colour of a facet with the given normal, from the kind's ramp.
Color FacetColor(const Kind& kind, const V3& n) {
  // Points to the upper left and towards the viewer. Its length is almost 1, so d is close to the
  // cosine of the angle between facet and light.
  const V3 light{-0.45, -0.6, 0.66};
  const double d = n.x * light.x + n.y * light.y + n.z * light.z;
  // d = 0.55 gives k = 0.5, exactly the mid colour. Facets turned side-on to the light (d near 0)
  // fall to the dark colour.
  const double k = std::clamp(0.5 + 0.9 * (d - 0.55), 0.0, 1.0);
  // The high power keeps the highlight narrow: d = 0.97 gives 0.48, d = 0.9 only 0.08. Without the
  // clamp, the even power would also light facets that face away.
  const double specular = std::pow(std::clamp(d, 0.0, 1.0), 24.0);
  const Color base =
      k < 0.5 ? Mix(kind.dark, kind.mid, k * 2) : Mix(kind.mid, kind.light, k * 2 - 1);
  return Mix(base, Hex(0xFFFFFF), specular * 0.8);
}

using Tri = std::array<V3, 3>;

// The crown: the outline at height 0, the table (the outline shrunk) on top.
std::vector<Tri> Facets(const std::vector<Vec>& outline) {
  // Three triangles per edge: m, the edge's midpoint moved 2% out and raised to 0.1, splits the
  // slope so that neighbouring facets catch the light differently. An octagon gives 24 triangles.
  // The table's own face isn't among them; PaintGem paints it.
  std::vector<Tri> tris;
  const std::size_t n = outline.size();
  const auto rim = [&](std::size_t i) { return V3{outline[i % n].x, outline[i % n].y, 0}; };
  const auto table = [&](std::size_t i) {
    return V3{outline[i % n].x * 0.52 - 0.05, outline[i % n].y * 0.52 - 0.07, 0.55};
  };
  for (std::size_t i = 0; i < n; ++i) {
    const V3 a = rim(i), b = rim(i + 1);
    const V3 m{(a.x + b.x) / 2 * 1.02, (a.y + b.y) / 2 * 1.02, 0.1};
    tris.push_back({a, m, table(i)});
    tris.push_back({m, b, table(i + 1)});
    tris.push_back({m, table(i + 1), table(i)});
  }
  return tris;
}

// Dropping z shows the crown from straight above; height matters only for the shading.
void TrianglePath(cairo_t* cr, const Tri& t) {
  PolygonPath(cr, {{t[0].x, t[0].y}, {t[1].x, t[1].y}, {t[2].x, t[2].y}});
}

// Draws the still diamond in unit coordinates (the context is set up by the caller).
void PaintGem(const Canvas& canvas, const Kind& kind) {
  cairo_t* cr = canvas.Cr();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_save(cr);
  PolygonPath(cr, kind.outline);
  // The clip trims facets that reach past the outline, and the preserved path is filled dark first
  // so that gaps between facets don't show through.
  cairo_clip_preserve(cr);
  canvas.Source(kind.dark);
  cairo_fill(cr);
  for (const Tri& t : Facets(kind.cut)) {
    TrianglePath(cr, t);
    canvas.Source(FacetColor(kind, Normal(t[0], t[1], t[2])));
    cairo_fill_preserve(cr);
    canvas.Source(Color{1, 1, 1, 0.16});
    cairo_set_line_width(cr, 0.035);
    cairo_stroke(cr);
  }
  // Must use the same scale and shift as the table in Facets, or the table's face would not meet
  // the facets around it.
  std::vector<Vec> table;
  for (const Vec& p : kind.cut) table.push_back({p.x * 0.52 - 0.05, p.y * 0.52 - 0.07});
  PolygonPath(cr, table);
  canvas.Source(LinearGradient(-0.5, -0.6, 0.4, 0.5,
                               {{0, Mix(kind.light, Hex(0xFFFFFF), 0.5)},
                                {0.55, kind.mid},
                                {1, Mix(kind.mid, kind.dark, 0.4)}}));
  cairo_fill(cr);
  // The clip is still in force, so only the inner half of this stroke shows: a lit bevel about 2
  // px wide that fades towards the lower right.
  PolygonPath(cr, kind.outline);
  canvas.Source(
      LinearGradient(-0.8, -0.8, 0.5, 0.5,
                     {{0, Hex(0xFFFFFF, 0.8)}, {0.5, Hex(0xFFFFFF, 0.1)}, {1, Hex(0xFFFFFF, 0)}}));
  cairo_set_line_width(cr, 0.2);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Drawn after the restore, free of the clip, so the dark border keeps its full width across the
  // edge.
  PolygonPath(cr, kind.outline);
  canvas.Source(Mix(kind.dark, Hex(0), 0.4));
  cairo_set_line_width(cr, 0.07);
  cairo_stroke(cr);
}

// A bright band crossing the diamond diagonally at position s (-1.6 .. 1.6).
void PaintGlint(const Canvas& canvas, const Kind& kind, double s) {
  cairo_t* cr = canvas.Cr();
  cairo_save(cr);
  PolygonPath(cr, kind.outline);
  cairo_clip(cr);
  const Color clear{1, 1, 1, 0};
  // The gradient runs along the main diagonal, so the band itself lies across it; ADD brightens
  // the facets below instead of veiling them.
  canvas.Source(LinearGradient(s - 0.35, s - 0.35, s + 0.35, s + 0.35,
                               {{0, clear}, {0.5, Color{1, 1, 1, 0.55}}, {1, clear}}));
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Where the sparkle shines: inside the outline, near its top-left-most point.
Vec SparklePoint(const Kind& kind) {
  // With y growing downwards, the smallest x + y is the upper left. For the square that is (-0.74,
  // -0.88), which gives a sparkle at (-0.48, -0.57), or pixel (14.1, 12.3) of the cell.
  const Vec corner =
      *std::min_element(kind.outline.begin(), kind.outline.end(),
                        [](const Vec& a, const Vec& b) { return a.x + a.y < b.x + b.y; });
  return {corner.x * 0.65, corner.y * 0.65};
}

void PaintFrame(const Canvas& strip, const Kind& kind, int frame) {
  // Each frame gets its own canvas, so what passes the cell's edge is cut off and not painted into
  // the neighbouring frame.
  Canvas cell(kFrame, kFrame);
  cairo_t* cr = cell.Cr();
  cairo_translate(cr, kFrame / 2.0, kFrame / 2.0);
  cairo_scale(cr, kRadius, kRadius);
  PaintGem(cell, kind);
  if (frame > 0) {
    // Runs from 0 at frame 1 to 1 at frame 19. The pulse is 0 at both ends and 1 at frame 10,
    // where the band crosses the centre and the sparkle has size 12, so the loop joins frame 0
    // without a jump in the sparkle.
    const double t = (frame - 1) / static_cast<double>(kFrames - 2);
    PaintGlint(cell, kind, -1.7 + 3.4 * t);
    // The sparkle is placed and sized in pixels, so the unit scale has to go first.
    cairo_identity_matrix(cr);
    const double pulse = std::pow(std::sin(M_PI * t), 2.0);
    const Vec at = SparklePoint(kind);
    PaintTwinkle(cell, kFrame / 2.0 + kRadius * at.x, kFrame / 2.0 + kRadius * at.y, 3 + 9 * pulse,
                 Color{1, 1, 1, pulse});
  }
  strip.Paint(cell, frame * kFrame, 0);
}

}  // namespace

void BakeGems(Output& out) {
  const std::vector<Kind> kinds = Kinds();
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    // One row of 20 frames, 960 x 48; the picture and its mask are both written from it, so they
    // line up.
    Canvas strip(kFrame * kFrames, kFrame);
    for (int f = 0; f < kFrames; ++f) PaintFrame(strip, kinds[k], f);
    const std::string base = "Data/GFX/Diamonds/Low/sm_gem" + std::to_string(k);
    out.Gif(base + ".gif", strip, GifColors::kStraight);
    out.Mask(base + "_.gif", strip);
  }
}

}  // namespace bake
