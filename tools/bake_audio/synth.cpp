/*
 * Makes and shapes sample buffers: Noise and the filters work one sample at a time and carry state
 * between calls, so samples must be fed in order, while the other helpers change or measure a
 * whole Signal.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

// A nonzero state never becomes zero under these shifts, which is why the constructor replaces a
// zero seed.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

LowPass::LowPass(double cutoff, double rate)
    : a_(static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoff / rate))) {}

float LowPass::operator()(float x) {
  y_ += a_ * (x - y_);
  return y_;
}

HighPass::HighPass(double cutoff, double rate) : low_(cutoff, rate) {}

float HighPass::operator()(float x) { return x - low_(x); }

float Decay(double t, double tau) { return static_cast<float>(std::exp(-t / tau)); }

// A fade longer than the signal is cut short before it reaches full level; a length of 0 skips its
// loop and the division.
void FadeEnds(Signal& s, std::size_t fadeIn, std::size_t fadeOut) {
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < std::min(fadeIn, n); ++i)
    s[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  for (std::size_t i = 0; i < std::min(fadeOut, n); ++i)
    s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
}

float LoudestRms(const Signal& s, double rate) {
  const std::size_t window = static_cast<std::size_t>(rate / 100);
  double loudest = 0;
  // Windows overlap by half, so a burst across a border is still caught. A short last window is
  // divided by the full length and counts for less.
  for (std::size_t start = 0; start < s.size(); start += window / 2) {
    const std::size_t end = std::min(s.size(), start + window);
    double sum = 0;
    for (std::size_t i = start; i < end; ++i) sum += double(s[i]) * s[i];
    loudest = std::max(loudest, sum / static_cast<double>(window));
  }
  return static_cast<float>(std::sqrt(loudest));
}

void NormalizePeak(Signal& s, float peak) {
  float highest = 0;
  for (float v : s) highest = std::max(highest, std::fabs(v));
  if (highest <= 0) return;
  for (float& v : s) v *= peak / highest;
}

void NormalizeLoudness(Signal& s, double rate, float targetRms, float peakLimit) {
  const float rms = LoudestRms(s, rate);
  if (rms <= 0) return;
  float highest = 0;
  for (float v : s) highest = std::max(highest, std::fabs(v));
  // The smaller gain wins: RMS 0.1 with target 0.2 asks for 2, but a peak of 0.8 with limit 0.9
  // allows only 1.125.
  const float gain = std::min(targetRms / rms, peakLimit / highest);
  for (float& v : s) v *= gain;
}

std::vector<int16_t> ToPcm16(const Signal& s) {
  std::vector<int16_t> out(s.size());
  std::transform(s.begin(), s.end(), out.begin(), [](float v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  });
  return out;
}

}  // namespace synth
