// Deterministic randomness for the art: a seeded generator and smooth value
// noise, the same numbers on every run and every machine.
#pragma once

#include <cstdint>

namespace bake {

// SplitMix64: small, fast and the same on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Bits();
  // Uniform in [0, 1).
  double Unit();
  // Uniform in [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  std::uint64_t state_;
};

// Smooth value noise in [0, 1] on a unit lattice.
double Noise(double x, double y, std::uint32_t seed);
// Fractal sum of `octaves` noise layers, each twice as fine and half as strong; in [0, 1].
double Fractal(double x, double y, int octaves, std::uint32_t seed);
// Smooth step of t between edges a and b.
double SmoothStep(double a, double b, double t);

}  // namespace bake
