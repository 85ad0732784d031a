// The six scene backgrounds and the level map chart, 1024 x 768.
#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "art.h"
#include "noise.h"
#include "shapes.h"
#include "space.h"

namespace bake {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr double kBoardX = 608, kBoardY = 448;

// Adds light computed per pixel (aurora curtains, galaxies) to the canvas.
void AddLight(const Canvas& canvas, const std::function<Color(double, double)>& light) {
  // Splits the light into a colour and an alpha equal to its brightest channel, so that their
  // product is the light again: {0.4, 0.2, 0.1} becomes {1, 0.5, 0.25} at alpha 0.4. Black returns
  // early, as it would divide by zero. The additive operator then only brightens what is already
  // painted.
  Canvas layer(canvas.Width(), canvas.Height());
  layer.Generate([&](double x, double y) {
    Color c = light(x, y);
    const double a = std::clamp(std::max({c.r, c.g, c.b}), 0.0, 1.0);
    return a <= 0 ? Color{0, 0, 0, 0} : Color{c.r / a, c.g / a, c.b / a, a};
  });
  canvas.Paint(layer, 0, 0, 1.0, CAIRO_OPERATOR_ADD);
}

// Curtains of light hanging above a wavy base line.
Color Aurora(double x, double y, double base, const Color& low, const Color& high,
             std::uint32_t seed) {
  // The sine does not depend on `base` or `seed`, so two curtains share their broad wave and
  // differ only in the noise laid over it.
  const double line =
      base + 55 * std::sin(x / 160.0 + 1.3) + 70 * (Fractal(x / 300.0, 0.5, 3, seed) - 0.5);
  // Positive above the line, because y grows downwards.
  const double above = line - y;
  // The noise runs much faster along x than along y, which draws it out into upright rays; the y /
  // 400 term makes them lean slightly.
  const double rays = std::pow(Fractal(x / 22.0 + y / 400.0, y / 900.0, 3, seed + 3), 2.2) * 2.2;
  // The light fades slowly upwards and fast downwards: it drops to 37 per cent 150 pixels above
  // the line, but already 10 pixels below it.
  double k = (above > 0 ? std::exp(-above / 150.0) : std::exp(above / 10.0)) * rays;
  // A thin bright hem on both sides of the line. The 0.3 keeps it visible where the rays are dark.
  k += 0.5 * std::exp(-std::fabs(above) / 6.0) * (0.3 + rays);
  k *= SmoothStep(-40, 120, 300 - std::fabs(x - 512) * 0.3);
  // The colour has fully changed from `low` to `high` 260 pixels above the line.
  const Color c = Mix(low, high, std::clamp(above / 260.0, 0.0, 1.0));
  return Scale(c, 0.55 * k);
}

// A tilted two-armed spiral galaxy centred at (cx, cy).
Color Galaxy(double x, double y, double cx, double cy, double size, std::uint32_t seed) {
  const double dx = (x - cx) / size, dy = (y - cy) / size;
  // Turns the offset by about 20 degrees, then divides the short axis by 0.45, so that circles in
  // (u, v) appear as flattened, tilted ellipses.
  const double u = dx * 0.94 + dy * 0.34, v = (-dx * 0.34 + dy * 0.94) / 0.45;
  // The small addend keeps the logarithm below finite at the very centre.
  const double r = std::sqrt(u * u + v * v) + 1e-6;
  const double theta = std::atan2(v, u);
  // The factor 2 gives two crests per turn, one for each arm, and the logarithm of the radius
  // winds them into spirals. Cubing narrows them: a point halfway down a crest falls from 0.5 to
  // 0.125.
  const double arm = std::pow(0.5 + 0.5 * std::cos(2 * (theta - 3.2 * std::log(r))), 3.0);
  const double dust = Fractal(x / 18.0, y / 18.0, 4, seed);
  // The 0.35 leaves a faint glow between the arms; dust only breaks up the arms themselves.
  const double disc = std::exp(-r * 2.6) * (0.35 + 0.9 * arm * dust);
  const double core = std::exp(-r * r * 60.0);
  return {0.85 * disc + core, 0.55 * disc + 0.9 * core, 1.0 * disc + 0.7 * core, 1};
}

// A scene: the sky, its stars, light added per pixel, then the planets.
struct Scene {
  // SceneOf and BakeMapChart fill these fields by position, so their order here must match those
  // lists.
  Sky sky;
  int stars;
  std::uint32_t starSeed;
  double starBrightness;
  std::vector<std::function<Color(double, double)>> lights;
  std::vector<Planet> planets;
};

// The order matters: light is added over sky and stars, and planets come last so that no aurora or
// galaxy shines on top of them.
Canvas PaintScene(const Scene& scene) {
  Canvas canvas(kWidth, kHeight);
  PaintSky(canvas, scene.sky);
  PaintStars(canvas, scene.stars, scene.starSeed, scene.starBrightness);
  for (const auto& light : scene.lights) AddLight(canvas, light);
  for (const Planet& planet : scene.planets) PaintPlanet(canvas, planet);
  return canvas;
}

// A star seen close: a wide warm glow with a bright core.
Color Sun(double x, double y, double cx, double cy) {
  const double d = std::hypot(x - cx, y - cy);
  // The core falls to 37 per cent about 45 pixels out, while the halo needs 170. At the centre
  // they add up to 1.7, so the red and green channels exceed full brightness there.
  const double k = 0.5 * std::exp(-d / 170.0) + 1.2 * std::exp(-d * d / 2000.0);
  return {k, k * 0.82, k * 0.55, 1};
}

// Index 5 has no case of its own: the default serves it, and any other number too.
Scene SceneOf(int index) {
  switch (index) {
    case 0:  // the menus: violet nebula, a blue world rising
      return {{Hex(0x05031A),
               Hex(0x100828),
               {{Hex(0x7A2CC0), 0.0042, 0.45, 1.2, 11},
                {Hex(0x1E60D0), 0.0060, 0.50, 1.0, 12},
                {Hex(0xD04890), 0.0090, 0.62, 0.7, 13}}},
              900,
              100,
              1.0,
              {},
              {{880, 900, 430, Hex(0x3A90C8), Hex(0x0C2450), Hex(0x7CD8FF), 0, 21, 0, 0.8},
               {66, 676, 40, Hex(0xD8C8B0), Hex(0x504038), Hex(0xFFE0C0), 0, 22}}};
    case 1:  // deep blue space with a moon and an ice giant
      return {{Hex(0x010512),
               Hex(0x020A1C),
               {{Hex(0x1850C8), 0.0035, 0.42, 1.1, 31}, {Hex(0x30C0E0), 0.0075, 0.60, 0.6, 32}}},
              1300,
              200,
              1.0,
              {},
              {{96, 96, 62, Hex(0xC0C8D8), Hex(0x303848), Hex(0xB8D8FF), 0, 33},
               {1000, 700, 150, Hex(0x6090C0), Hex(0x102040), Hex(0x90C8FF), 9, 34}}};
    case 2:  // aurora curtains over a dark world
      return {
          {Hex(0x000A10), Hex(0x021A22), {{Hex(0x104860), 0.004, 0.55, 0.5, 41}}},
          700,
          300,
          0.8,
          {[](double x, double y) { return Aurora(x, y, 610, Hex(0x30FF90), Hex(0xA040FF), 42); },
           [](double x, double y) {
             // The upper curtain has its own seed and is dimmed to 60 per cent, so that the lower
             // one dominates.
             return Scale(Aurora(x, y, 330, Hex(0x40FFD0), Hex(0xFF50C0), 44), 0.6);
           }},
          {{512, 1900, 1260, Hex(0x20404C), Hex(0x040C12), Hex(0x50F0B0), 0, 43}}};
    case 3:  // a ringed gas giant in a red nebula
      return {{Hex(0x0E0404),
               Hex(0x1A0806),
               {{Hex(0xE05020), 0.0040, 0.45, 1.1, 51}, {Hex(0xF0A030), 0.0080, 0.62, 0.6, 52}}},
              800,
              400,
              1.0,
              {},
              {{140, 620, 210, Hex(0xF0C080), Hex(0x803818), Hex(0xFFD0A0), 22, 53, 0.32},
               {930, 110, 34, Hex(0xE0A880), Hex(0x402018), Hex(0xFFC090), 0, 54}}};
    case 4:  // spiral galaxies
      return {{Hex(0x07020E),
               Hex(0x0C0418),
               {{Hex(0xB02890), 0.0045, 0.48, 1.1, 61}, {Hex(0x5020B0), 0.0030, 0.42, 1.0, 62}}},
              1100,
              500,
              1.0,
              {[](double x, double y) { return Galaxy(x, y, 860, 160, 330, 63); },
               [](double x, double y) { return Scale(Galaxy(x, y, 110, 690, 120, 64), 0.6); }},
              {}};
    default:  // a near sun lighting an ice world
      return {{Hex(0x02080E),
               Hex(0x041018),
               {{Hex(0x10A0A0), 0.0040, 0.42, 1.3, 71}, {Hex(0xE0A040), 0.0065, 0.58, 0.7, 72}}},
              800,
              600,
              1.0,
              {[](double x, double y) { return Sun(x, y, 60, 40); }},
              {{1010, 900, 360, Hex(0xB8E0F8), Hex(0x205070), Hex(0xA0F0FF), 0, 73, 0, 0.6}}};
  }
}

// Faint chart lines, away from the plain areas at the bottom.
void PaintChartGrid(const Canvas& c) {
  cairo_t* cr = c.Cr();
  cairo_set_line_width(cr, 1.0);
  // Every fourth line, at 32, 288, 544 and 800, is stronger. The half pixel centres a line of
  // width 1 on a pixel column instead of smearing it over two.
  for (int x = 32; x < kWidth; x += 64) {
    c.Source(Hex(0x60A0FF, x % 256 == 32 ? 0.16 : 0.07));
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, 552);
    cairo_stroke(cr);
  }
  // The last of these lines is at 544, just short of where the vertical ones end at 552.
  for (int y = 32; y < 560; y += 64) {
    c.Source(Hex(0x60A0FF, y % 256 == 32 ? 0.16 : 0.07));
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, kWidth, y + 0.5);
    cairo_stroke(cr);
  }
}

