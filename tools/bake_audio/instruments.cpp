#include "instruments.h"

#include <cmath>
#include <functional>

#include "synth.h"

namespace instruments {
namespace {

constexpr int kCycle = 256;                  // frames per cycle of C-4
constexpr double kMiddleC = 261.6255653;     // Hz
constexpr double kRate = kCycle * kMiddleC;  // frames per second at C-4
constexpr double kReferenceRate = 8363;      // what C-4 plays at with no transposition
// Every sample's peak is scaled by this, which sets the module's loudness:
// at the music volume the game ships with (75 %) it plays as loud as the
// menu music.
constexpr float kMixLevel = 0.45f;

// One partial: harmonic number of the loop's base frequency and its amplitude.
struct Partial {
  int cyclesPerLoop;
  double amplitude;
};

// A loop of `cycles` periods of C-4 made of exact partials, so it repeats
// seamlessly.
std::vector<int16_t> Loop(int cycles, const std::vector<Partial>& partials, float peak) {
  synth::Signal s(static_cast<std::size_t>(cycles * kCycle));
  const double length = static_cast<double>(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    double v = 0;
    for (const Partial& p : partials)
      v += p.amplitude * std::sin(2 * synth::kPi * p.cyclesPerLoop * i / length);
    s[i] = static_cast<float>(v);
  }
  synth::NormalizePeak(s, peak * kMixLevel);
  return synth::ToPcm16(s);
}

// Harmonics 1..count of a tone `cycles` times per loop, falling as 1/k^slope.
void AddHarmonics(std::vector<Partial>& out, int cycles, int count, double slope, double gain) {
  for (int k = 1; k <= count; ++k) out.push_back({cycles * k, gain / std::pow(k, slope)});
}

// A one-shot drum sound, `seconds` long, from a function of time.
std::vector<int16_t> Shot(double seconds, float peak, const std::function<float(double)>& voice) {
  synth::Signal s(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = voice(i / kRate);
  synth::FadeEnds(s, 8, s.size() / 8);
  synth::NormalizePeak(s, peak * kMixLevel);
  return synth::ToPcm16(s);
}

xm::Sample PlaysAtMiddleC(std::string name, std::vector<int16_t> frames) {
  xm::Sample s;
  s.name = std::move(name);
  s.frames = std::move(frames);
  const double semitones = 12 * std::log2(kRate / kReferenceRate);
  s.relativeNote = static_cast<int8_t>(std::floor(semitones));
  s.finetune = static_cast<int8_t>(std::lround((semitones - std::floor(semitones)) * 128));
  return s;
}

xm::Sample Looping(std::string name, std::vector<int16_t> frames) {
  xm::Sample s = PlaysAtMiddleC(std::move(name), std::move(frames));
  s.loop = xm::Loop::kForward;
  s.loopLength = static_cast<uint32_t>(s.frames.size());
  return s;
}

xm::Instrument Make(std::string name, xm::Sample sample, xm::Envelope envelope, uint16_t fadeout) {
  xm::Instrument in;
  in.name = std::move(name);
  in.samples.push_back(std::move(sample));
  in.volumeEnvelope = std::move(envelope);
  in.fadeout = fadeout;
  return in;
}

xm::Instrument Bass() {
  std::vector<Partial> p;
  AddHarmonics(p, 1, 10, 1.7, 1.0);
  p[1].amplitude *= 1.4;
  xm::Sample s = Looping("round bass", Loop(1, p, 0.9f));
  s.volume = 60;
  return Make("Bass", std::move(s), {{{0, 0}, {1, 64}, {10, 46}, {40, 38}}, 3, -1, -1}, 1600);
}

// A soft square-ish tone beating slowly against a copy a few cents higher.
xm::Instrument Lead() {
  constexpr int kCycles = 128;
  std::vector<Partial> p;
  for (int k = 1; k <= 9; k += 2) p.push_back({kCycles * k, 1.0 / (k * k * 0.6 + 0.4 * k)});
  AddHarmonics(p, kCycles + 1, 6, 1.4, 0.35);
  xm::Sample s = Looping("glass lead", Loop(kCycles, p, 0.9f));
  s.panning = 0x70;
  return Make("Lead", std::move(s), {{{0, 0}, {2, 64}, {12, 50}}, 2, -1, -1}, 900);
}

// Three detuned saws, gently filtered, and a soft octave above.
xm::Instrument Pad() {
  constexpr int kCycles = 128;
  std::vector<Partial> p;
  for (int cycles : {kCycles - 1, kCycles, kCycles + 1}) AddHarmonics(p, cycles, 12, 1.6, 0.6);
  p.push_back({2 * kCycles + 1, 0.25});
  xm::Sample s = Looping("space pad", Loop(kCycles, p, 0.9f));
  return Make("Pad", std::move(s), {{{0, 0}, {20, 56}, {48, 64}, {80, 54}}, 3, -1, -1}, 2800);
}

// A bell for the broken chords: harmonic, bright, dying away on its envelope.
xm::Instrument Bell() {
  const std::vector<Partial> p = {{1, 1.0}, {2, 0.45}, {3, 0.22}, {4, 0.18}, {6, 0.08}, {8, 0.05}};
  xm::Sample s = Looping("bell", Loop(1, p, 0.9f));
  return Make("Bell", std::move(s), {{{0, 64}, {3, 40}, {10, 20}, {24, 4}, {32, 0}}, -1, -1, -1},
              700);
}

xm::Instrument Kick() {
  double phase = 0;
  auto voice = [phase](double t) mutable {
    phase += 2 * synth::kPi * (44 + 110 * std::exp(-t / 0.03)) / kRate;
    return synth::Decay(t, 0.16) * static_cast<float>(std::sin(phase));
  };
  return Make("Kick", PlaysAtMiddleC("kick", Shot(0.45, 0.95f, voice)), {}, 0);
}

// Noise through `stages` one-pole low passes: the slopes add up, so little is
// left above an octave or so over the cut-off.
class SteepLowPass {
 public:
  SteepLowPass(double cutoff, int stages)
      : stages_(static_cast<std::size_t>(stages), {cutoff, kRate}) {}
  float operator()(float x) {
    for (synth::LowPass& stage : stages_) x = stage(x);
    return x;
  }

 private:
  std::vector<synth::LowPass> stages_;
};

xm::Instrument Snare() {
  synth::Noise noise(99);
  SteepLowPass tone(4500, 3);
  auto voice = [&](double t) {
    const float body =
        static_cast<float>(std::sin(2 * synth::kPi * 185 * t)) * synth::Decay(t, 0.03);
    return 0.6f * body + 1.5f * tone(noise.Next()) * synth::Decay(t, 0.09);
  };
  return Make("Snare", PlaysAtMiddleC("snare", Shot(0.3, 0.9f, voice)), {}, 0);
}

// A soft shaker rather than a hissing hat: noise between about 4 and 8 kHz.
xm::Instrument Hat() {
  synth::Noise noise(5);
  synth::HighPass air(4000, kRate);
  SteepLowPass top(7000, 4);
  auto voice = [&](double t) { return top(air(noise.Next())) * synth::Decay(t, 0.022); };
  return Make("Hi-hat", PlaysAtMiddleC("hat", Shot(0.1, 0.8f, voice)), {}, 0);
}

}  // namespace

std::vector<xm::Instrument> All() {
  return {Bass(), Lead(), Pad(), Bell(), Kick(), Snare(), Hat()};
}

}  // namespace instruments
