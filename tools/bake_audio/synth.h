// Small, deterministic synthesis helpers shared by the effects and the
// instruments: a seeded noise source, filters, envelopes and level handling.
#pragma once

#include <cstdint>
#include <vector>

namespace synth {

using Signal = std::vector<float>;

inline constexpr double kPi = 3.14159265358979323846;

// xorshift32: the same numbers on every machine and every run.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();  // -1 .. 1

 private:
  uint32_t state_;
};

// One-pole filters with a cut-off in Hz.
class LowPass {
 public:
  LowPass(double cutoff, double rate);
  float operator()(float x);

 private:
  float a_;
  float y_ = 0;
};

class HighPass {
 public:
  HighPass(double cutoff, double rate);
  float operator()(float x);

 private:
  LowPass low_;
};

// exp(-t / tau)
float Decay(double t, double tau);

// Linear fades over the first and the last frames, so that nothing clicks.
void FadeEnds(Signal& s, std::size_t fadeIn, std::size_t fadeOut);
// Scales so that the loudest 10 ms window has the given RMS, keeping the
// peak below `peakLimit`.
void NormalizeLoudness(Signal& s, double rate, float targetRms, float peakLimit);
// Scales so that the peak is `peak`.
void NormalizePeak(Signal& s, float peak);
// Loudest 10 ms RMS.
float LoudestRms(const Signal& s, double rate);

std::vector<int16_t> ToPcm16(const Signal& s);

}  // namespace synth
