/*
 * Builds a tracker module from constant tables: each entry of kSections names its chords, melody,
 * drums and bell figure, and WriteSection turns these into notes in the one long grid held by
 * Song. Compose writes the sections in order and then cuts the grid into patterns of 64 rows, so a
 * section's index, its pattern and its place in the play order are the same number. The writers
 * share the grid and the current level, and a later Play replaces an earlier note in the same
 * cell. Pitches are MIDI numbers until they enter a cell.
 */
#include "space_music.h"

#include <array>
#include <cmath>
#include <cstdlib>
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
// Three quarters of a beat, at four rows to the beat.
constexpr int kEchoDelay = 3;  // rows

// The arpeggio alternates between two channels so that each bell rings out.
enum Channel {
  // The values are column numbers in the grid: the pads take 4 to 6, the bells 7 and 8, the lead 9
  // and the echo 10, which makes kChannels 11.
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
// In XM's volume column 0x10 to 0x50 set the volumes 0 to 64, so `v` has to stay in that range; 30
// becomes 0x2E.
uint8_t Volume(int v) { return static_cast<uint8_t>(0x10 + v); }

// MIDI pitches. The pad voices ascend and stay between 59 and 72 in the chords below, so that each
// voice moves only a little from one chord to the next.
struct Chord {
  int bass;
  std::array<int, 3> pad;
};

constexpr Chord kAm9{45, {60, 67, 71}}, kFmaj{41, {60, 64, 69}}, kCadd9{48, {62, 67, 72}},
    kG6{43, {62, 64, 71}}, kDm9{50, {60, 65, 69}}, kAm7{45, {60, 64, 67}}, kE{40, {59, 64, 68}},
    kG{43, {59, 62, 67}}, kEm7{40, {62, 67, 71}}, kAm{45, {60, 64, 69}};

// The brighter second progression, in the relative major: ii V I IV.
constexpr Chord kDm7{38, {60, 65, 69}}, kCmaj7{48, {59, 64, 67}};

using Progression = std::array<Chord, kBarsPerPattern>;
constexpr Progression kHome{kAm9, kFmaj, kCadd9, kG6};
constexpr Progression kAway{kDm9, kAm7, kFmaj, kE};
constexpr Progression kDrift{kFmaj, kG, kEm7, kAm};
constexpr Progression kLift{kDm7, kG, kCmaj7, kFmaj};

// A melody needs exactly 64 tokens, one per row, or WriteMelody throws. The space that ends each
// quoted piece matters: the pieces are joined, and without it "-" and "G4" would become one bad
// token.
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

constexpr std::string_view kLiftTheme =
    "D5 - - - F5 - A5 - - - G5 - F5 - E5 - D5 - - - - - B4 - D5 - - - G5 - - - "
    "E5 - - - G5 - - - B5 - - - A5 - G5 - A5 - - - - - - - F5 - E5 - C5 - - - ";
constexpr std::string_view kLiftAnswer =
    "A5 - - - G5 - F5 - E5 - - - D5 - - - D5 - - - G5 - - - B5 - - - A5 - G5 - "
    "G5 - - - - - E5 - C5 - - - E5 - G5 - F5 - - - - - - - - - - - . - - - ";

// The bell figure of one bar: a character per row, '0'..'3' the chord tone
// (the bass two octaves up, then the pad voices an octave up), '.' nothing.
// Hits on a beat are played a little harder.
enum class Figure { kRise, kWeave, kRipple, kPulse, kSparse };

// WriteArpeggio indexes the string by row and uses the digit as an index into four tones, so a
// figure needs sixteen characters from '0' to '3' or '.'.
std::string_view FigureRows(Figure f) {
  switch (f) {
    case Figure::kRise:
      return "0.1.2.3.2.1.3.1.";
    case Figure::kWeave:
      return "1.3.2.0.3.1.2.3.";
    case Figure::kRipple:
      return "0213213021323121";
    case Figure::kPulse:
      return "..3...2...3...1.";
    case Figure::kSparse:
      return "3.......2.......";
  }
  return {};
}

// `busy` doubles the hat rate and adds a third kick; `fill` puts a snare roll at the end of the
// section's last bar, even if `snare` is off, as in kBuild.
struct Drums {
  bool kick = false, snare = false, hats = false, busy = false, fill = false;
};

// The fields with defaults stand last so that a row of kSections can leave them out: bass plays
// and the level is 1 unless the row says otherwise.
struct Section {
  Progression chords;
  std::string_view melody;  // empty: no lead
  Drums drums;
  Figure figure;
  bool bass = true;
  double level = 1;  // scales every volume of the section
};

constexpr Drums kNoDrums{}, kPulseOnly{true, false, true}, kFull{true, true, true},
    kBusy{true, true, true, true}, kFullFill{true, true, true, false, true},
    kBusyFill{true, true, true, true, true}, kHatsOnly{false, false, true},
    kBuild{true, false, true, false, true};

// An intro, then twenty patterns (192 s) that repeat: two rounds of themes
// around a quiet breakdown, each section with a bell figure of its own.
const std::array<Section, 21> kSections = {{
    {kHome, {}, kNoDrums, Figure::kSparse, false, 0.8},
    {kHome, {}, kPulseOnly, Figure::kRise},
    {kHome, kTheme, kFull, Figure::kRise},
    {kAway, kAnswer, kFull, Figure::kWeave},
    {kHome, kTheme, kBusy, Figure::kRipple},
    {kAway, kAnswerHigh, kBusyFill, Figure::kWeave},
    {kLift, kLiftTheme, kFull, Figure::kPulse},
    {kLift, kLiftAnswer, kBusyFill, Figure::kRipple},
    {kDrift, kFloat, kNoDrums, Figure::kSparse, false, 0.5},
    {kHome, {}, kNoDrums, Figure::kSparse, false, 0.6},
    {kDrift, kRise, kBuild, Figure::kRise, true, 0.75},
    {kHome, kHomecoming, kBusy, Figure::kRipple},
    {kAway, kAnswer, kFull, Figure::kPulse},
    {kLift, kLiftTheme, kBusy, Figure::kWeave},
    {kLift, kLiftAnswer, kFullFill, Figure::kRise},
    {kDrift, kFloat, kHatsOnly, Figure::kRise, true, 0.7},
    {kHome, kTheme, kFull, Figure::kWeave},
    {kAway, kAnswerHigh, kBusy, Figure::kRipple},
    {kHome, kHomecoming, kBusyFill, Figure::kRise},
    {kLift, {}, kPulseOnly, Figure::kPulse, true, 0.8},
    {kHome, kTheme, kFullFill, Figure::kWeave},
}};

// The whole song as one long grid of rows, cut into patterns at the end.
class Song {
 public:
  explicit Song(int patterns) : grid_(patterns * kRows, kChannels) {}

