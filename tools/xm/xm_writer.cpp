/*
 * Turns a module held in memory into one little-endian byte string by appending field after field
 * to a single growing buffer. Write runs front to back: the header, then the patterns, then the
 * instruments, each with its own samples. The helpers share nothing but that buffer, so the order
 * of their calls is the file layout. Input that fails a shape check throws, and no partial result
 * is returned.
 */
#include "xm_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace xm {
namespace {

// The size field counts itself: 4 bytes, eight 16-bit fields and the 256-byte order table make
// 276. A field added to WriteHeader after the size would have to be counted here.
constexpr uint32_t kHeaderSize = 276;      // from the size field to the order table's end
constexpr uint32_t kInstrumentSize = 263;  // with samples; 29 without
constexpr uint32_t kSampleHeaderSize = 40;
constexpr std::size_t kEnvelopePoints = 12;

class Bytes {
 public:
  // Keeps only the low 8 bits, which U16 and U32 rely on when they pass shifted values: 0x0104
  // goes out as 04 01.
  void U8(uint32_t v) { out_.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  // A text in a fixed field, cut or padded with `pad`.
  void Text(std::string_view text, std::size_t width, uint8_t pad = 0) {
    for (std::size_t i = 0; i < width; ++i) U8(i < text.size() ? text[i] : pad);
  }
  void Zeros(std::size_t count) { out_.insert(out_.end(), count, 0); }
  std::size_t Size() const { return out_.size(); }
  // Overwrites two bytes already written, without a bounds check, so the caller must have reserved
  // them first.
  void PatchU16(std::size_t at, uint32_t v) {
    out_[at] = static_cast<uint8_t>(v);
    out_[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  // Moves the buffer out, so this has to be the last call on the object.
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

void WriteHeader(Bytes& b, const Module& m) {
  if (m.order.empty() || m.order.size() > 256) throw std::invalid_argument("xm: order length");
  b.Text("Extended Module: ", 17);
  b.Text(m.name, 20);
  b.U8(0x1A);
  b.Text("Vantrel xm writer", 20);
  b.U16(0x0104);
  b.U32(kHeaderSize);
  b.U16(static_cast<uint32_t>(m.order.size()));
  b.U16(m.restartPosition);
  b.U16(m.channels);
  b.U16(static_cast<uint32_t>(m.patterns.size()));
  b.U16(static_cast<uint32_t>(m.instruments.size()));
  b.U16(m.linearFrequencies ? 1 : 0);
  b.U16(m.tempo);
  b.U16(m.bpm);
  // The table always takes 256 bytes; the length written earlier tells how many entries count.
  for (std::size_t i = 0; i < 256; ++i) b.U8(i < m.order.size() ? m.order[i] : 0);
}

void WritePackedCell(Bytes& b, const Cell& c) {
  const uint8_t fields[] = {c.note, c.instrument, c.volume, c.effect, c.param};
  uint8_t mask = 0;
  for (int i = 0; i < 5; ++i)
    if (fields[i] != 0) mask |= static_cast<uint8_t>(1 << i);
  // A full cell goes out as five plain bytes with no mask. A reader tells the two forms apart by
  // the top bit of the first byte, which notes up to 97 leave clear.
  if (mask == 0x1F) {
    for (uint8_t f : fields) b.U8(f);
    return;
  }
  // Note 49 with instrument 1 and nothing else gives mask 3, so the bytes are 0x83, 49, 1. An
  // empty cell is the single byte 0x80.
  b.U8(0x80 | mask);
  for (int i = 0; i < 5; ++i)
    if (mask & (1 << i)) b.U8(fields[i]);
}

void WritePattern(Bytes& b, const Pattern& p, int channels, Packing packing) {
  // The pattern's own header stores no channel count, so a reader uses the module's and a mismatch
  // would shift every cell.
  if (p.channels != channels || p.rows < 1 || p.rows > 256)
    throw std::invalid_argument("xm: pattern shape");
  b.U32(9);
  b.U8(0);
  b.U16(static_cast<uint32_t>(p.rows));
  const std::size_t sizeAt = b.Size();
  // The packed size is known only after the cells are written, so a zero holds its place until
  // PatchU16 fills it in.
  b.U16(0);
  const std::size_t start = b.Size();
  for (const Cell& c : p.cells) {
    if (packing == Packing::kPacked) {
      WritePackedCell(b, c);
    } else {
      for (uint8_t f : {c.note, c.instrument, c.volume, c.effect, c.param}) b.U8(f);
    }
  }
  b.PatchU16(sizeAt, static_cast<uint32_t>(b.Size() - start));
}

void WriteEnvelopePoints(Bytes& b, const Envelope& e) {
  if (e.points.size() > kEnvelopePoints) throw std::invalid_argument("xm: envelope points");
  // Unused points are written as zeros, keeping the block at 48 bytes whatever the count.
  for (std::size_t i = 0; i < kEnvelopePoints; ++i) {
    const EnvelopePoint p = i < e.points.size() ? e.points[i] : EnvelopePoint{};
    b.U16(p.tick);
    b.U16(p.value);
  }
}

uint8_t EnvelopeType(const Envelope& e) {
  if (e.points.empty()) return 0;
  // Bit 0 turns the envelope on, 2 adds the sustain point and 4 the loop; sustain without a loop
  // gives 3.
  return static_cast<uint8_t>(1 | (e.sustain >= 0 ? 2 : 0) | (e.loopStart >= 0 ? 4 : 0));
}

void WriteEnvelopeMarks(Bytes& b, const Envelope& e) {
  // An absent mark of -1 becomes 0 rather than 255; the type byte tells whether it is used.
  b.U8(std::max(e.sustain, 0));
  b.U8(std::max(e.loopStart, 0));
  b.U8(std::max(e.loopEnd, 0));
}

uint32_t BytesPerFrame(const Sample& s) { return s.eightBit ? 1 : 2; }

void WriteSampleHeader(Bytes& b, const Sample& s) {
  const uint32_t unit = BytesPerFrame(s);
  // Lengths and loop points are in bytes here, so 1000 frames of 16 bits are written as 2000.
  b.U32(static_cast<uint32_t>(s.frames.size()) * unit);
  b.U32(s.loopStart * unit);
  b.U32(s.loopLength * unit);
  b.U8(s.volume);
  b.U8(static_cast<uint8_t>(s.finetune));
  // The loop kind sits in the low two bits and 0x10 marks 16-bit data: a 16-bit ping-pong loop
  // gives 0x12.
  b.U8(static_cast<uint8_t>(s.loop) | (s.eightBit ? 0 : 0x10));
  b.U8(s.panning);
  b.U8(static_cast<uint8_t>(s.relativeNote));
  b.U8(0);
  b.Text(s.name, 22);
}

// Each value is stored as its difference from the one before.
void WriteSampleData(Bytes& b, const Sample& s) {
  int previous = 0;
  for (int16_t frame : s.frames) {
    const int value = s.eightBit ? frame >> 8 : frame;
    // Frames 100, 300, 250 become 100, 200, -50. A difference too wide for the field wraps, and a
    // reader summing in the same width still recovers the value.
    const int delta = value - previous;
    previous = value;
    if (s.eightBit) {
      b.U8(static_cast<uint32_t>(delta));
    } else {
      b.U16(static_cast<uint32_t>(delta));
    }
  }
}

void WriteInstrument(Bytes& b, const Instrument& in) {
  const bool hasSamples = !in.samples.empty();
  b.U32(hasSamples ? kInstrumentSize : 29);
  b.Text(in.name, 22);
  b.U8(0);
  b.U16(static_cast<uint32_t>(in.samples.size()));
  // Without samples the instrument ends here, at the 29 bytes announced above.
  if (!hasSamples) return;
  b.U32(kSampleHeaderSize);
  for (uint8_t s : in.sampleForNote) b.U8(s);
  WriteEnvelopePoints(b, in.volumeEnvelope);
  WriteEnvelopePoints(b, in.panningEnvelope);
  b.U8(static_cast<uint32_t>(in.volumeEnvelope.points.size()));
  b.U8(static_cast<uint32_t>(in.panningEnvelope.points.size()));
  WriteEnvelopeMarks(b, in.volumeEnvelope);
  WriteEnvelopeMarks(b, in.panningEnvelope);
  b.U8(EnvelopeType(in.volumeEnvelope));
  b.U8(EnvelopeType(in.panningEnvelope));
  b.Zeros(4);  // auto-vibrato off
  b.U16(in.fadeout);
  b.Zeros(22);
  for (const Sample& s : in.samples) WriteSampleHeader(b, s);
  // All sample headers come before any sample data, so the two loops cannot be merged.
  for (const Sample& s : in.samples) WriteSampleData(b, s);
}

}  // namespace

Pattern::Pattern(int rowCount, int channelCount)
    : rows(rowCount),
      channels(channelCount),
      cells(static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(channelCount)) {}

std::size_t Pattern::Index(int row, int channel) const {
  if (row < 0 || row >= rows || channel < 0 || channel >= channels)
    throw std::out_of_range("xm: cell outside the pattern");
  // Row 2, channel 3 of 8 channels is cell 19, the same row order in which WritePattern walks the
  // cells.
  return static_cast<std::size_t>(row * channels + channel);
}

Cell& Pattern::At(int row, int channel) { return cells[Index(row, channel)]; }
const Cell& Pattern::At(int row, int channel) const { return cells[Index(row, channel)]; }

std::vector<uint8_t> Write(const Module& module, Packing packing) {
  Bytes b;
  WriteHeader(b, module);
  for (const Pattern& p : module.patterns) WritePattern(b, p, module.channels, packing);
  for (const Instrument& in : module.instruments) WriteInstrument(b, in);
  return b.Take();
}

}  // namespace xm
