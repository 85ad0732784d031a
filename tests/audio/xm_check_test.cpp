// The XM check that stands before libmikmod: modules the project writes and
// the baked music pass; damaged sizes, counts and orders are refused.
#include "audio/xm_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "test_modules.h"

using namespace test_audio;

namespace {

// Offsets in the bytes of ToneModule(1, 16): one pattern, one instrument
// with one sample.
constexpr std::size_t kHeaderSize = 60, kSongLength = 64, kChannels = 68, kPatterns = 70;
// The order table has room for 256 one-byte entries, so the first pattern starts at 80 + 256 =
// 336.
constexpr std::size_t kInstruments = 72, kFirstOrder = 80, kFirstPattern = 336;

// XM numbers are little-endian: 0x100000 is stored as 00 00 10 00.
void Put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
uint32_t Get16(const std::vector<uint8_t>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }

// The packed size stands 7 bytes into the 9-byte pattern header. With 50 bytes of data the
// instrument would start at 336 + 9 + 50 = 395.
std::size_t FirstInstrument(const std::vector<uint8_t>& b) {
  return kFirstPattern + 9 + Get16(b, kFirstPattern + 7);
}
// An instrument header opens with its own size, and the first sample header follows right after
// it. The low 16 bits of that size are enough for the modules built here.
std::size_t FirstSampleHeader(const std::vector<uint8_t>& b) {
  const std::size_t at = FirstInstrument(b);
  return at + (b[at] | b[at + 1] << 8);
}

const std::vector<uint8_t> kGood = Bytes(ToneModule(1, 16));

TEST(XmFits, ModulesOfTheWriterAndTheBakedMusicPass) {
  EXPECT_TRUE(XmPlayer::XmFits(kGood));
  EXPECT_TRUE(XmPlayer::XmFits(Bytes(ToneModule(3, 64))));
  EXPECT_TRUE(XmPlayer::XmFits(ReadFile(GAME_DIR "/Data/SND/music.xm")));
}

TEST(XmFits, EveryCutOfTheFileIsRefused) {
  // Runs from an empty span to one byte short, so the check must also notice a missing last byte
  // of sample data.
  for (std::size_t length = 0; length < kGood.size(); ++length)
    EXPECT_FALSE(XmPlayer::XmFits({kGood.data(), length})) << length;
}

TEST(XmFits, DamagedSizesCountsAndOrdersAreRefused) {
  using Damage = std::function<void(std::vector<uint8_t>&)>;
  // Each case changes one field of a module that otherwise passes, so a refusal can be put down to
  // that field. Counts go one past their limit, such as 257 orders or 17 samples. The header size
  // counts from offset 60, so 20 ends it at 80, before the first order. The loop case moves only
  // the start: 2 plus the unchanged length of 512 bytes ends at 514, past the sample.
  const std::pair<const char*, Damage> cases[] = {
      {"signature", [](auto& b) { b[0] = 'e'; }},
      {"no orders", [](auto& b) { Put16(b, kSongLength, 0); }},
      {"257 orders", [](auto& b) { Put16(b, kSongLength, 257); }},
      {"an order past the patterns", [](auto& b) { b[kFirstOrder] = 1; }},
      {"an order far past the patterns", [](auto& b) { b[kFirstOrder] = 0xff; }},
      {"orders past the header", [](auto& b) { Put32(b, kHeaderSize, 20); }},
      {"header past the end", [](auto& b) { Put32(b, kHeaderSize, 0x7fffffff); }},
      {"no channels", [](auto& b) { Put16(b, kChannels, 0); }},
      {"65 channels", [](auto& b) { Put16(b, kChannels, 65); }},
      {"more patterns than there are", [](auto& b) { Put16(b, kPatterns, 40); }},
      {"129 instruments", [](auto& b) { Put16(b, kInstruments, 129); }},
      {"pattern header too short", [](auto& b) { Put32(b, kFirstPattern, 8); }},
      {"pattern of no rows", [](auto& b) { Put16(b, kFirstPattern + 5, 0); }},
      {"pattern data past the end", [](auto& b) { Put16(b, kFirstPattern + 7, 0xffff); }},
      {"instrument past the end", [](auto& b) { Put32(b, FirstInstrument(b), 0x10000000); }},
      {"17 samples", [](auto& b) { Put16(b, FirstInstrument(b) + 27, 17); }},
      {"sample header too short", [](auto& b) { Put32(b, FirstInstrument(b) + 29, 39); }},
      {"sample past the end", [](auto& b) { Put32(b, FirstSampleHeader(b), 0x100000); }},
      {"loop past the sample", [](auto& b) { Put32(b, FirstSampleHeader(b) + 4, 2); }},
  };
  for (const auto& [name, damage] : cases) {
    // A fresh copy each time keeps one case's damage out of the next and leaves kGood whole for
    // the other tests.
    std::vector<uint8_t> bytes = kGood;
    damage(bytes);
    EXPECT_FALSE(XmPlayer::XmFits(bytes)) << name;
  }
}

}  // namespace
