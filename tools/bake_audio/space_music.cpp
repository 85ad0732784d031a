#include "space_music.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "instruments.h"
#include "score.h"

namespace space_music {
namespace {

constexpr int kRowsPerBar = 16;
constexpr int kBarsPerPattern = 4;
constexpr int kRows = kRowsPerBar * kBarsPerPattern;
constexpr int kEchoDelay = 3;  // rows

// The arpeggio alternates between two channels so that each bell rings out.
enum Channel {
  kKickCh,
  kSnareCh,
  kHatCh,
  kBassCh,
  kPadCh,
  kArpCh = kPadCh + 3,
  kLeadCh = kArpCh + 2,
  kEchoCh,
  kChannels
};

// XM notes count from C-0 = 1; MIDI's C4 is 60 and the module's C-4 is 49.
uint8_t XmNote(int midi) { return static_cast<uint8_t>(midi - 11); }
uint8_t Volume(int v) { return static_cast<uint8_t>(0x10 + v); }

struct Chord {
  int bass;
  std::array<int, 3> pad;
};

constexpr Chord kAm9{45, {60, 67, 71}}, kFmaj{41, {60, 64, 69}}, kCadd9{48, {62, 67, 72}},
    kG6{43, {62, 64, 71}}, kDm9{50, {60, 65, 69}}, kAm7{45, {60, 64, 67}}, kE{40, {59, 64, 68}},
    kG{43, {59, 62, 67}}, kEm7{40, {62, 67, 71}}, kAm{45, {60, 64, 69}};

using Progression = std::array<Chord, kBarsPerPattern>;
constexpr Progression kHome{kAm9, kFmaj, kCadd9, kG6};
constexpr Progression kAway{kDm9, kAm7, kFmaj, kE};
constexpr Progression kDrift{kFmaj, kG, kEm7, kAm};

constexpr std::string_view kTheme =
    "E5 - - - G5 - E5 - D5 - - - C5 - - - A4 - - - C5 - - - E5 - - - D5 - C5 - "
    "G4 - - - C5 - D5 - E5 - - - G5 - - - D5 - - - - - B4 - D5 - - - . - - - ";
constexpr std::string_view kAnswer =
    "F5 - - - E5 - D5 - A4 - - - C5 - D5 - E5 - - - - - - - C5 - B4 - A4 - - - "
    "A4 - C5 - F5 - - - E5 - - - C5 - - - B4 - - - - - - - G#4 - - - B4 - - - ";
constexpr std::string_view kAnswerHigh =
    "A5 - - - G5 - F5 - E5 - - - D5 - - - C5 - - - E5 - - - A5 - - - G5 - E5 - "
    "F5 - - - E5 - C5 - A4 - - - C5 - - - E5 - - - - - - - - - - - . - - - ";
constexpr std::string_view kHomecoming =
    "A5 - - - G5 - E5 - G5 - - - E5 - D5 - C5 - - - A4 - C5 - E5 - - - - - - - "
    "E5 - D5 - C5 - D5 - E5 - G5 - E5 - - - D5 - - - B4 - - - G4 - - - . - - - ";
constexpr std::string_view kFloat =
    "C5 - - - - - - - A4 - - - - - - - B4 - - - - - - - D5 - - - - - - - "
    "G4 - - - - - - - B4 - - - E5 - - - C5 - - - - - - - - - - - . - - - ";
constexpr std::string_view kRise =
    "A5 - - - G5 - F5 - E5 - - - C5 - - - D5 - - - - - G5 - B5 - - - A5 - G5 - "
    "G5 - - - E5 - - - B4 - - - D5 - E5 - E5 - - - - - - - . - - - E5 - G5 - ";

struct Drums {
  bool kick = false, snare = false, hats = false, busy = false, fill = false;
};

struct Section {
  Progression chords;
  std::string_view melody;  // empty: no lead
  Drums drums;
  bool bass = true;
};

const std::array<Section, 11> kSections = {{
    {kHome, {}, {}, false},
    {kHome, {}, {true, false, true}},
    {kHome, kTheme, {true, true, true}},
    {kAway, kAnswer, {true, true, true}},
    {kHome, kTheme, {true, true, true, true}},
    {kAway, kAnswerHigh, {true, true, true, true}},
    {kDrift, kFloat, {false, false, true}},
    {kDrift, kRise, {true, false, true, false, true}},
    {kHome, kTheme, {true, true, true, true}},
    {kAway, kAnswer, {true, true, true, true}},
    {kHome, kHomecoming, {true, true, true, false, true}},
}};

// The whole song as one long grid of rows, cut into patterns at the end.
class Song {
 public:
  explicit Song(int patterns) : grid_(patterns * kRows, kChannels) {}

  bool Inside(int row) const { return row >= 0 && row < grid_.rows; }

  void Play(int row, int channel, uint8_t instrument, int midi, int volume) {
    xm::Cell& c = grid_.At(row, channel);
    c.note = XmNote(midi);
    c.instrument = instrument;
    c.volume = Volume(volume);
  }
  void Release(int row, int channel) {
    if (Inside(row) && grid_.At(row, channel).note == 0) grid_.At(row, channel).note = xm::kKeyOff;
  }
  void Effect(int row, int channel, uint8_t effect, uint8_t param) {
    grid_.At(row, channel).effect = effect;
    grid_.At(row, channel).param = param;
  }

