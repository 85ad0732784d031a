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

// A short electric zap: a buzzing, falling saw, crackling, under 200 ms.
Signal Zap() {
  Signal s(Frames(0.16));
  synth::Noise noise(1234);
  synth::LowPass body(3500, kRate);
  synth::HighPass crackleBand(1800, kRate);
  double phase = 0;
  float crackle = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    const double f = 180 + 700 * std::exp(-t / 0.04) + 40 * std::sin(2 * synth::kPi * 55 * t);
    phase += f / kRate;
    const float saw = static_cast<float>(2 * (phase - std::floor(phase)) - 1);
    if (i % 90 == 0) crackle = noise.Next() > 0.2f ? 1.0f : 0.25f;
    const float env = static_cast<float>(std::min(t / 0.004, 1.0)) * synth::Decay(t, 0.05);
    s[i] = env * (0.6f * body(saw) * crackle + 0.35f * crackleBand(noise.Next()));
  }
  return s;
}

// A bright rising chime: three bell notes going up.
Signal Chime(const std::vector<double>& notes, double spacing, double length) {
  Signal s(Frames(length));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    float v = 0;
    for (std::size_t n = 0; n < notes.size(); ++n) {
      const double start = n * spacing;
      if (t >= start) v += Bell(notes[n], t - start, 0.22);
    }
    s[i] = v;
  }
  return s;
}

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Signal ScoreUp() { return Chime({Note(84), Note(88), Note(91)}, 0.07, 0.75); }

// A richer double chime: two rising arpeggios, the second a fourth higher,
// each note doubled an octave up.
Signal ScoreDouble() {
  std::vector<double> notes;
  for (int root : {79, 84})
    for (int step : {0, 4, 7, 12}) notes.push_back(Note(root + step));
  Signal s = Chime(notes, 0.06, 1.1);
  const Signal shimmer = Chime({Note(103), Note(108)}, 0.24, 1.1);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] += 0.35f * shimmer[i];
  return s;
}

// `level` 1 is the common loudness; the hover tick sits a little under it.
Signal Finish(Signal s, float level = 1) {
  synth::FadeEnds(s, Frames(0.0015), Frames(0.02));
  synth::NormalizeLoudness(s, kRate, 0.2f * level, 0.89f);
  return s;
}

}  // namespace

std::vector<std::pair<std::string, Signal>> All() {
  return {{"button", Finish(Button())},   {"button2", Finish(Hover(), 0.75f)},
          {"check", Finish(Toggle())},    {"electro_move", Finish(Zap())},
          {"scoreup", Finish(ScoreUp())}, {"score2x", Finish(ScoreDouble())}};
}

}  // namespace effects