// A compass rose with range rings: the chart's emblem in a free corner.
void PaintCompass(const Canvas& c, double cx, double cy) {
  cairo_t* cr = c.Cr();
  cairo_set_line_width(cr, 1.2);
  for (const double r : {22.0, 36.0}) {
    c.Source(Hex(0x80C0FF, 0.35));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  // The large star is drawn first, so the small one lies over its middle. The outer radius also
  // picks the count passed to StarPoints, 4 for the large and 8 for the small.
  for (const auto& [outer, inner, alpha] : {std::tuple{46.0, 7.0, 0.85}, {26.0, 5.0, 0.5}}) {
    PolygonPath(cr, StarPoints(cx, cy, outer, inner, outer > 30 ? 4 : 8));
    c.Source(LinearGradient(cx - outer, cy - outer, cx + outer, cy + outer,
                            {{0, Hex(0xE0F4FF, alpha)}, {1, Hex(0x3070C0, alpha)}}));
    cairo_fill(cr);
  }
  // 46 is the large star's outer radius, so the glint sits at that distance straight above the
  // centre.
  PaintTwinkle(c, cx, cy - 46, 10, Hex(0xFFFFFF, 0.9));
}

// A smooth curve through the points (Catmull-Rom as Bezier pieces).
void RoutePath(cairo_t* cr, const std::vector<Point>& p, std::size_t first, std::size_t last) {
  // Clamping repeats the end points, so the first and last pieces have the neighbours they need
  // and no point outside the range bends the curve.
  const auto at = [&](std::size_t i) { return p[std::clamp(i, first, last)]; };
  cairo_move_to(cr, p[first].x, p[first].y);
  for (std::size_t i = first; i < last; ++i) {
    // The test for 0 is needed because the index is unsigned and would wrap round before the
    // clamp.
    const Point a = at(i == 0 ? 0 : i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
    // Catmull-Rom normally divides by 6; 9 gives shorter handles and a curve closer to straight
    // lines. With a = (0, 0), b = (90, 0) and c = (180, 90), the first handle is (110, 10).
    cairo_curve_to(cr, b.x + (c.x - a.x) / 9.0, b.y + (c.y - a.y) / 9.0, c.x - (d.x - b.x) / 9.0,
                   c.y - (d.y - b.y) / 9.0, c.x, c.y);
  }
}

void StrokeRoute(const Canvas& c, const std::vector<Point>& p, std::size_t first, std::size_t last,
                 const Color& color, bool dashed) {
  cairo_t* cr = c.Cr();
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Round caps lengthen each dash by the line width. In the 2.2 pass the gaps shrink from 9 to
  // 6.8, while in the 9.0 pass they close, leaving an unbroken haze under the dots.
  const double dashes[] = {2.0, 9.0};
  // Wide and faint first, narrow and bright last, which builds a glow around the line.
  for (const auto& [width, alpha] : {std::pair{9.0, 0.12}, {5.0, 0.25}, {2.2, 0.95}}) {
    cairo_set_dash(cr, dashed ? dashes : nullptr, dashed ? 2 : 0, 0);
    // The path has to be laid again for each pass, since cairo_stroke clears it.
    RoutePath(cr, p, first, last);
    c.Source(Color{color.r, color.g, color.b, alpha});
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace

void BakeBackground(Output& out, int index) {
  const Canvas scene = PaintScene(SceneOf(index));
  if (index == 1) PaintComet(scene, 230, 300, -0.62, 210);
  // Runs after the comet so that it acts on the finished picture; scene 0 is left as painted.
  if (index > 0) CalmCentre(scene, kBoardX, kBoardY, 0.45);
  out.Jpeg("Data/GFX/Backgrounds/back0" + std::to_string(index) + ".jpg", scene);
}

void BakeMapChart(Output& out, const std::vector<Point>& points) {
  const Canvas c = PaintScene(
      {{Hex(0x030816),
        Hex(0x06102A),
        {{Hex(0x2050B0), 0.0040, 0.48, 0.8, 81}, {Hex(0x8030A0), 0.0060, 0.60, 0.5, 82}}},
       700,
       800,
       0.7,
       {},
       {{60, 640, 44, Hex(0xA0D0FF), Hex(0x203860), Hex(0xC0E8FF), 0, 83},
        {970, 600, 30, Hex(0xFFC890), Hex(0x603020), Hex(0xFFE0B0), 0, 84, 0.35}}});
  PaintChartGrid(c);
  PaintCompass(c, 64, 72);
  const std::size_t levels = std::min<std::size_t>(22, points.size());
  // `points` must not be empty, as the last index is the count minus one.
  StrokeRoute(c, points, 0, levels - 1, Hex(0x70E8FF), false);
  // Starts at the point where the solid part ends, so the two meet: with 30 points the solid line
  // covers 0 to 21 and the dashed one 21 to 29. With 22 or fewer, start and end coincide and
  // nothing is dashed.
  StrokeRoute(c, points, levels - 1, std::min<std::size_t>(30, points.size()) - 1, Hex(0xA0B8FF),
              true);
  out.Jpeg("Data/GFX/Backgrounds/Map.jpg", c);
}

}  // namespace bake
