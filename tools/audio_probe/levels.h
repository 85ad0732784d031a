// Level figures of 16-bit interleaved PCM, in dB relative to full scale.
#pragma once

#include <cstdint>
#include <span>

namespace levels {

inline constexpr int kRate = 44100;

struct Figures {
  double peak;      // highest sample
  double rms;       // over the whole span
  double loudest;   // RMS of the loudest 100 ms
  double loudness;  // K-weighted mean square of the channels summed (ungated), LUFS scale
};

Figures Measure(std::span<const int16_t> samples, int channels);

}  // namespace levels
