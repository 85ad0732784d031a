/*
 * Builds a 24-bar piece as six MIDI tracks that share one chord table. The table's length sets the
 * bar count for the chords, bass, drums and arpeggio, the expected length of the melody, and the
 * tick at which the file ends. The melody is written as text and parsed into notes, while the
 * other parts are computed bar by bar. Positions are counted in sixteenth steps and turned into
 * ticks as each note is added.
 */
#include "menu_music.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "midi_writer.h"
#include "score.h"

namespace menu_music {
namespace {

constexpr uint16_t kTicksPerQuarter = 480;
// 120 ticks, which makes a bar 1920.
constexpr uint32_t kStep = kTicksPerQuarter / 4;  // a sixteenth
constexpr uint32_t kBar = 16 * kStep;
constexpr uint32_t kBeatsPerMinute = 84;

// Pitches are MIDI note numbers, with 60 as middle C; the bass is kept apart from the four pad
// tones.
struct Chord {
  int bass;
  std::array<int, 4> tones;
};

// Fmaj7 Em7 Dm9 C | Fmaj7 Em7 Dm9 C | Bbmaj7 C Am7 Dm7 | Bbmaj7 C Gm7 Asus4 | A again.
constexpr Chord kFmaj7{41, {53, 57, 60, 64}}, kEm7{40, {52, 55, 59, 62}},
    kDm9{38, {53, 57, 60, 64}}, kCadd9{36, {52, 55, 60, 62}}, kBbmaj7{34, {50, 53, 57, 58}},
    kC{36, {52, 55, 60, 64}}, kAm7{33, {52, 55, 57, 60}}, kDm7{38, {50, 53, 57, 60}},
    kGm7{31, {50, 53, 55, 58}}, kAsus4{33, {52, 57, 62, 64}};

constexpr std::array<Chord, 24> kChords = {
    kFmaj7,  kEm7, kDm9, kCadd9, kFmaj7,  kEm7, kDm9, kCadd9,  // A
    kBbmaj7, kC,   kAm7, kDm7,   kBbmaj7, kC,   kGm7, kAsus4,  // B
    kFmaj7,  kEm7, kDm9, kCadd9, kFmaj7,  kEm7, kDm9, kC,      // A again
};

// One token per sixteenth and one bar per line. Each of the three sections has eight lines,
// matching a row of the chord table.
constexpr std::string_view kMelodyA =
    "A5 - - - G5 - A5 - C6 - - - A5 - - - "
    "G5 - - - - - E5 - D5 - E5 - G5 - - - "
    "F5 - - - E5 - D5 - A4 - - - C5 - D5 - "
    "E5 - - - - - - - - - - - . - - - "
    "A5 - - - G5 - A5 - C6 - - - E6 - - - "
    "D6 - - - B5 - G5 - B5 - - - D6 - - - "
    "C6 - - - A5 - F5 - A5 - - - G5 - F5 - "
    "E5 - - - - - - - G5 - - - - - - - ";
constexpr std::string_view kMelodyB =
    "F5 - - - - - D5 - F5 - - - A5 - - - "
    "G5 - - - - - E5 - G5 - - - C6 - - - "
    "E5 - - - - - - - C5 - D5 - E5 - - - "
    "F5 - - - - - A5 - - - - - . - - - "
    "D6 - - - C6 - A5 - F5 - - - A5 - - - "
    "G5 - - - - - - - E5 - G5 - C6 - - - "
    "Bb5 - - - A5 - G5 - F5 - - - D5 - - - "
    "E5 - - - - - - - - - - - . - - - ";
constexpr std::string_view kMelodyEnd =
    "A5 - - - G5 - A5 - C6 - - - A5 - - - "
    "G5 - - - - - E5 - D5 - E5 - G5 - - - "
    "F5 - - - E5 - D5 - A4 - - - C5 - D5 - "
    "E5 - - - G5 - - - C6 - - - . - - - "
    "A5 - - - G5 - A5 - C6 - - - E6 - - - "
    "D6 - - - B5 - G5 - B5 - - - D6 - - - "
    "C6 - - - A5 - F5 - A5 - - - G5 - F5 - "
    "E5 - - - - - D5 - C5 - - - . - - - ";

// Channels count from 0 here, so 9 is the General MIDI percussion channel, where a pitch selects a
// drum.
enum Channel : uint8_t { kMelody = 0, kChordsChannel = 1, kArpeggio = 2, kBass = 3, kDrums = 9 };

// Controllers 7, 91 and 93 are volume, reverb send and chorus send. Call this before adding notes:
// events on the same tick with equal order keep the order they were added in, so the sound is set
// before the first note at tick 0.
void Voice(midi::Track& t, uint8_t channel, uint8_t program, uint8_t volume, uint8_t reverb) {
  t.Program(0, channel, program);
  t.Control(0, channel, 7, volume);
  t.Control(0, channel, 91, reverb);
  t.Control(0, channel, 93, 30);
}

midi::Track Conductor() {
  midi::Track t("Vantrel menu");
  // MIDI stores tempo as microseconds per quarter: 60,000,000 / 84 gives 714285.
  t.Tempo(0, 60'000'000 / kBeatsPerMinute);
  // The denominator is a power of two, so 4 and 2 mean 4/4.
  t.TimeSignature(0, 4, 2);
  return t;
}

midi::Track Melody() {
  midi::Track t("Melody");
  Voice(t, kMelody, 11, 96, 90);  // vibraphone
  std::string line(kMelodyA);
  line.append(kMelodyB).append(kMelodyEnd);
  const std::vector<int> steps = score::Parse(line);
  // 24 bars of 16 steps make 384. A missing or extra token would shift every later note against
  // the chords, so the bake stops instead.
  if (steps.size() != kChords.size() * 16) throw std::logic_error("menu melody: bar lengths");
  // Notes that start on a bar line are struck harder.
  for (const score::Note& n : score::Notes(steps))
    t.Note(n.step * kStep, n.length * kStep, kMelody, static_cast<uint8_t>(n.pitch),
           n.step % 16 == 0 ? 92 : 80);
  return t;
}

midi::Track Chords() {
  midi::Track t("Chords");
  Voice(t, kChordsChannel, 89, 72, 110);  // warm pad
  // Each chord lasts its full bar, so its release falls on the tick where the next begins. A tone
  // common to both, such as 60 from kDm9 to kCadd9, is released first and then struck again.
  for (std::size_t bar = 0; bar < kChords.size(); ++bar)
    for (int tone : kChords[bar].tones)
      t.Note(static_cast<uint32_t>(bar) * kBar, kBar, kChordsChannel, static_cast<uint8_t>(tone),
             58);
  return t;
}

// Broken chords an octave above the pad, in eighths, from the second section on.
midi::Track Arpeggio() {
  midi::Track t("Arpeggio");
  Voice(t, kArpeggio, 46, 58, 100);  // harp
  // Indices into the chord's tones. Over kBbmaj7 this plays 62, 65, 69, 70, 69, 65, 69, 70.
  constexpr std::array<int, 8> kOrder = {0, 1, 2, 3, 2, 1, 2, 3};
  for (std::size_t bar = 8; bar < kChords.size(); ++bar)
    for (std::size_t i = 0; i < kOrder.size(); ++i)
      t.Note(static_cast<uint32_t>(bar * kBar + i * 2 * kStep), 2 * kStep, kArpeggio,
             static_cast<uint8_t>(kChords[bar].tones[kOrder[i]] + 12), i == 0 ? 70 : 56);
  return t;
}

midi::Track Bass() {
  midi::Track t("Bass");
  Voice(t, kBass, 33, 100, 40);  // finger bass
  struct Hit {
    uint32_t step, length;
    int interval;
  };
  // Start, length and semitones above the bass note. The three hits fill all 16 steps: the root
  // twice, then the fifth for the second half, so 41 is followed by 48.
  constexpr std::array<Hit, 3> kRhythm = {{{0, 6, 0}, {6, 2, 0}, {8, 8, 7}}};
  for (std::size_t bar = 0; bar < kChords.size(); ++bar)
    for (const Hit& h : kRhythm)
      t.Note(static_cast<uint32_t>(bar) * kBar + h.step * kStep, h.length * kStep, kBass,
             static_cast<uint8_t>(kChords[bar].bass + h.interval), h.step == 0 ? 96 : 80);
  return t;
}

midi::Track Drums() {
  midi::Track t("Drums");
  t.Control(0, kDrums, 7, 80);
  t.Control(0, kDrums, 91, 50);
  constexpr uint8_t kKick = 36, kStick = 37, kHat = 42, kShaker = 70;
  for (uint32_t bar = 0; bar < kChords.size(); ++bar) {
    const uint32_t at = bar * kBar;
    // The first four bars have only hats and a kick on the downbeat.
    const bool full = bar >= 4;
    for (uint32_t step = 0; step < 16; step += 2)
      t.Note(at + step * kStep, kStep, kDrums, kHat, step % 4 == 0 ? 52 : 38);
    t.Note(at, kStep, kDrums, kKick, 84);
    if (!full) continue;
    t.Note(at + 10 * kStep, kStep, kDrums, kKick, 70);
    t.Note(at + 4 * kStep, kStep, kDrums, kStick, 60);
    t.Note(at + 12 * kStep, kStep, kDrums, kStick, 64);
    // The middle section adds a shaker on the odd sixteenths, between the hats.
    if (bar >= 8 && bar < 16)
      for (uint32_t step = 1; step < 16; step += 2)
        t.Note(at + step * kStep, kStep, kDrums, kShaker, 34);
  }
  return t;
}

}  // namespace

std::vector<uint8_t> Midi() {
  const std::vector<midi::Track> tracks = {Conductor(), Melody(), Chords(),
                                           Arpeggio(),  Bass(),   Drums()};
  // 24 * 1920 = 46080 ticks, passed as the common end of all tracks.
  return midi::Write(tracks, kTicksPerQuarter, static_cast<uint32_t>(kChords.size()) * kBar);
}

}  // namespace menu_music
