// Pieces of space scenery shared by the backgrounds and the level map:
// sky gradients with nebulae, star fields, planets and glows.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace bake {

// A cloud of glowing gas: fractal noise above a threshold, domain-warped.
struct Nebula {
  Color color;
  double scale;      // noise cells per pixel
  double threshold;  // noise level where the gas starts
  double strength;
  std::uint32_t seed;
};

// A vertical sky gradient with nebulae added over it.
struct Sky {
  Color top, bottom;
  std::vector<Nebula> clouds;
};

// Fills the canvas with the sky.
void PaintSky(Canvas& canvas, const Sky& sky);

// Scatters `count` stars: most faint points, a few bright with glow and spikes.
void PaintStars(const Canvas& canvas, int count, std::uint32_t seed, double brightness = 1.0);

// A lit sphere. Bands > 0 gives a gas giant's stripes; rim is the atmosphere.
struct Planet {
  double cx, cy, radius;
  Color light, dark;
  Color rim;
  double bands = 0;
  std::uint32_t seed = 1;
  double ringTilt = 0;  // 0: no ring; else the ring's height / width
  double clouds = 0;    // cover of white clouds, 0..1
};
void PaintPlanet(const Canvas& canvas, const Planet& planet);

// A soft radial glow, added.
void PaintGlow(const Canvas& canvas, double cx, double cy, double radius, const Color& color);

// A comet: a glowing head at (x, y) with a tail of `length` pointing at `angle`.
void PaintComet(const Canvas& canvas, double x, double y, double angle, double length);

// Darkens softly around the board's centre so that diamonds stay readable.
void CalmCentre(const Canvas& canvas, double cx, double cy, double strength);

}  // namespace bake
