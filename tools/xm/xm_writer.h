// Writes FastTracker 2 extended modules (.xm, version 1.04) from plain data:
// the module header with its order table, patterns (packed or not) and
// instruments whose 8- or 16-bit samples are stored delta-encoded.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace xm {

inline constexpr uint8_t kKeyOff = 97;  // the note that releases a channel

// Effect numbers of the effect column.
inline constexpr uint8_t kVibrato = 0x4;
inline constexpr uint8_t kSetPanning = 0x8;
inline constexpr uint8_t kPositionJump = 0xB;
inline constexpr uint8_t kSetGlobalVolume = 0x10;

// One cell of a pattern; 0 in a field means "nothing there".
struct Cell {
  uint8_t note = 0;        // 1 (C-0) .. 96 (B-7), or kKeyOff
  uint8_t instrument = 0;  // 1-based
  uint8_t volume = 0;      // volume column byte, 0x10..0x50 sets 0..64
  uint8_t effect = 0;
  uint8_t param = 0;
};

struct Pattern {
  Pattern(int rowCount, int channelCount);
  Cell& At(int row, int channel);
  const Cell& At(int row, int channel) const;

  int rows;
  int channels;
  std::vector<Cell> cells;  // row by row

 private:
  std::size_t Index(int row, int channel) const;
};

enum class Loop : uint8_t { kNone = 0, kForward = 1, kPingPong = 2 };

struct Sample {
  std::string name;
  std::vector<int16_t> frames;  // 16-bit values; kept as 8-bit when `eightBit`
  bool eightBit = false;        // stored as the high bytes of `frames`
  Loop loop = Loop::kNone;
  uint32_t loopStart = 0;   // in frames
  uint32_t loopLength = 0;  // in frames
  uint8_t volume = 64;      // 0..64
  int8_t finetune = 0;      // 1/128 of a semitone
  uint8_t panning = 128;
  int8_t relativeNote = 0;  // semitones added to every note
};

struct EnvelopePoint {
  uint16_t tick = 0;
  uint16_t value = 0;  // 0..64
};

// At most 12 points; an empty envelope is off.
struct Envelope {
  std::vector<EnvelopePoint> points;
  int sustain = -1;  // point index, or -1
  int loopStart = -1;
  int loopEnd = -1;
};

struct Instrument {
  std::string name;
  std::vector<Sample> samples;
  std::array<uint8_t, 96> sampleForNote{};  // sample index for every note
  Envelope volumeEnvelope;
  Envelope panningEnvelope;
  uint16_t fadeout = 0;
};

struct Module {
  std::string name;
  uint16_t restartPosition = 0;
  uint16_t channels = 8;
  uint16_t tempo = 6;  // ticks per row
  uint16_t bpm = 125;
  bool linearFrequencies = true;
  std::vector<uint8_t> order;  // pattern numbers, at most 256
  std::vector<Pattern> patterns;
  std::vector<Instrument> instruments;
};

enum class Packing { kPacked, kUnpacked };

// The module's bytes as an .xm file.
std::vector<uint8_t> Write(const Module& module, Packing packing = Packing::kPacked);

}  // namespace xm
