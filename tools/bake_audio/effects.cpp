#include "effects.h"

#include <cmath>

#include "wav.h"

namespace effects {
namespace {

using synth::Signal;
constexpr double kRate = wav::kRate;

std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// A sine whose frequency glides exponentially from `from` to `to`.
class Sweep {
 public:
  Sweep(double from, double to, double seconds)
      : from_(from), ratio_(to / from), length_(seconds) {}
  float operator()(double t) {
    const double f = from_ * std::pow(ratio_, std::min(t / length_, 1.0));
    phase_ += 2 * synth::kPi * f / kRate;
    return static_cast<float>(std::sin(phase_));
  }

 private:
  double from_, ratio_, length_;
  double phase_ = 0;
};

// A bell partial mix: the fundamental with two inharmonic overtones.
float Bell(double f, double t, double tau) {
  const double w = 2 * synth::kPi * f * t;
  return synth::Decay(t, tau) * static_cast<float>(std::sin(w) + 0.35 * std::sin(2.76 * w) +
                                                   0.12 * std::sin(5.4 * w) * std::exp(-t / 0.05));
}

// A firm click: a low thump under a short bright tick.
Signal Button() {
  Signal s(Frames(0.09));
  Sweep thump(220, 90, 0.05);
  synth::Noise noise(7);
  synth::HighPass air(2500, kRate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    const float tick =
        static_cast<float>(std::sin(2 * synth::kPi * 1400 * t)) * synth::Decay(t, 0.006);
    s[i] = 0.8f * thump(t) * synth::Decay(t, 0.018) + 0.45f * tick +
           0.3f * air(noise.Next()) * synth::Decay(t, 0.003);
  }
  return s;
}

// A soft hover tick: a short, high, round blip.
Signal Hover() {
  Signal s(Frames(0.06));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    const double w = 2 * synth::kPi * 2100 * t;
    s[i] = synth::Decay(t, 0.009) * static_cast<float>(std::sin(w) + 0.2 * std::sin(1.5 * w));
  }
  return s;
}

// A toggle: two quick clicks, the second higher.
Signal Toggle() {
  Signal s(Frames(0.12));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    float v = 0;
    for (auto [start, f] : {std::pair{0.0, 1300.0}, std::pair{0.045, 1900.0}}) {
      if (t < start) continue;
      const double u = t - start;
      v +=
          synth::Decay(u, 0.012) * static_cast<float>(std::sin(2 * synth::kPi * f * u) +
                                                      0.5 * std::sin(2 * synth::kPi * f * 0.5 * u));
    }
    s[i] = v;
  }
  return s;
}

// The move: a soft, pitched blip, a rounded tone gliding down a fifth with a
// faint buzz of its octave, kept under about 6 kHz. Held, it repeats eight
// times a second, so it is over in about 110 ms.
Signal Blip() {
  Signal s(Frames(0.11));
  synth::LowPass smooth1(6000, kRate), smooth2(6000, kRate);
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    phase += 2 * synth::kPi * (520 + 260 * std::exp(-t / 0.02)) / kRate;
    const float env = static_cast<float>(std::min(t / 0.003, 1.0)) * synth::Decay(t, 0.045);
    const float tone = static_cast<float>(std::sin(phase) + 0.3 * std::sin(2 * phase) +
                                          0.08 * std::sin(3 * phase));
    s[i] = smooth2(smooth1(env * tone));
  }
  return s;
}

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A reward note: a plucked, hollow square-ish tone (odd harmonics) with a
// quick upward scoop and a little vibrato, high above the music's bells.
float Pluck(double f, double t) {
  constexpr double kVibratoRate = 7, kVibratoDepth = 0.004;  // Hz; share of the frequency
  const double scoop = 1 - 0.06 * std::exp(-t / 0.012);
  const double vibrato = kVibratoDepth * f / kVibratoRate * std::min(t / 0.1, 1.0) *
                         std::sin(2 * synth::kPi * kVibratoRate * t);
  const double w = 2 * synth::kPi * f * scoop * t + vibrato;
  const float body =
      static_cast<float>(std::sin(w) + 0.3 * std::sin(3 * w) + 0.12 * std::sin(5 * w));
  return body * static_cast<float>(std::min(t / 0.004, 1.0)) * synth::Decay(t, 0.09);
}

// Notes `spacing` seconds apart, each rung out.
Signal Run(const std::vector<double>& notes, double spacing, double length) {
  Signal s(Frames(length));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    float v = 0;
    for (std::size_t n = 0; n < notes.size(); ++n) {
      const double start = n * spacing;
      if (t >= start) v += Pluck(notes[n], t - start);
    }
    s[i] = v;
  }
  return s;
}

// Four quick rising notes: a major arpeggio up to the octave.
Signal ScoreUp() { return Run({Note(91), Note(95), Note(98), Note(103)}, 0.05, 0.6); }

// The double reward: two such runs, the second a fourth higher, with a
// sparkle of two high bell notes.
Signal ScoreDouble() {
  std::vector<double> notes;
  for (int root : {86, 91})
    for (int step : {0, 4, 7, 12}) notes.push_back(Note(root + step));
  Signal s = Run(notes, 0.045, 0.75);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    for (double start : {0.2, 0.34})
      if (t >= start) s[i] += 0.25f * Bell(Note(103), t - start, 0.08);
  }
  return s;
}

constexpr float kPeak = 0.89f;  // -1 dBFS

// `level` 1 is the common loudness; the hover tick sits a little under it and
// the rewards above it.
Signal Finish(Signal s, float level = 1) {
  synth::FadeEnds(s, Frames(0.0015), Frames(0.02));
  synth::NormalizeLoudness(s, kRate, 0.2f * level, kPeak);
  return s;
}

// The move plays about 15 dB under the other effects, so it is as loud as
// its peak allows.
Signal FinishAtPeak(Signal s) {
  synth::FadeEnds(s, Frames(0.0015), Frames(0.02));
  synth::NormalizePeak(s, kPeak);
  return s;
}

}  // namespace

std::vector<std::pair<std::string, Signal>> All() {
  return {{"button", Finish(Button())},         {"button2", Finish(Hover(), 0.75f)},
          {"check", Finish(Toggle())},          {"electro_move", FinishAtPeak(Blip())},
          {"scoreup", Finish(ScoreUp(), 1.4f)}, {"score2x", Finish(ScoreDouble(), 1.4f)}};
}

}  // namespace effects
