/*
 * Paints space scenery in two ways: functions evaluated per pixel through Canvas::Generate for the
 * sky and the planet's surface, and cairo gradients for glows, stars, rings, comets and the
 * darkened centre. Stars and comets get their halo from PaintGlow, which adds light to what is
 * already there. Since these functions paint over the existing picture, the sky has to come first.
 * A planet is itself layered: halo, far half of the ring, lit disc, near half of the ring.
 */
#include "space.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace bake {

void PaintSky(Canvas& canvas, const Sky& sky) {
  const double h = canvas.Height();
  canvas.Generate([&](double x, double y) {
    Color c = Mix(sky.top, sky.bottom, y / h);
    for (const Nebula& n : sky.clouds) {
      const double sx = x * n.scale, sy = y * n.scale;
      // Two coarser noise samples with their own seeds shift the point where the main noise is
      // read, which bends the cloud outlines.
      const double wx = Fractal(sx * 0.7, sy * 0.7, 3, n.seed + 7) - 0.5;
      const double wy = Fractal(sx * 0.7 + 5, sy * 0.7 + 3, 3, n.seed + 9) - 0.5;
      const double v = Fractal(sx + 1.4 * wx, sy + 1.4 * wy, 6, n.seed);
      const double density = SmoothStep(n.threshold, 1.0, v);
      // Squaring softens the cloud's edge: a density of 0.5 adds only a quarter of the strength.
      // The light is summed without a clamp here, so overlapping clouds build up.
      const double k = density * density * n.strength;
      c.r += n.color.r * k, c.g += n.color.g * k, c.b += n.color.b * k;
    }
    return Color{c.r, c.g, c.b, 1.0};
  });
}

