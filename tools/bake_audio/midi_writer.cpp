/*
 * Collects events for each track in any order, then serialises them as a standard MIDI file. Every
 * adding method ends in Add, which stores a finished message with its absolute tick and a rank for
 * ties. Chunk sorts a copy, turns absolute ticks into the deltas the format wants, and closes the
 * track at the shared end tick. Write puts the file header in front of the chunks.
 */
#include "midi_writer.h"

#include <algorithm>
#include <stdexcept>

namespace midi {
namespace {

// Variable-length number: seven bits per byte, high groups first, the top bit set on all but the
// last. 480 is 3 * 128 + 96 and becomes 83 60 in hex.
void Quantity(std::vector<uint8_t>& out, uint32_t v) {
  // Five groups of seven bits are enough for any 32-bit value.
  uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = static_cast<uint8_t>(v & 0x7F);
    v >>= 7;
  } while (v != 0);
  while (n-- > 0) out.push_back(static_cast<uint8_t>(groups[n] | (n > 0 ? 0x80 : 0)));
}

// Most significant byte first; bits above the requested width are dropped.
void Big(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Meta(std::vector<uint8_t>& out, uint8_t type, const std::vector<uint8_t>& data) {
  out.push_back(0xFF);
  out.push_back(type);
  Quantity(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}

}  // namespace

void Track::Add(uint32_t tick, int order, std::vector<uint8_t> bytes) {
  events_.push_back({tick, order, std::move(bytes)});
}

void Track::Note(uint32_t tick, uint32_t length, uint8_t channel, uint8_t pitch, uint8_t velocity) {
  // With zero length the release would sort before its own strike and leave the note sounding.
  if (length == 0) throw std::invalid_argument("midi: empty note");
  Add(tick, 1, {static_cast<uint8_t>(0x90 | channel), pitch, velocity});
  // Rank 0 puts releases ahead of everything else on the same tick, so a repeated pitch is not cut
  // off by the end of the note before it.
  Add(tick + length, 0, {static_cast<uint8_t>(0x80 | channel), pitch, 0});
}

void Track::Program(uint32_t tick, uint8_t channel, uint8_t program) {
  Add(tick, 1, {static_cast<uint8_t>(0xC0 | channel), program});
}

void Track::Control(uint32_t tick, uint8_t channel, uint8_t controller, uint8_t value) {
  Add(tick, 1, {static_cast<uint8_t>(0xB0 | channel), controller, value});
}

void Track::Tempo(uint32_t tick, uint32_t microsecondsPerQuarter) {
  std::vector<uint8_t> data;
  // The format gives tempo three bytes, so the value must stay below 2^24.
  Big(data, microsecondsPerQuarter, 3);
  std::vector<uint8_t> bytes;
  Meta(bytes, 0x51, data);
  Add(tick, 1, bytes);
}

void Track::TimeSignature(uint32_t tick, uint8_t numerator, uint8_t denominatorPower) {
  std::vector<uint8_t> bytes;
  Meta(bytes, 0x58, {numerator, denominatorPower, 24, 8});
  Add(tick, 1, bytes);
}

std::vector<uint8_t> Track::Chunk(uint32_t endTick) const {
  std::vector<Event> sorted = events_;
  // Stable, so events equal in tick and rank keep the order in which they were added.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> body;
  Quantity(body, 0);
  Meta(body, 0x03, std::vector<uint8_t>(name_.begin(), name_.end()));
  uint32_t now = 0;
  for (const Event& e : sorted) {
    // Also keeps the final delta, an unsigned subtraction, from wrapping.
    if (e.tick > endTick) throw std::invalid_argument("midi: event after the end");
    Quantity(body, e.tick - now);
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    now = e.tick;
  }
  // The wait before the end marker stretches a track to the full length even when its last note
  // stops earlier.
  Quantity(body, endTick - now);
  Meta(body, 0x2F, {});
  std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
  // The byte count comes before the data, so the body is built first.
  Big(chunk, static_cast<uint32_t>(body.size()), 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

std::vector<uint8_t> Write(const std::vector<Track>& tracks, uint16_t ticksPerQuarter,
                           uint32_t endTick) {
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
  Big(out, 6, 4);
  // Format 1: tracks played together, with the tempo map expected in the first.
  Big(out, 1, 2);
  Big(out, static_cast<uint32_t>(tracks.size()), 2);
  Big(out, ticksPerQuarter, 2);
  for (const Track& t : tracks) {
    const std::vector<uint8_t> chunk = t.Chunk(endTick);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}

}  // namespace midi
