// The files the audio baker writes into the game folder's Data/SND.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "space_music.h"
#include "test_modules.h"

using namespace test_audio;

namespace {

const std::filesystem::path kSoundDir = std::filesystem::path(GAME_DIR) / "Data" / "SND";
const char* const kEffects[] = {"button", "button2", "check", "electro_move", "scoreup", "score2x"};

// --- Standard MIDI File reading, enough to time and sort the notes.

struct MidiNote {
  uint32_t start, end;
  int channel, pitch;
};

struct MidiTrack {
  uint32_t endTick = 0;
  std::vector<MidiNote> notes;
  std::map<uint32_t, uint32_t> tempos;  // tick -> microseconds per quarter
  int danglingNotes = 0;                // started but never ended
};

struct Midi {
  int format = -1;
  int division = 0;
  std::vector<MidiTrack> tracks;
};

class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ >= bytes_.size(); }
  uint8_t Byte() {
    if (AtEnd()) throw std::runtime_error("midi: ran past the end");
    return bytes_[at_++];
  }
  uint32_t Big(int count) {
    uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = v << 8 | Byte();
    return v;
  }
  uint32_t Quantity() {
    uint32_t v = 0;
    uint8_t b;
    do {
      b = Byte();
      v = v << 7 | (b & 0x7F);
    } while (b & 0x80);
    return v;
  }
  std::string Tag() {
    return {static_cast<char>(Byte()), static_cast<char>(Byte()), static_cast<char>(Byte()),
            static_cast<char>(Byte())};
  }
  void Skip(std::size_t n) { at_ += n; }
  std::size_t at() const { return at_; }

 private:
  const std::vector<uint8_t>& bytes_;
  std::size_t at_ = 0;
};

MidiTrack ReadTrack(Reader& r, std::size_t end) {
  MidiTrack track;
  std::map<std::pair<int, int>, uint32_t> sounding;
  uint32_t tick = 0;
  uint8_t status = 0;
  while (r.at() < end) {
    tick += r.Quantity();
    uint8_t b = r.Byte();
    if (b == 0xFF) {
      const uint8_t type = r.Byte();
      const uint32_t length = r.Quantity();
      if (type == 0x51)
        track.tempos[tick] = r.Big(3);
      else
        r.Skip(length);
      if (type == 0x2F) track.endTick = tick;
      continue;
    }
    const bool running = (b & 0x80) == 0;  // the status byte of the event before applies
    if (!running) status = b;
    const int kind = status >> 4, channel = status & 0xF;
    const uint8_t first = running ? b : r.Byte();
    const uint8_t second = (kind == 0xC || kind == 0xD) ? 0 : r.Byte();
    if (kind == 0x9 && second > 0) {
      sounding[{channel, first}] = tick;
    } else if (kind == 0x8 || kind == 0x9) {
      auto it = sounding.find({channel, first});
      if (it != sounding.end()) {
        track.notes.push_back({it->second, tick, channel, first});
        sounding.erase(it);
      }
    }
  }
  track.danglingNotes = static_cast<int>(sounding.size());
  return track;
}

Midi ReadMidi(const std::vector<uint8_t>& bytes) {
  Reader r(bytes);
  Midi midi;
  if (r.Tag() != "MThd" || r.Big(4) != 6) return midi;
  midi.format = static_cast<int>(r.Big(2));
  const uint32_t count = r.Big(2);
  midi.division = static_cast<int>(r.Big(2));
  for (uint32_t i = 0; i < count; ++i) {
    if (r.Tag() != "MTrk") throw std::runtime_error("midi: no track chunk");
    const uint32_t length = r.Big(4);
    midi.tracks.push_back(ReadTrack(r, r.at() + length));
  }
  if (!r.AtEnd()) throw std::runtime_error("midi: bytes after the last track");
  return midi;
}

double Seconds(const Midi& midi, uint32_t tick) {
  std::map<uint32_t, uint32_t> tempos;
  for (const MidiTrack& t : midi.tracks) tempos.insert(t.tempos.begin(), t.tempos.end());
  tempos.try_emplace(0, 500000);  // the standard's default
  double seconds = 0;
  for (auto it = tempos.begin(); it != tempos.end() && it->first < tick; ++it) {
    const auto next = std::next(it);
    const uint32_t until = next == tempos.end() ? tick : std::min(tick, next->first);
    seconds += double(until - it->first) * it->second / 1e6 / midi.division;
  }
  return seconds;
}