  std::vector<xm::Pattern> Patterns() const {
    std::vector<xm::Pattern> out;
    for (int start = 0; start < grid_.rows; start += kRows) {
      xm::Pattern p(kRows, kChannels);
      for (int r = 0; r < kRows; ++r)
        for (int ch = 0; ch < kChannels; ++ch) p.At(r, ch) = grid_.At(start + r, ch);
      out.push_back(std::move(p));
    }
    return out;
  }

 private:
  xm::Pattern grid_;
};

void WritePads(Song& song, int at, const Chord& chord) {
  constexpr std::array<uint8_t, 3> kPan = {0x50, 0x80, 0xB0};
  for (int v = 0; v < 3; ++v) {
    song.Play(at, kPadCh + v, instruments::kPad, chord.pad[static_cast<std::size_t>(v)], 30);
    song.Effect(at, kPadCh + v, xm::kSetPanning, kPan[static_cast<std::size_t>(v)]);
    song.Release(at + kRowsPerBar - 2, kPadCh + v);
  }
}

void WriteArpeggio(Song& song, int at, const Chord& chord) {
  const std::array<int, 4> tones = {chord.bass + 24, chord.pad[0] + 12, chord.pad[1] + 12,
                                    chord.pad[2] + 12};
  constexpr std::array<int, 8> kOrder = {0, 1, 2, 3, 2, 1, 3, 1};
  for (int i = 0; i < 8; ++i) {
    const int channel = kArpCh + i % 2;
    song.Play(at + 2 * i, channel, instruments::kBell,
              tones[static_cast<std::size_t>(kOrder[static_cast<std::size_t>(i)])],
              i % 4 == 0 ? 26 : 18);
    song.Effect(at + 2 * i, channel, xm::kSetPanning, i % 2 == 0 ? 0x60 : 0xA0);
  }
}

void WriteBass(Song& song, int at, const Chord& chord) {
  struct Hit {
    int row, length, interval;
  };
  constexpr std::array<Hit, 4> kRhythm = {{{0, 5, 0}, {6, 2, 0}, {8, 4, 0}, {12, 3, 7}}};
  for (const Hit& h : kRhythm) {
    song.Play(at + h.row, kBassCh, instruments::kBass, chord.bass + h.interval,
              h.row == 0 ? 52 : 42);
    song.Release(at + h.row + h.length, kBassCh);
  }
}

void WriteDrums(Song& song, int at, const Drums& d, bool lastBar) {
  for (int r = 0; r < kRowsPerBar; r += d.busy ? 1 : 2)
    if (d.hats)
      song.Play(at + r, kHatCh, instruments::kHat, 60, r % 4 == 2 ? 30 : (r % 2 ? 12 : 20));
  if (d.kick) {
    song.Play(at, kKickCh, instruments::kKick, 60, 56);
    song.Play(at + 8, kKickCh, instruments::kKick, 60, 48);
    if (d.busy) song.Play(at + 11, kKickCh, instruments::kKick, 60, 34);
  }
  if (d.snare) {
    song.Play(at + 4, kSnareCh, instruments::kSnare, 60, 34);
    song.Play(at + 12, kSnareCh, instruments::kSnare, 60, 38);
  }
  if (d.fill && lastBar)
    for (int r = 12; r < kRowsPerBar; ++r)
      song.Play(at + r, kSnareCh, instruments::kSnare, 60, 14 + 6 * (r - 12));
}

// The lead, with a gentle vibrato on held notes, and its quieter echo.
void WriteMelody(Song& song, int at, std::string_view melody) {
  const std::vector<int> steps = score::Parse(melody);
  if (steps.size() != kRows) throw std::logic_error("music.xm: melody is not four bars");
  for (const score::Note& n : score::Notes(steps)) {
    const int row = at + n.step;
    song.Play(row, kLeadCh, instruments::kLead, n.pitch, 44);
    for (int r = 4; r < n.length; ++r) song.Effect(row + r, kLeadCh, xm::kVibrato, 0x33);
    song.Release(row + n.length, kLeadCh);
    if (!song.Inside(row + kEchoDelay + n.length)) continue;
    song.Play(row + kEchoDelay, kEchoCh, instruments::kLead, n.pitch, 16);
    song.Effect(row + kEchoDelay, kEchoCh, xm::kSetPanning, 0xC8);
    song.Release(row + kEchoDelay + n.length, kEchoCh);
  }
}

void WriteSection(Song& song, int pattern, const Section& s) {
  const int start = pattern * kRows;
  for (int bar = 0; bar < kBarsPerPattern; ++bar) {
    const int at = start + bar * kRowsPerBar;
    const Chord& chord = s.chords[static_cast<std::size_t>(bar)];
    WritePads(song, at, chord);
    WriteArpeggio(song, at, chord);
    if (s.bass) WriteBass(song, at, chord);
    WriteDrums(song, at, s.drums, bar == kBarsPerPattern - 1);
  }
  if (!s.melody.empty()) WriteMelody(song, start, s.melody);
}

}  // namespace

xm::Module Compose() {
  Song song(static_cast<int>(kSections.size()));
  for (std::size_t i = 0; i < kSections.size(); ++i)
    WriteSection(song, static_cast<int>(i), kSections[i]);
  xm::Module m;
  m.name = "Vantrel: Quiet Orbit";
  m.channels = kChannels;
  m.tempo = 6;
  m.bpm = 100;
  m.restartPosition = 1;
  for (std::size_t i = 0; i < kSections.size(); ++i) m.order.push_back(static_cast<uint8_t>(i));
  m.patterns = song.Patterns();
  m.instruments = instruments::All();
  return m;
}

}  // namespace space_music
