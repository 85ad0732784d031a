/*
 * Judges a picture or music file by its header fields and declared lengths, without decoding a
 * pixel or a note. ReadCheckedAsset screens the file on disk, loads it and hands the bytes to the
 * caller's check, such as TgaFits or MidiFits. Both read through Bytes, and MidiFits sends a
 * TrackReader through the tracks it meets.
 */
#include "asset_checks.h"

#include <sys/stat.h>

#include <cstdio>

#include "common/paths.h"

namespace omega {
namespace {

// Larger than any picture the RLE cap allows, uncompressed.
constexpr uint64_t kMaxAssetBytes = uint64_t{kMaxRlePictureSide} * kMaxRlePictureSide * 4 + 65536;

// Reads fixed-size big- and little-endian fields, answering 0 past the end.
class Bytes {
 public:
  explicit Bytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  std::size_t size() const { return bytes_.size(); }
  uint32_t U8(std::size_t at) const { return at < bytes_.size() ? bytes_[at] : 0; }
  uint32_t Le16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
  uint32_t Be16(std::size_t at) const { return U8(at) << 8 | U8(at + 1); }
  uint32_t Be32(std::size_t at) const { return Be16(at) << 16 | Be16(at + 2); }

 private:
  std::span<const uint8_t> bytes_;
};

// ---- TGA ----

constexpr std::size_t kTgaHeader = 18;

uint64_t BytesPerEntry(uint32_t bits) { return (bits + 7) / 8; }

bool IsTgaDepth(uint32_t bits) {
  return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

bool TgaFits(std::span<const uint8_t> file) {
  const Bytes b(file);
  if (b.size() < kTgaHeader) return false;
  const uint32_t idLength = b.U8(0), mapType = b.U8(1), imageType = b.U8(2);
  const uint32_t mapLength = b.Le16(5), mapBits = b.U8(7);
  const uint64_t width = b.Le16(12), height = b.Le16(14);
  const uint32_t depth = b.U8(16);
  const uint32_t kind = imageType & 7;
  const bool rle = (imageType & 8) != 0;
  // The mask leaves bits 0, 1 and 3, so only types 1 to 3 and 9 to 11 pass; type 10 is kind 2 with
  // run-length encoding.
  if (kind < 1 || kind > 3 || (imageType & ~0xbu) != 0 || mapType > 1) return false;
  if (width == 0 || height == 0 || !IsTgaDepth(depth)) return false;
  if (kind == 1 && (mapType != 1 || mapLength == 0)) return false;
  if (mapType == 1 && mapLength != 0 && !IsTgaDepth(mapBits)) return false;
  // A colour map is counted even when the pixels don't use it, because it still lies before them:
  // 256 entries of 24 bits take 768 bytes.
  const uint64_t mapBytes = mapType == 1 ? mapLength * BytesPerEntry(mapBits) : 0;
  const uint64_t pixelsStart = kTgaHeader + idLength + mapBytes;
  // Must come before the subtraction, which is unsigned and would wrap to a huge length.
  if (pixelsStart > b.size()) return false;
  const uint64_t available = b.size() - pixelsStart;
  const uint64_t pixels = width * height;
  const uint64_t pixelBytes = BytesPerEntry(depth);
  if (!rle) return pixels * pixelBytes <= available;
  // Each packet (a count byte and at least one pixel) covers up to 128 pixels.
  if (width > kMaxRlePictureSide || height > kMaxRlePictureSide) return false;
  // A lower bound, since packets are not walked: 100 x 100 pixels at 24 bits need at least 79
  // packets of 4 bytes, so 316 bytes.
  return (pixels + 127) / 128 * (1 + pixelBytes) <= available;
}

// ---- MIDI ----

namespace {

// Walks one track's events from `at` up to `end`.
class TrackReader {
 public:
  TrackReader(const Bytes& bytes, std::size_t at, std::size_t end)
      : b_(bytes), at_(at), end_(end) {}

  // True when the events are well formed and the last is an end-of-track.
  bool EndsCleanly() {
    // Each turn takes a delta time and then one event. Running out of bytes before an end-of-track
    // fails, and bytes after one are not looked at.
    while (at_ < end_) {
      if (!Quantity()) return false;
      const auto result = Event();
      if (result != Step::More) return result == Step::EndOfTrack;
    }
    return false;
  }

 private:
  enum class Step { More, EndOfTrack, Broken };

  // A variable-length quantity of at most four bytes.
  std::optional<uint32_t> Quantity() {
    // Seven bits per byte, high bit set on all but the last: 0x81 0x48 gives 1 << 7 | 72 = 200.
    // Four bytes hold 28 bits, so the shift can't overflow.
    uint32_t value = 0;
    for (int i = 0; i < 4 && at_ < end_; ++i) {
      const uint32_t byte = b_.U8(at_++);
      value = value << 7 | (byte & 0x7f);
      if ((byte & 0x80) == 0) return value;
    }
    return std::nullopt;
  }

  bool Skip(uint64_t count) {
    if (count > end_ - at_) return false;
    at_ += count;
    return true;
  }

  Step Event() {
    if (at_ >= end_) return Step::Broken;
    uint32_t status = b_.U8(at_);
    // A data byte here repeats the previous channel status. at_ stays on it, so Skip counts it
    // among the event's data.
    if (status < 0x80) {
      if (runningStatus_ == 0) return Step::Broken;
      status = runningStatus_;
    } else {
      ++at_;
    }
    if (status < 0xf0) {
      runningStatus_ = status;
      const bool oneByte = (status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0;
      return Skip(oneByte ? 1 : 2) ? Step::More : Step::Broken;
    }
    runningStatus_ = 0;
    if (status == 0xf0 || status == 0xf7) return SkipLength() ? Step::More : Step::Broken;
    if (status != 0xff || at_ >= end_) return Step::Broken;
    const uint32_t type = b_.U8(at_++);
    if (!SkipLength()) return Step::Broken;
    return type == 0x2f ? Step::EndOfTrack : Step::More;
  }

  bool SkipLength() {
    const auto length = Quantity();
    return length && Skip(*length);
  }

  const Bytes& b_;
  std::size_t at_, end_;
  uint32_t runningStatus_ = 0;
};

constexpr std::size_t kChunkHeader = 8;

bool IsChunk(const Bytes& b, std::size_t at, const char (&id)[5]) {
  for (std::size_t i = 0; i < 4; ++i)
    if (b.U8(at + i) != static_cast<uint8_t>(id[i])) return false;
  return true;
}

}  // namespace

bool MidiFits(std::span<const uint8_t> file) {
  const Bytes b(file);
  if (b.size() < kChunkHeader + 6 || !IsChunk(b, 0, "MThd")) return false;
  const uint64_t headerLength = b.Be32(4);
  const uint32_t format = b.Be16(8), tracks = b.Be16(10), division = b.Be16(12);
  if (headerLength < 6 || format > 2 || tracks == 0 || division == 0) return false;
  // A longer header is stepped over by its own length. The sum is 64-bit, so a huge length can't
  // wrap back into the file.
  uint64_t at = kChunkHeader + headerLength;
  uint32_t found = 0;
  while (at + kChunkHeader <= b.size()) {
    const uint64_t length = b.Be32(at + 4);
    const uint64_t body = at + kChunkHeader;
    if (length > b.size() - body) return false;
    if (IsChunk(b, at, "MTrk")) {
      if (!TrackReader(b, body, body + length).EndsCleanly()) return false;
      ++found;
    }
    at = body + length;
  }
  // Fails when the header's length runs past the file. Up to seven stray bytes after the last
  // chunk are tolerated.
  return at <= b.size() && found >= tracks;
}

// ---- Reading ----

std::optional<std::vector<uint8_t>> ReadCheckedAsset(const std::string& path, ContentCheck check) {
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes;
  // Type and size are tested before reading, so a folder or an oversized file is not loaded; bytes
  // then stays empty and ends at the message below.
  if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= kMaxAssetBytes)
    bytes = os::ReadWholeFile(path);
  if (bytes && check(*bytes)) return bytes;
  std::fprintf(stderr, "OMEGA: %s is not a usable file; it is left out\n", path.c_str());
  return std::nullopt;
}

}  // namespace omega
