/*
 * Walks a module front to back: the header, the patterns, then the instruments with their samples.
 * Each checker takes the offset where its block starts and returns where it ends, which is where
 * the next one starts. 0 means failure and cannot be mistaken for an end, since even the shortest
 * header that passes ends at 81.
 */
#include "audio/xm_check.h"

#include <algorithm>
#include <string_view>

namespace XmPlayer {
namespace {

constexpr std::string_view kSignature = "Extended Module: ";
constexpr uint64_t kHeaderFieldsAt = 60;  // the header size counts from here
constexpr uint64_t kOrdersAt = 80;
constexpr uint64_t kMaxOrders = 256, kMaxPatterns = 256, kMaxInstruments = 128;
constexpr uint64_t kMaxChannels = 64, kMaxRows = 256, kMaxSamples = 16;
constexpr uint64_t kPatternHeader = 9;
constexpr uint64_t kInstrumentStart = 29, kInstrumentWithSamples = 33;
constexpr uint64_t kSampleHeader = 40;

// Little-endian fields of the file; every read is checked against its end first.
struct Reader {
  std::span<const uint8_t> bytes;

  // Subtracts only after `at` is known to be inside, so a huge count from the file cannot wrap the
  // sum round and pass.
  bool Holds(uint64_t at, uint64_t count) const {
    return at <= bytes.size() && count <= bytes.size() - at;
  }
  uint64_t U8(uint64_t at) const { return bytes[at]; }
  uint64_t U16(uint64_t at) const { return U8(at) | U8(at + 1) << 8; }
  uint64_t U32(uint64_t at) const { return U16(at) | U16(at + 2) << 16; }
};

struct Counts {
  uint64_t orders, channels, patterns, instruments;
};

// The end of the header (where the patterns start), or 0 when it is broken.
uint64_t CheckHeader(const Reader& r, Counts& counts) {
  if (!r.Holds(0, kOrdersAt)) return 0;
  if (!std::equal(kSignature.begin(), kSignature.end(), r.bytes.begin())) return 0;
  // A stored size of 276 gives 60 + 276 = 336, the offset of the first pattern.
  const uint64_t end = kHeaderFieldsAt + r.U32(kHeaderFieldsAt);
  counts = {r.U16(64), r.U16(68), r.U16(70), r.U16(72)};
  if (counts.orders == 0 || counts.orders > kMaxOrders || counts.channels == 0 ||
      counts.channels > kMaxChannels || counts.patterns > kMaxPatterns ||
      counts.instruments > kMaxInstruments)
    return 0;
  if (end < kOrdersAt + counts.orders || !r.Holds(0, end)) return 0;
  // At least one order is required by now, so a module with no patterns fails here.
  for (uint64_t i = 0; i < counts.orders; ++i)
    if (r.U8(kOrdersAt + i) >= counts.patterns) return 0;
  return end;
}

// The end of the pattern at `at`, or 0.
uint64_t CheckPattern(const Reader& r, uint64_t at) {
  if (!r.Holds(at, kPatternHeader)) return 0;
  const uint64_t headerLength = r.U32(at), rows = r.U16(at + 5), packed = r.U16(at + 7);
  if (headerLength < kPatternHeader || r.U8(at + 4) != 0 || rows == 0 || rows > kMaxRows) return 0;
  if (!r.Holds(at, headerLength) || !r.Holds(at + headerLength, packed)) return 0;
  return at + headerLength + packed;
}

// The end of the instrument at `at` with its samples, or 0.
uint64_t CheckInstrument(const Reader& r, uint64_t at) {
  if (!r.Holds(at, kInstrumentStart)) return 0;
  const uint64_t size = r.U32(at), samples = r.U16(at + 27);
  // With samples, the 4-byte sample header size at offset 29 must lie inside the instrument, hence
  // at least 33 bytes; without them 29 are enough.
  if (size < (samples ? kInstrumentWithSamples : kInstrumentStart) || samples > kMaxSamples ||
      !r.Holds(at, size))
    return 0;
  if (samples == 0) return at + size;
  const uint64_t headerSize = r.U32(at + kInstrumentStart);
  uint64_t header = at + size;
  if (headerSize < kSampleHeader || !r.Holds(header, samples * headerSize)) return 0;
  // All sample headers come first and their data follows in the same order, so two offsets advance
  // side by side.
  uint64_t data = header + samples * headerSize;
  for (uint64_t i = 0; i < samples; ++i, header += headerSize) {
    const uint64_t length = r.U32(header), loopStart = r.U32(header + 4);
    const uint64_t loopLength = r.U32(header + 8), looped = r.U8(header + 14) & 3;
    // A sample of length 100 whose loop starts at 60 may loop over at most 40. The start is tested
    // first, or the subtraction could wrap. Loop fields are ignored when both low type bits are
    // clear.
    if (looped && (loopStart > length || loopLength > length - loopStart)) return 0;
    if (!r.Holds(data, length)) return 0;
    data += length;
  }
  return data;
}

}  // namespace

bool XmFits(std::span<const uint8_t> bytes) {
  const Reader r{bytes};
  Counts counts{};
  uint64_t at = CheckHeader(r, counts);
  // A failure leaves `at` at 0, which ends this loop and skips the next. Bytes after the last
  // instrument are accepted.
  for (uint64_t i = 0; at != 0 && i < counts.patterns; ++i) at = CheckPattern(r, at);
  for (uint64_t i = 0; at != 0 && i < counts.instruments; ++i) at = CheckInstrument(r, at);
  return at != 0;
}

}  // namespace XmPlayer
