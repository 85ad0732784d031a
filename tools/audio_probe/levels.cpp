/*
 * Gathers four level figures in two passes. The first walks the interleaved samples for the peak,
 * the sum of squares and the K-weighted energy, and stores each frame's plain energy. The second
 * slides a 100 ms window over those stored energies. Each channel has its own pair of filters,
 * because a biquad carries its past input and output from call to call.
 */
#include "levels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace levels {
namespace {

constexpr double kPi = 3.14159265358979323846;

// For amplitude ratios: 0.5 gives about -6.02. Zero has no logarithm, so silence reads as -200.
double Db(double ratio) { return ratio > 0 ? 20 * std::log10(ratio) : -200; }

// A biquad from the audio EQ cookbook.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // Order matters: the older slot takes the previous value before that value is overwritten.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// Dividing by a0 here lets the filter leave that coefficient out of every step.
Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
  return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// The two stages of the K weighting: a +4 dB shelf above about 1.7 kHz and a
// high pass at 38 Hz.
Biquad Shelf() {
  const double a = std::pow(10.0, 4.0 / 40), w = 2 * kPi * 1681.97 / kRate;
  const double alpha = std::sin(w) / 2 * std::sqrt(2.0), c = std::cos(w),
               s = 2 * std::sqrt(a) * alpha;
  return Normalised(a * ((a + 1) + (a - 1) * c + s), -2 * a * ((a - 1) + (a + 1) * c),
                    a * ((a + 1) + (a - 1) * c - s), (a + 1) - (a - 1) * c + s,
                    2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - s);
}

Biquad HighPass() {
  const double w = 2 * kPi * 38.13 / kRate, alpha = std::sin(w) / (2 * 0.5), c = std::cos(w);
  return Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

}  // namespace

Figures Measure(std::span<const int16_t> samples, int channels) {
  // Needs at least one channel, since it is the divisor.
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  if (frames == 0) return {-200, -200, -200, -200};
  double peak = 0, sum = 0, weighted = 0;
  std::vector<double> frameSquares(frames);
  std::vector<Biquad> shelves(static_cast<std::size_t>(channels), Shelf());
  std::vector<Biquad> highs(static_cast<std::size_t>(channels), HighPass());
  for (std::size_t f = 0; f < frames; ++f)
    for (std::size_t c = 0; c < static_cast<std::size_t>(channels); ++c) {
      const double v = samples[f * static_cast<std::size_t>(channels) + c] / 32768.0;
      peak = std::max(peak, std::fabs(v));
      sum += v * v;
      frameSquares[f] += v * v;
      const double k = highs[c](shelves[c](v));
      weighted += k * k;
    }
  // 4410 frames, or the whole input if that is shorter.
  const std::size_t window = std::min<std::size_t>(frames, kRate / 10);
  double windowSum = 0, loudest = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    windowSum += frameSquares[f];
    if (f >= window) windowSum -= frameSquares[f - window];
    // Counts only full windows, the first ending at frame 4409.
    if (f + 1 >= window) loudest = std::max(loudest, windowSum);
  }
  const double count = static_cast<double>(samples.size());
  // The weighted sum is divided by frames, not samples, so channels add up: the same signal in two
  // channels reads about 3 dB above one.
  return {Db(peak), Db(std::sqrt(sum / count)),
          Db(std::sqrt(loudest / static_cast<double>(window * static_cast<std::size_t>(channels)))),
          -0.691 + 10 * std::log10(std::max(weighted / static_cast<double>(frames), 1e-20))};
}

}  // namespace levels
