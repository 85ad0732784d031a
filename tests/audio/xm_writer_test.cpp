// The project's XM writer, judged by what libmikmod makes of its files.
#include <gtest/gtest.h>

#include "test_modules.h"

using namespace test_audio;

namespace {

// A module with a little of everything: notes with volumes, an effect,
// empty cells, a key-off, an envelope and a second pattern.
xm::Module Busy() {
  xm::Module m = ToneModule(2, 16);
  m.patterns[0].At(4, 1) = {61, 1, 0x30, xm::kSetPanning, 0x40};
  // The key-off comes six rows after the note on the same channel, so the release and the fadeout
  // set below are played too.
  m.patterns[0].At(10, 1) = {xm::kKeyOff, 0, 0, 0, 0};
  m.patterns[1].At(0, 0) = {56, 1, 0x40, 0, 0};
  // Points are pairs of tick and level: up to 64 by tick 4, then down to 40 at tick 20.
  m.instruments[0].volumeEnvelope = {{{0, 0}, {4, 64}, {20, 40}}, 2, -1, -1};
  m.instruments[0].fadeout = 2000;
  return m;
}

TEST(XmWriter, LibraryReadsTheHeaderAsWritten) {
  xm::Module m = Busy();
  // These values differ from what ToneModule sets (125 BPM, 3 ticks, its own name), so a field the
  // writer failed to pass on would show. Position 1 is valid because Busy has two.
  m.restartPosition = 1;
  m.bpm = 111;
  m.tempo = 5;
  m.name = "header check";
  XmPlayer::SetupWith(drv_nos, "");
  const std::vector<uint8_t> bytes = Bytes(m);
  ASSERT_TRUE(XmPlayer::LoadFromMemory(bytes.data(), bytes.size()));
  // Refers to the player's own module, so it may be used only until Shutdown. No lock is taken
  // because playback was never started.
  const MODULE& loaded = *XmPlayer::LoadedModule();
  EXPECT_STREQ(loaded.songname, "header check");
  EXPECT_EQ(loaded.numchn, 2);
  EXPECT_EQ(loaded.numpos, 2);
  EXPECT_EQ(loaded.reppos, 1);
  EXPECT_EQ(loaded.numins, 1);
  // The library's words differ from the writer's: inittempo holds the beats per minute, initspeed
  // the ticks per row.
  EXPECT_EQ(loaded.inittempo, 111);
  EXPECT_EQ(loaded.initspeed, 5);
  EXPECT_EQ(loaded.initvolume, 128);
  XmPlayer::Shutdown();
}

TEST(XmWriter, PackedAndUnpackedPatternsPlayAlike) {
  TempDir dir;
  const std::vector<int16_t> packed =
      Render(xm::Write(Busy(), xm::Packing::kPacked), dir.path() / "a.wav");
  const std::vector<int16_t> unpacked =
      Render(xm::Write(Busy(), xm::Packing::kUnpacked), dir.path() / "b.wav");
  // Two silent renders would be equal as well, so sound is required first.
  EXPECT_GT(Rms(packed), 1000);
  EXPECT_EQ(packed, unpacked);
  // Shows that the two packings really gave different bytes; otherwise equal sound would prove
  // nothing.
  EXPECT_LT(xm::Write(Busy(), xm::Packing::kPacked).size(),
            xm::Write(Busy(), xm::Packing::kUnpacked).size());
}

TEST(XmWriter, EightBitSamplesSoundLikeSixteenBitOnes) {
  TempDir dir;
  xm::Module eight = Busy();
  eight.instruments[0].samples[0].eightBit = true;
  const std::vector<int16_t> a = Render(Bytes(Busy()), dir.path() / "a.wav");
  const std::vector<int16_t> b = Render(Bytes(eight), dir.path() / "b.wav");
  // The loop below indexes both by the length of the first.
  ASSERT_EQ(a.size(), b.size());
  std::vector<int16_t> difference(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) difference[i] = static_cast<int16_t>(a[i] - b[i]);
  EXPECT_GT(Rms(a), 1000);
  // Eight bits lose the fine steps of the wave, so some noise is allowed, up to a twentieth of the
  // signal: 100 for a level of 2000.
  EXPECT_LT(Rms(difference), 0.05 * Rms(a));
}

TEST(XmWriter, RejectsWhatTheFormatCannotHold) {
  xm::Module noOrder = ToneModule(1, 16);
  noOrder.order.clear();
  xm::Module wrongWidth = ToneModule(1, 16);
  // Three channels wide in a module that declares two.
  wrongWidth.patterns[0] = xm::Pattern(16, 3);
  xm::Module longEnvelope = ToneModule(1, 16);
  // One more than the 12 envelope points an XM instrument has room for.
  longEnvelope.instruments[0].volumeEnvelope.points.resize(13);
  for (const xm::Module& m : {noOrder, wrongWidth, longEnvelope})
    EXPECT_THROW(xm::Write(m), std::invalid_argument);
  // Rows run from 0 to 15, so 16 is the first one outside.
  EXPECT_THROW(noOrder.patterns[0].At(16, 0), std::out_of_range);
}

}  // namespace