void PaintGlow(const Canvas& canvas, double cx, double cy, double radius, const Color& color) {
  cairo_t* cr = canvas.Cr();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  // The outer stop keeps the colour and drops only the alpha, so the glow fades without drifting
  // toward black.
  Color clear = color;
  clear.a = 0;
  canvas.Source(RadialGradient(
      cx, cy, 0, cx, cy, radius,
      {{0, color}, {0.2, Color{color.r, color.g, color.b, color.a * 0.45}}, {1, clear}}));
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintStars(const Canvas& canvas, int count, std::uint32_t seed, double brightness) {
  Random rng(seed);
  cairo_t* cr = canvas.Cr();
  for (int i = 0; i < count; ++i) {
    // A star makes the same sequence of generator calls whatever its size, so a seed reproduces
    // the field. Adding or reordering a call would move the stars that follow.
    const double x = rng.Range(0, canvas.Width()), y = rng.Range(0, canvas.Height());
    // The ninth power makes big stars rare: a draw of 0.5 gives 0.002 and 0.9 gives 0.39. A glow
    // needs a draw above about 0.836, spikes one above about 0.961.
    const double size = std::pow(rng.Unit(), 9.0);
    const double tint = rng.Unit();
    const Color color = tint < 0.2 ? Hex(0xFFD8B0) : tint < 0.5 ? Hex(0xC8DCFF) : Hex(0xFFFFFF);
    const double alpha = std::min(1.0, (0.25 + 0.75 * rng.Unit()) * brightness);
    if (size > 0.2)
      PaintGlow(canvas, x, y, 4 + 14 * size, Color{color.r, color.g, color.b, 0.5 * alpha});
    if (size > 0.7) {
      cairo_save(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
      const double spike = 6 + 22 * size;
      for (int axis = 0; axis < 2; ++axis) {
        // Axis 0 is the horizontal spike and axis 1 the vertical one. At size 0.8 the spike is
        // 23.6, so the bars are 47.2 pixels long and 1.2 thick.
        const double dx = axis == 0 ? spike : 0, dy = axis == 0 ? 0 : spike;
        Color clear = color;
        clear.a = 0;
        canvas.Source(LinearGradient(
            x - dx, y - dy, x + dx, y + dy,
            {{0, clear}, {0.5, Color{color.r, color.g, color.b, 0.7 * alpha}}, {1, clear}}));
        cairo_rectangle(cr, x - dx - (axis == 0 ? 0 : 0.6), y - dy - (axis == 0 ? 0.6 : 0),
                        axis == 0 ? 2 * dx : 1.2, axis == 0 ? 1.2 : 2 * dy);
        cairo_fill(cr);
      }
      cairo_restore(cr);
    }
    canvas.Source(Color{color.r, color.g, color.b, alpha});
    cairo_arc(cr, x, y, 0.45 + 1.1 * size, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

namespace {

// The planet's surface colour at a point of the unit disc.
Color Surface(const Planet& p, double u, double v) {
  // Height of the unit sphere above the point. The max keeps the root real in the corners of
  // PaintPlanet's square: (1, 1) gives 0.
  const double z = std::sqrt(std::max(0.0, 1 - u * u - v * v));
  // Dot product with a nearly unit-length direction up, left and toward the viewer: the disc's
  // centre gets 0.70, and the far side clamps to 0.
  const double light = std::clamp(-0.55 * u - 0.45 * v + 0.70 * z, 0.0, 1.0);
  // Larger planets get finer features: radius 60 gives 4, radius 240 gives 7.
  const double detail = 3 + p.radius / 60;
  double pattern = Fractal(u * detail + 11, v * detail, 5, p.seed);
  if (p.bands > 0) {
    pattern = 0.5 + 0.5 * std::sin(v * p.bands + 3.0 * Fractal(u * 2, v * 6, 4, p.seed));
  }
  Color c = Mix(p.dark, p.light, std::clamp(0.2 + 1.3 * (pattern - 0.3), 0.0, 1.0));
  if (p.clouds > 0) {
    const double cover = Fractal(u * detail * 0.8 + 3, v * detail * 2.0, 6, p.seed + 5);
    c = Mix(c, Hex(0xF4F8FF), p.clouds * 0.85 * SmoothStep(0.42, 0.8, cover));
  }
  // The unlit side keeps 8% of its colour.
  c = Scale(c, 0.08 + 0.92 * std::pow(light, 0.8));
  // Zero at the centre and one at the edge, with a steep rise between: z = 0.5 gives only 0.125.
  // The light term below makes the rim stronger on the lit side.
  const double rim = std::pow(1 - z, 3.0);
  c = Mix(c, p.rim, std::clamp(rim * (0.3 + light), 0.0, 1.0));
  return c;
}

void PaintRing(const Canvas& canvas, const Planet& p, bool front) {
  cairo_t* cr = canvas.Cr();
  cairo_save(cr);
  cairo_translate(cr, p.cx, p.cy);
  cairo_rotate(cr, -0.25);
  // The clip is set after the rotation, so it cuts along the ring's long axis, and the two calls
  // meet on that line. Three radii leave room for the outermost band, at about 2.2.
  cairo_rectangle(cr, -3 * p.radius, front ? 0 : -3 * p.radius, 6 * p.radius, 3 * p.radius);
  cairo_clip(cr);
  // This scale is still active when stroking, so line widths shrink along with the spacing and the
  // bands keep touching. PaintPlanet calls here only with ringTilt above 0, as a zero scale cannot
  // be inverted.
  cairo_scale(cr, 1.0, p.ringTilt);
  constexpr int kBands = 36;
  for (int i = 0; i < kBands; ++i) {
    const double r = p.radius * (1.3 + 0.9 * i / kBands);
    const double density = 0.5 + 0.5 * std::sin(i * 0.9) * std::cos(i * 0.37);
    const double gap = (i == 22 || i == 23) ? 0.1 : 1.0;
    const Color c = Mix(p.light, p.rim, static_cast<double>(i) / kBands);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, (0.12 + 0.4 * density) * gap);
    // Bands are 0.025 radii apart and 15% wider than that, which hides the seams.
    cairo_set_line_width(cr, p.radius * 0.9 / kBands * 1.15);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace

void PaintPlanet(const Canvas& canvas, const Planet& p) {
  canvas.Source(RadialGradient(p.cx, p.cy, p.radius * 0.96, p.cx, p.cy, p.radius * 1.12,
                               {{0, Color{p.rim.r, p.rim.g, p.rim.b, 0.75}},
                                {0.3, Color{p.rim.r, p.rim.g, p.rim.b, 0.25}},
                                {1, Color{p.rim.r, p.rim.g, p.rim.b, 0}}}));
  cairo_arc(canvas.Cr(), p.cx, p.cy, p.radius * 1.12, 0, 2 * M_PI);
  cairo_fill(canvas.Cr());
  if (p.ringTilt > 0) PaintRing(canvas, p, false);
  // The spare pixels leave room for the soft edge: radius 50 gives a 104-pixel square with its
  // centre at 52.
  const int size = static_cast<int>(std::ceil(2 * p.radius)) + 4;
  Canvas disc(size, size);
  const double r = p.radius, o = size / 2.0;
  disc.Generate([&](double x, double y) {
    const double u = (x - o) / r, v = (y - o) / r;
    const double d = std::sqrt(u * u + v * v);
    // A ramp one pixel wide smooths the outline: alpha is 0.5 exactly on the radius and 1 from
    // half a pixel inside it.
    const double edge = std::clamp((1 - d) * r + 0.5, 0.0, 1.0);
    Color c = Surface(p, std::clamp(u, -1.0, 1.0), std::clamp(v, -1.0, 1.0));
    c.a = edge;
    return c;
  });
  canvas.Paint(disc, p.cx - o, p.cy - o);
  if (p.ringTilt > 0) PaintRing(canvas, p, true);
}

void PaintComet(const Canvas& canvas, double x, double y, double angle, double length) {
  cairo_t* cr = canvas.Cr();
  const double tx = x + length * std::cos(angle), ty = y + length * std::sin(angle);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Wide faint strokes go first and the narrow bright one last, which builds a tail with a bright
  // core.
  for (const auto& [width, alpha] : {std::pair{14.0, 0.12}, {6.0, 0.3}, {2.0, 0.9}}) {
    canvas.Source(LinearGradient(x, y, tx, ty, {{0, Hex(0xE0F8FF, alpha)}, {1, Hex(0x60A0FF, 0)}}));
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, tx, ty);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  PaintGlow(canvas, x, y, 26, Hex(0xD0F0FF, 0.9));
}

void CalmCentre(const Canvas& canvas, double cx, double cy, double strength) {
  cairo_t* cr = canvas.Cr();
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Stretches the gradient's radius of 380 to 475 sideways.
  cairo_scale(cr, 1.25, 1.0);
  canvas.Source(RadialGradient(0, 0, 0, 0, 0, 380,
                               {{0, Hex(0x000008, strength)},
                                {0.55, Hex(0x000008, strength * 0.8)},
                                {1, Hex(0x000008, 0)}}));
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace bake
