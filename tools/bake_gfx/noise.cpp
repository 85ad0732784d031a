/*
 * Turns seeds and coordinates into repeatable numbers. Random steps a counter and scrambles it,
 * Lattice takes one such draw as the value of a grid corner, Noise blends the four corners around
 * a point, and Fractal adds up layers of Noise. The noise functions share no state, so the order
 * of calls doesn't matter.
 */
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace bake {

std::uint64_t Random::Bits() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53 and never
// 1.
double Random::Unit() { return static_cast<double>(Bits() >> 11) * 0x1.0p-53; }

namespace {

double Lattice(std::int64_t x, std::int64_t y, std::uint32_t seed) {
  Random mix(static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
             static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^ seed);
  return static_cast<double>(mix.Bits() >> 40) / static_cast<double>(0xFFFFFF);
}

// Its slope is 0 at both 0 and 1, so neighbouring cells join without a crease.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

double Noise(double x, double y, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
  const double u = Fade(x - fx), v = Fade(y - fy);
  const double top =
      Lattice(ix, iy, seed) + (Lattice(ix + 1, iy, seed) - Lattice(ix, iy, seed)) * u;
  const double bottom =
      Lattice(ix, iy + 1, seed) + (Lattice(ix + 1, iy + 1, seed) - Lattice(ix, iy + 1, seed)) * u;
  return top + (bottom - top) * v;
}

double Fractal(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += Noise(x, y, seed + static_cast<std::uint32_t>(i) * 101u) * weight;
    total += weight;
    weight *= 0.5;
    x = x * 2.03 + 17.1;
    y = y * 2.03 - 9.3;
  }
  // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that keeps the range. At least one
  // octave is needed, or this is 0 / 0.
  return sum / total;
}

double SmoothStep(double a, double b, double t) {
  const double s = std::clamp((t - a) / (b - a), 0.0, 1.0);
  return s * s * (3 - 2 * s);
}

}  // namespace bake