  bool Inside(int row) const { return row >= 0 && row < grid_.rows; }

  // Every volume played from here on is scaled by `level`.
  void SetLevel(double level) { level_ = level; }

  // Does not check the row, so callers must stay inside the grid. Level and volume are multiplied
  // before rounding: a pad at 30 in a section of level 0.5 is stored as 15. An effect already in
  // the cell is kept.
  void Play(int row, int channel, uint8_t instrument, int midi, int volume) {
    xm::Cell& c = grid_.At(row, channel);
    c.note = XmNote(midi);
    c.instrument = instrument;
    c.volume = Volume(static_cast<int>(std::lround(volume * level_)));
  }
  // Writes a key-off only into a cell without a note. Together with Play, which overwrites a
  // key-off, this lets a note end exactly where the next one starts, whichever of the two is
  // written first. A release past the end of the song is dropped.
  void Release(int row, int channel) {
    if (Inside(row) && grid_.At(row, channel).note == 0) grid_.At(row, channel).note = xm::kKeyOff;
  }
  void Effect(int row, int channel, uint8_t effect, uint8_t param) {
    grid_.At(row, channel).effect = effect;
    grid_.At(row, channel).param = param;
  }

  // The constructor makes the grid a whole number of patterns long, so the last copy ends exactly
  // at its last row.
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
  double level_ = 1;
};

void WritePads(Song& song, int at, const Chord& chord) {
  constexpr std::array<uint8_t, 3> kPan = {0x50, 0x80, 0xB0};
  for (int v = 0; v < 3; ++v) {
    song.Play(at, kPadCh + v, instruments::kPad, chord.pad[static_cast<std::size_t>(v)], 30);
    song.Effect(at, kPadCh + v, xm::kSetPanning, kPan[static_cast<std::size_t>(v)]);
    // Letting go two rows early leaves the voices time to fade before the next chord.
    song.Release(at + kRowsPerBar - 2, kPadCh + v);
  }
}

void WriteArpeggio(Song& song, int at, const Chord& chord, Figure figure) {
  // For kAm9 the tones are 69, 72, 79 and 83, so the figure "0.1.2.3." climbs through them on
  // every second row.
  const std::array<int, 4> tones = {chord.bass + 24, chord.pad[0] + 12, chord.pad[1] + 12,
                                    chord.pad[2] + 12};
  const std::string_view rows = FigureRows(figure);
  int hits = 0;
  for (int r = 0; r < kRowsPerBar; ++r) {
    const char c = rows[static_cast<std::size_t>(r)];
    if (c == '.') continue;
    // Channels alternate by hit, not by row: kRise has hits on even rows only, and row parity
    // would put them all on one channel, each cutting off the one before.
    const int channel = kArpCh + hits++ % 2;
    song.Play(at + r, channel, instruments::kBell, tones[static_cast<std::size_t>(c - '0')],
              r % 4 == 0 ? 26 : (r % 2 ? 13 : 18));
    song.Effect(at + r, channel, xm::kSetPanning, channel == kArpCh ? 0x60 : 0xA0);
  }
}

void WriteBass(Song& song, int at, const Chord& chord) {
  struct Hit {
    int row, length, interval;
  };
  // The last hit is a fifth above the root (7 semitones). The second and third hits last right up
  // to the next one, so their key-offs are overwritten by it; real gaps remain at rows 5 and 15.
  constexpr std::array<Hit, 4> kRhythm = {{{0, 5, 0}, {6, 2, 0}, {8, 4, 0}, {12, 3, 7}}};
  for (const Hit& h : kRhythm) {
    song.Play(at + h.row, kBassCh, instruments::kBass, chord.bass + h.interval,
              h.row == 0 ? 52 : 42);
    song.Release(at + h.row + h.length, kBassCh);
  }
}

void WriteDrums(Song& song, int at, const Drums& d, bool lastBar) {
  // Without `busy` only even rows are struck, so the quietest level, 12 on odd rows, is heard in
  // busy bars alone. The loudest hats fall halfway between beats.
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
  // Comes after the plain snare because it takes over row 12: the hit of 38 there becomes 14, and
  // the roll grows through 20 and 26 to 32.
  if (d.fill && lastBar)
    for (int r = 12; r < kRowsPerBar; ++r)
      song.Play(at + r, kSnareCh, instruments::kSnare, 60, 14 + 6 * (r - 12));
}

// The octave is ignored: 60 against 71 gives 11 and 60 against 73 gives 1, and both count as a
// semitone.
bool Rubs(int a, int b) {
  const int interval = std::abs(a - b) % 12;
  return interval == 1 || interval == 11;
}

bool RubsChord(const Chord& chord, int pitch) {
  if (Rubs(chord.bass, pitch)) return true;
  for (int tone : chord.pad)
    if (Rubs(tone, pitch)) return true;
  return false;
}

// How many steps of the echo of `notes[i]` can sound, within the section,
// before it would rub a semitone against the lead or the chord.
int EchoLength(const std::vector<score::Note>& notes, std::size_t i, const Progression& chords) {
  const score::Note& n = notes[i];
  const int start = n.step + kEchoDelay;
  // The echo is as long as its note but is cut at the section's end, where other chords begin.
  // This also keeps the bar index below within the four chords.
  int stop = std::min(start + n.length, kRows);
  // `stop` shrinks inside the loop, so later notes drop out of the test. A clashing note that
  // began before the echo pulls `stop` back to `start`, which leaves no echo.
  for (std::size_t j = i + 1; j < notes.size() && notes[j].step < stop; ++j)
    if (Rubs(notes[j].pitch, n.pitch)) stop = std::min(stop, std::max(notes[j].step, start));
  // Tests each bar the echo reaches. In kTheme over kHome the C5 (72) at step 12 would echo from
  // step 15, but kAm9 holds a 71, so `stop` falls from 19 to 15 and the length is 0.
  for (int bar = start / kRowsPerBar; bar * kRowsPerBar < stop; ++bar)
    if (RubsChord(chords[static_cast<std::size_t>(bar)], n.pitch))
      stop = std::min(stop, std::max(bar * kRowsPerBar, start));
  // A note in the last three steps has its echo start at or beyond row 64, where the difference is
  // zero or negative.
  return std::max(stop - start, 0);
}

// The lead, with a gentle vibrato on held notes, and its quieter echo, which
// stops short where it would rub a semitone against the lead or the chords.
void WriteMelody(Song& song, int at, std::string_view melody, const Progression& chords) {
  const std::vector<int> steps = score::Parse(melody);
  if (steps.size() != kRows) throw std::logic_error("music.xm: melody is not four bars");
  const std::vector<score::Note> notes = score::Notes(steps);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const score::Note& n = notes[i];
    const int row = at + n.step;
    song.Play(row, kLeadCh, instruments::kLead, n.pitch, 44);
    // Vibrato sets in on the fifth row, so notes of four rows or fewer stay straight.
    for (int r = 4; r < n.length; ++r) song.Effect(row + r, kLeadCh, xm::kVibrato, 0x33);
    // For a note held to the section's end this lands on the first row of the next pattern, which
    // silences the lead if that section has no melody.
    song.Release(row + n.length, kLeadCh);
    const int echo = EchoLength(notes, i, chords);
    // One-row echoes are left out. A length of at least 2 also means that the echo starts inside
    // the section, as the unchecked Play below requires.
    if (echo < 2) continue;
    song.Play(row + kEchoDelay, kEchoCh, instruments::kLead, n.pitch, 16);
    song.Effect(row + kEchoDelay, kEchoCh, xm::kSetPanning, 0xC8);
    song.Release(row + kEchoDelay + echo, kEchoCh);
  }
}