TEST(BakedMenuMidi, IsAFormatOneFileOfAMinuteOrMore) {
  const Midi midi = ReadMidi(ReadFile(kSoundDir / "menu.mid"));
  ASSERT_EQ(midi.format, 1);
  ASSERT_GE(midi.tracks.size(), 5u);
  EXPECT_GE(Seconds(midi, midi.tracks[0].endTick), 60.0);
}

// Melody, chords, bass and drums each have a track of their own, on a
// channel of their own, drums on General MIDI's channel 10.
TEST(BakedMenuMidi, PartsSitOnSeparateTracksAndChannels) {
  const Midi midi = ReadMidi(ReadFile(kSoundDir / "menu.mid"));
  std::set<int> channelsSeen;
  bool drums = false;
  int tracksWithNotes = 0;
  for (const MidiTrack& t : midi.tracks) {
    std::set<int> channels;
    for (const MidiNote& n : t.notes) channels.insert(n.channel);
    if (channels.empty()) continue;
    ++tracksWithNotes;
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_TRUE(channelsSeen.insert(*channels.begin()).second);
    drums |= *channels.begin() == 9;
  }
  EXPECT_GE(tracksWithNotes, 4);
  EXPECT_TRUE(drums);
}

// A seamless loop: music from the first tick, every note over by the end,
// and every track ending at the same bar line.
TEST(BakedMenuMidi, LoopsWithoutAGap) {
  const Midi midi = ReadMidi(ReadFile(kSoundDir / "menu.mid"));
  const uint32_t end = midi.tracks[0].endTick;
  const uint32_t bar = 4 * static_cast<uint32_t>(midi.division);
  EXPECT_EQ(end % bar, 0u);
  bool startsAtOnce = false;
  for (const MidiTrack& t : midi.tracks) {
    EXPECT_EQ(t.endTick, end);
    EXPECT_EQ(t.danglingNotes, 0);
    for (const MidiNote& n : t.notes) {
      EXPECT_LE(n.end, end);
      startsAtOnce |= n.start == 0;
    }
  }
  EXPECT_TRUE(startsAtOnce);
}

TEST(BakedMusicXm, LoopsThreeMinutesOrMoreOnSixChannelsAndFiveInstruments) {
  XmPlayer::SetupWith(drv_nos, "");
  ASSERT_TRUE(XmPlayer::LoadFromFile((kSoundDir / "music.xm").string()));
  const MODULE& m = *XmPlayer::LoadedModule();
  EXPECT_GE(m.numchn, 6);
  EXPECT_GE(m.numins, 5);
  ASSERT_LT(m.reppos, m.numpos);
  // The part that repeats, from the restart position on, at the module's
  // own speed (it changes neither speed nor tempo).
  double repeating = 0;
  for (int pos = m.reppos; pos < m.numpos; ++pos)
    repeating += m.pattrows[m.positions[pos]] * m.initspeed * 2.5 / m.inittempo;
  EXPECT_GE(repeating, 180.0);
  XmPlayer::Shutdown();
}

// The menu music (menu.mid through SDL2_mixer and the TimGM6mb soundfont at
// 75 %, the music volume of the settings.ini the game ships with) measures
// -27.9 dB RMS; scripts/measure-audio.sh renders both.
constexpr double kMenuMusicRmsDb = -27.9;
constexpr int kDefaultMusicVolume = 75;

double Db(double rms) { return 20 * std::log10(rms / 32768); }

