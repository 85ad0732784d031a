// Ten thousand start/stop/load cycles of the XM player while its update
// thread mixes: ThreadSanitizer reports any race, and a deadlock would keep
// the test from ending.
#include <gtest/gtest.h>

#include "test_modules.h"

using namespace test_audio;

TEST(XmPlayerCycles, TenThousandStartStopLoadCyclesRunCleanly) {
  XmPlayer::SetupWith(drv_nos, "");
  const std::vector<uint8_t> first = Bytes(ToneModule(2, 16));
  xm::Module other = ToneModule(1, 8);
  other.patterns[0].At(2, 1) = {0, 0, 0, xm::kSetGlobalVolume, 0x20};
  const std::vector<uint8_t> second = Bytes(other);
  for (int i = 0; i < 10'000; ++i) {
    if (i % 10 == 0) {
      const std::vector<uint8_t>& bytes = i % 20 == 0 ? first : second;
      ASSERT_TRUE(XmPlayer::LoadFromMemory(bytes.data(), bytes.size()));
    }
    ASSERT_TRUE(XmPlayer::StartPlayback());
    XmPlayer::SetLoop(i % 3 != 0);
    XmPlayer::SetVolume(static_cast<uint8_t>(i % 120));
    if (i % 7 == 0) XmPlayer::StartPlayback();
    if (i % 50 != 0) {
      XmPlayer::StopPlayback();
      continue;
    }
    XmPlayer::FreeModule();
    ASSERT_TRUE(XmPlayer::LoadFromMemory(first.data(), first.size()));
  }
  XmPlayer::Shutdown();
}
