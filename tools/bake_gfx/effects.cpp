// The play effects: the UFO, the glow ring, the trail beam, the sparkle and
// the level and link markers.
#include <array>
#include <cmath>
#include <string>

#include "art.h"
#include "shapes.h"

namespace bake {
namespace {

// A glossy ball: a radial body, a dark rim and a highlight.
void PaintOrb(const Canvas& c, double cx, double cy, double r, const Color& inner,
              const Color& outer) {
  // The arc would be joined by a line to any open path, so the context must have none on entry.
  // The highlight is centred where the body gradient starts, up and to the left, and stays inside
  // the ball: its far edge lies about 0.78 r from the centre.
  cairo_t* cr = c.Cr();
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  c.Source(RadialGradient(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r,
                          {{0, inner}, {0.7, Mix(inner, outer, 0.6)}, {1, outer}}));
  cairo_fill(cr);
  cairo_arc(cr, cx - r * 0.3, cy - r * 0.35, r * 0.32, 0, 2 * M_PI);
  c.Source(RadialGradient(cx - r * 0.3, cy - r * 0.35, 0, cx - r * 0.3, cy - r * 0.35, r * 0.32,
                          {{0, Hex(0xFFFFFF, 0.95)}, {1, Hex(0xFFFFFF, 0)}}));
  cairo_fill(cr);
}

// An elliptic arc path from angle a0 to a1, closed.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1) {
  // The path outlives the restore but the scaling does not, so a later stroke has the same width
  // all round the ellipse.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, a0, a1);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Six lights along the front of the rim; phase moves them on by three lights.
void PaintRunningLights(const Canvas& c, double cx, double cy, double phase) {
  constexpr int kLights = 6;
  const std::array<Color, 3> colors = {Hex(0xFFE040), Hex(0x40FFFF), Hex(0xFF50D0)};
  for (int j = 0; j < kLights; ++j) {
    // A whole phase turns the ring by three lights, or half a turn. Colours repeat every three
    // lights, so phase 1 looks like phase 0 and the animation loops without a jump.
    const double angle = 2 * M_PI * (j + 3 * phase) / kLights;
    const double front = std::sin(angle);
    // Lights behind the hull are skipped. At the cut, bright is only 0.02, so the halo fades in
    // and out instead of popping; it is full from front = 0.5625 on.
    if (front < -0.05) continue;
    const double x = cx + 24 * std::cos(angle), y = cy + 2 + 6.5 * front;
    const double bright = std::clamp(front * 1.6 + 0.1, 0.0, 1.0);
    const Color& color = colors[j % 3];
    PaintTwinkle(c, x, y, 8, Color{color.r, color.g, color.b, 0.6 * bright});
    PaintOrb(c, x, y, 2.6, Mix(color, Hex(0xFFFFFF), 0.6),
             Color{color.r * 0.5, color.g * 0.5, color.b * 0.5, bright});
  }
}

}  // namespace

// Paints at fixed coordinates meant for a 64 x 64 area, from back to front: the hull covers the
// flat base of the dome, and the lights go on last. Phase runs from 0 to 1 for one loop.
void PaintSaucer(const Canvas& c, double phase) {
  cairo_t* cr = c.Cr();
  const double cx = 32, cy = 37;
  PaintTwinkle(c, cx, cy + 9, 20, Hex(0x40E0FF, 0.35 + 0.1 * std::sin(2 * M_PI * phase)));
  // Y points down, so the angles from pi to 2 pi trace the upper half.
  EllipsePath(cr, cx, cy - 4, 15, 15.75, M_PI, 2 * M_PI);  // the glass dome
  c.Source(RadialGradient(
      cx - 6, cy - 15, 1, cx, cy - 6, 18,
      {{0, Hex(0xF0FFFF, 0.98)}, {0.35, Hex(0x70E0FF, 0.85)}, {1, Hex(0x1050A0, 0.9)}}));
  cairo_fill(cr);
  EllipsePath(cr, cx, cy, 29, 10, 0, 2 * M_PI);  // the hull
  c.Source(LinearGradient(
      0, cy - 10, 0, cy + 10,
      {{0, Hex(0xF4F8FF)}, {0.45, Hex(0x98A8C0)}, {0.55, Hex(0x5A6880)}, {1, Hex(0x20283A)}}));
  cairo_fill_preserve(cr);
  c.Source(Hex(0x10141E, 0.9));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  EllipsePath(cr, cx, cy + 6, 15, 5, 0, M_PI);  // the underside with its engine light
  c.Source(LinearGradient(0, cy + 6, 0, cy + 11, {{0, Hex(0x404A60)}, {1, Hex(0x181C28)}}));
  cairo_fill(cr);
  PaintOrb(c, cx, cy + 8.5, 3.2, Hex(0xE0FFFF), Hex(0x20A0E0));
  PaintRunningLights(c, cx, cy, phase);
}

namespace {

void BakeUfo(Output& out) {
  constexpr int kFrames = 18;
  Canvas strip(64 * kFrames, 64);
  // Each frame has its own canvas, so glow that passes its edge is cut off and not drawn into the
  // next frame. The phase stops at 17/18 because 18/18 would repeat the first frame.
  for (int f = 0; f < kFrames; ++f) {
    Canvas frame(64, 64);
    PaintSaucer(frame, f / static_cast<double>(kFrames));
    strip.Paint(frame, 64 * f, 0);
  }
  out.Gif("Data/GFX/Common/UFO.gif", strip, GifColors::kStraight);
  // The picture and its mask come from the same strip, so their frames line up.
  out.Mask("Data/GFX/Common/UFO_.gif", strip);
}

void BakeRing(Output& out) {
  Canvas strip(128 * 6, 128);
  cairo_t* cr = strip.Cr();
  // JPEG has no alpha, so the glow is laid over opaque black.
  strip.Source(Hex(0));
  cairo_paint(cr);
  for (int f = 0; f < 6; ++f) {
    Canvas frame(128, 128);
    cairo_t* fc = frame.Cr();
    // Swings between 1.0 at frame 0 and 0.7 at frame 3.
    const double pulse = 0.85 + 0.15 * std::cos(2 * M_PI * f / 6);
    // Three strokes on the same circle, from wide and faint to narrow and bright, build up the
    // glow.
    for (const auto& [width, color] : {std::pair{14.0, Hex(0x2080FF, 0.55 * pulse)},
                                       {6.0, Hex(0x60E0FF, 0.8 * pulse)},
                                       {2.0, Hex(0xE8FFFF, pulse)}}) {
      cairo_arc(fc, 64, 64, 44, 0, 2 * M_PI);
      frame.Source(color);
      cairo_set_line_width(fc, width);
      cairo_stroke(fc);
    }
    frame.Source(RadialGradient(64, 64, 0, 64, 64, 46,
                                {{0, Hex(0x2060C0, 0.0)},
                                 {0.7, Hex(0x3080E0, 0.18 * pulse)},
                                 {1, Hex(0x60C0FF, 0.4 * pulse)}}));
    cairo_arc(fc, 64, 64, 46, 0, 2 * M_PI);
    cairo_fill(fc);
    // The blur comes before the two highlights, which therefore stay crisp.
    frame.Blur(3);
    for (int arc = 0; arc < 2; ++arc) {
      // The highlights sit opposite each other and move 30 degrees per frame. After six frames
      // each has reached the other's place, so the loop closes.
      const double a = M_PI * arc + M_PI * f / 6;
      PaintTwinkle(frame, 64 + 44 * std::cos(a), 64 + 44 * std::sin(a), 14, Hex(0xFFFFFF, 0.8));
    }
    strip.Paint(frame, 128 * f, 0);
  }
  out.Jpeg("Data/GFX/FX/ecircle.jpg", strip);
}

void BakeLasers(Output& out) {
  constexpr std::array<double, 6> kFlicker = {1.0, 0.78, 0.92, 0.66, 0.88, 0.74};
  for (int f = 0; f < 6; ++f) {
    Canvas beam(32, 32);
    beam.Generate([f, &kFlicker](double x, double y) {
      // The two waves make 2 and 3 whole cycles over the 32 pixel height, so stacked beams join
      // without a seam. Their frame terms also add up to whole cycles after six frames.
      const double wave = 1.3 * std::sin(2 * M_PI * (y / 32.0 * 2 + f / 6.0)) +
                          0.6 * std::sin(2 * M_PI * (y / 32.0 * 3 - f / 3.0));
      // Distance from the swaying centre line; even frames sway half as far as odd ones.
      const double d = std::fabs(x - 16 - wave * (0.5 + 0.5 * (f % 2)));
      // The flicker changes both the width and the strength of the glow: the width is 6.5 in frame
      // 0 and 5.82 in frame 3. The core does not flicker.
      const double width = 4.5 + 2.0 * kFlicker[f];
      const double glow = std::exp(-d * d / (2 * width * width)) * 0.75 * kFlicker[f];
      const double core = std::exp(-d * d / 2.2);
      const double a = std::clamp(glow + core, 0.0, 1.0);
      const Color c = Mix(Hex(0x30A8FF), Hex(0xFFFFFF), std::clamp(core * 1.2, 0.0, 1.0));
      return Color{c.r, c.g, c.b, a};
    });
    out.Tga("Data/GFX/FX/laser0" + std::to_string(f) + ".tga", beam);
  }
}

// A sparkle that stays bright as it fades: a hot white core, a pale gold
// halo and four thin rays with two fainter diagonal ones.
Canvas Sparkle() {
  Canvas c(32, 32);
  c.Generate([](double x, double y) {
    const double dx = x - 16, dy = y - 16, r = std::hypot(dx, dy);
    const double ray = [&] {
      double best = 0;
      // In each entry u runs along the ray and v across it. Dividing by the square root of 2 turns
      // the axes by 45 degrees while keeping distances in pixels.
      for (auto [u, v, length, strength] :
           {std::array{dx, dy, 15.5, 1.0}, std::array{dy, dx, 15.5, 1.0},
            std::array{(dx + dy) / M_SQRT2, (dx - dy) / M_SQRT2, 9.0, 0.45},
            std::array{(dx - dy) / M_SQRT2, (dx + dy) / M_SQRT2, 9.0, 0.45}}) {
        // Falls to 0 at the ray's length, and the cube makes it taper quickly: halfway out, 0.125
        // is left. The long rays reach 0 at the outermost pixel centres, 15.5 from the middle, so
        // the sprite's edge does not cut them.
        const double along = std::clamp(1 - std::fabs(u) / length, 0.0, 1.0);
        // Taking the strongest ray instead of the sum keeps crossings from growing too bright.
        best = std::max(best, strength * along * along * along * std::exp(-v * v / 0.35));
      }
      return best;
    }();
    const double core = std::exp(-r * r / 4.0), halo = 0.15 * std::exp(-r * r / 10.0);
    const double a = std::clamp(core + halo + ray, 0.0, 1.0);
    // White where the core or a ray is strong, pale gold where the halo alone remains.
    const Color tint = Mix(Hex(0xFFE8A0), Hex(0xFFFFFF), std::clamp(core * 1.5 + ray, 0.0, 1.0));
    return Color{tint.r, tint.g, tint.b, a};
  });
  return c;
}

// A link marker: a small soft orb, its core about 8 px across in the 16 px
// sprite, so the lattice stays behind the diamonds.
void PaintMarker(const Canvas& c, const Color& glow, const Color& inner, const Color& outer) {
  PaintTwinkle(c, 8, 8, 6, glow);
  PaintOrb(c, 8, 8, 4, inner, outer);
}

void BakeMarkers(Output& out) {
  out.Tga("Data/GFX/FX/sparkle.tga", Sparkle());

  Canvas maker(16, 16);
  PaintMarker(maker, Hex(0xFFFFFF, 0.25), Hex(0xF4F6F8), Hex(0x9098A4, 0.85));
  out.Tga("Data/GFX/Common/maker.tga", maker);

  Canvas makery(16, 16);
  PaintMarker(makery, Hex(0xFFD040, 0.5), Hex(0xFFFFE0), Hex(0xE08A00));
  out.Tga("Data/GFX/Common/makery.tga", makery);
}

}  // namespace

void BakeEffects(Output& out) {
  BakeUfo(out);
  BakeRing(out);
  BakeLasers(out);
  BakeMarkers(out);
}

}  // namespace bake
