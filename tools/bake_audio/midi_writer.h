// Standard MIDI Files, format 1: one track per part, note lengths in ticks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace midi {

class Track {
 public:
  explicit Track(std::string name) : name_(std::move(name)) {}

  void Note(uint32_t tick, uint32_t length, uint8_t channel, uint8_t pitch, uint8_t velocity);
  void Program(uint32_t tick, uint8_t channel, uint8_t program);
  void Control(uint32_t tick, uint8_t channel, uint8_t controller, uint8_t value);
  void Tempo(uint32_t tick, uint32_t microsecondsPerQuarter);
  void TimeSignature(uint32_t tick, uint8_t numerator, uint8_t denominatorPower);

  // The track chunk ("MTrk") ending at `endTick`.
  std::vector<uint8_t> Chunk(uint32_t endTick) const;

 private:
  struct Event {
    uint32_t tick;
    int order;  // at one tick: note offs, then the rest, in insertion order
    std::vector<uint8_t> bytes;
  };
  void Add(uint32_t tick, int order, std::vector<uint8_t> bytes);

  std::string name_;
  std::vector<Event> events_;
};

// The whole file: header chunk and tracks, every track ending at `endTick`.
std::vector<uint8_t> Write(const std::vector<Track>& tracks, uint16_t ticksPerQuarter,
                           uint32_t endTick);

}  // namespace midi