// Rendered to its end (where it would start over) at the default music
// volume: three minutes or more, as loud as the menu music, never silent
// for five seconds, never clipped, and with sections of clearly different
// loudness (a breakdown) among the four-bar patterns of 9.6 s.
TEST(BakedMusicXm, RendersThreeMinutesAsLoudAsTheMenuMusicWithQuietAndLoudSections) {
  TempDir dir;
  const std::vector<int16_t> samples =
      Render(ReadFile(kSoundDir / "music.xm"), dir.path() / "music.wav",
             [] { XmPlayer::SetVolume(kDefaultMusicVolume); });
  const std::size_t perSecond = 2 * 44100;
  EXPECT_GE(samples.size() / perSecond, 180u);
  EXPECT_NEAR(Db(Rms(samples)), kMenuMusicRmsDb, 2.0);
  for (std::size_t at = 0; at + 5 * perSecond <= samples.size(); at += 5 * perSecond)
    EXPECT_GT(Db(Rms(std::span(samples).subspan(at, 5 * perSecond))), -55.0)
        << at / perSecond << " s";
  int16_t peak = 0;
  for (int16_t s : samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
  EXPECT_LT(peak, 32767) << "clipped";
  const std::size_t pattern = perSecond * 96 / 10;
  double quietest = 0, loudest = -200;
  for (std::size_t at = pattern; at + pattern <= samples.size(); at += pattern) {
    const double db = Db(Rms(std::span(samples).subspan(at, pattern)));
    quietest = std::min(quietest, db);
    loudest = std::max(loudest, db);
  }
  EXPECT_GE(loudest - quietest, 3.0);
}

// The echo repeats the lead a little later, more quietly; wherever both
// sound, they are never a semitone (or a major seventh) apart.
TEST(ComposedMusic, EchoNeverRubsASemitoneAgainstTheLead) {
  const xm::Module m = space_music::Compose();
  const int lead = m.channels - 2, echo = m.channels - 1;
  int sounding[2] = {0, 0};
  int together = 0;
  for (uint8_t index : m.order) {
    const xm::Pattern& p = m.patterns[index];
    for (int row = 0; row < p.rows; ++row) {
      for (int which : {0, 1}) {
        const uint8_t note = p.At(row, which == 0 ? lead : echo).note;
        if (note == xm::kKeyOff)
          sounding[which] = 0;
        else if (note != 0)
          sounding[which] = note;
      }
      if (sounding[0] == 0 || sounding[1] == 0) continue;
      ++together;
      const int interval = std::abs(sounding[0] - sounding[1]) % 12;
      EXPECT_TRUE(interval != 1 && interval != 11)
          << "pattern " << int(index) << " row " << row << ": " << sounding[0] << " against "
          << sounding[1];
    }
  }
  EXPECT_GT(together, 100);  // the echo does sound along with the lead
}

double LoudestWindowRms(const std::vector<int16_t>& s) {
  double loudest = 0;
  for (std::size_t at = 0; at + 441 <= s.size(); at += 220)
    loudest = std::max(loudest, Rms(std::span(s).subspan(at, 441)));
  return loudest;
}

// The interface sounds are alike in loudness; the rewards stand above them;
// the move, which the game plays about 15 dB down, peaks near -1 dBFS.
TEST(BakedEffects, AreShortFadedAndLevelledByRole) {
  std::map<std::string, double> loudest;
  for (const char* name : kEffects) {
    const std::vector<int16_t> s = WavSamples(kSoundDir / (std::string(name) + ".wav"));
    ASSERT_GT(s.size(), 441u) << name;
    EXPECT_LE(std::abs(s.front()), 200) << name;
    EXPECT_LE(std::abs(s.back()), 200) << name;
    loudest[name] = LoudestWindowRms(s);
  }
  for (const char* name : {"button", "button2", "check"}) {
    EXPECT_LT(loudest["button"] / loudest[name], 2.0) << name;  // within 6 dB
    for (const char* reward : {"scoreup", "score2x"})
      EXPECT_GT(loudest[reward], 1.2 * loudest[name]) << reward << " over " << name;
  }
  const std::vector<int16_t> move = WavSamples(kSoundDir / "electro_move.wav");
  EXPECT_LT(move.size(), 44100u / 8);  // over before the next of eight a second
  int16_t peak = 0;
  for (int16_t s : move) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
  EXPECT_NEAR(Db(peak), -1.0, 0.5);
}

// The move is a soft tone: hardly anything of it lies above 8 kHz (a first
// difference boosts the top; a fizzy sound keeps much of its level in it).
TEST(BakedEffects, TheMoveSoundIsSmooth) {
  const std::vector<int16_t> move = WavSamples(kSoundDir / "electro_move.wav");
  std::vector<int16_t> slope(move.size() - 1);
  for (std::size_t i = 0; i + 1 < move.size(); ++i)
    slope[i] = static_cast<int16_t>(move[i + 1] - move[i]);
  EXPECT_LT(Rms(slope), 0.15 * Rms(move));
}

TEST(BakedFiles, TwoBakesGiveTheSameBytes) {
  TempDir one, two;
  for (const TempDir* dir : {&one, &two})
    ASSERT_EQ(std::system((std::string(BAKE_AUDIO) + " " + dir->path().string()).c_str()), 0);
  std::vector<std::string> names = {"menu.mid", "music.xm"};
  for (const char* e : kEffects) names.push_back(std::string(e) + ".wav");
  for (const std::string& name : names) {
    const std::vector<uint8_t> built = ReadFile(kSoundDir / name);
    EXPECT_EQ(ReadFile(one.path() / name), built) << name;
    EXPECT_EQ(ReadFile(two.path() / name), built) << name;
  }
}

}  // namespace