void WriteSection(Song& song, int pattern, const Section& s) {
  const int start = pattern * kRows;
  // Must come before the writers, since Play applies the level at the moment of each call.
  song.SetLevel(s.level);
  for (int bar = 0; bar < kBarsPerPattern; ++bar) {
    const int at = start + bar * kRowsPerBar;
    const Chord& chord = s.chords[static_cast<std::size_t>(bar)];
    WritePads(song, at, chord);
    WriteArpeggio(song, at, chord, s.figure);
    if (s.bass) WriteBass(song, at, chord);
    WriteDrums(song, at, s.drums, bar == kBarsPerPattern - 1);
  }
  if (!s.melody.empty()) WriteMelody(song, start, s.melody, s.chords);
}

}  // namespace

// Sections have to be written in ascending order of time only in their tables; here the index
// alone decides the rows, and the patterns are taken once all are written.
xm::Module Compose() {
  Song song(static_cast<int>(kSections.size()));
  for (std::size_t i = 0; i < kSections.size(); ++i)
    WriteSection(song, static_cast<int>(i), kSections[i]);
  xm::Module m;
  m.name = "Vantrel: Quiet Orbit";
  m.channels = kChannels;
  // Six ticks a row at 2.5 / 100 s a tick make 0.15 s a row and 9.6 s a pattern, hence 192 s for
  // the twenty that repeat.
  m.tempo = 6;
  m.bpm = 100;
  // Position 0 is the intro, so the repeat skips it.
  m.restartPosition = 1;
  for (std::size_t i = 0; i < kSections.size(); ++i) m.order.push_back(static_cast<uint8_t>(i));
  m.patterns = song.Patterns();
  m.instruments = instruments::All();
  return m;
}

}  // namespace space_music
