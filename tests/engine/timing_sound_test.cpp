/*
 * Checks the arithmetic that turns frame times into fixed ticks and volumes into gains, using
 * simulated durations without a real clock or sound device.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "sound.h"
#include "timer.h"

namespace {

using namespace std::chrono_literals;

// Ticks due over `frames` frames of simulated time, each `frame` long.
int TicksOver(int frames, std::chrono::microseconds frame) {
  omega::FixedStepTimer timer(16ms);
  int ticks = 0;
  for (int i = 0; i < frames; ++i) ticks += timer.Advance(frame);
  return ticks;
}

// The remainder has to carry over between frames: 1000 frames of 7 ms are 7000 ms, or 437.5 ticks,
// so 437. 300 frames of 33333 us end 0.1 ms short of 10 s, which leaves the 625th tick undone.
TEST(FixedStepTimer, TicksEvery16MillisecondsWhateverTheFrameRate) {
  const struct {
    int frames;
    std::chrono::microseconds frame;
    int ticks;
  } cases[] = {{10000, 1000us, 625}, {1000, 7000us, 437}, {625, 16000us, 625},
               {600, 16667us, 625},  {300, 33333us, 624}, {200, 50000us, 625}};
  for (const auto& c : cases) EXPECT_EQ(TicksOver(c.frames, c.frame), c.ticks) << c.frame.count();
}

TEST(FixedStepTimer, CatchesUpOnlyAFewTicksAfterAStall) {
  omega::FixedStepTimer timer(16ms);
  EXPECT_EQ(timer.Advance(10ms), 0);
  EXPECT_EQ(timer.Advance(40ms), 3);  // 50 ms in all: 3 ticks, 2 ms left over
  EXPECT_EQ(timer.Advance(2s), omega::FixedStepTimer::kMaxCatchUp);
  // 2002 ms were pending, or 125 ticks and 2 ms. Had those 2 ms been kept, these 15 ms would
  // already complete a tick.
  EXPECT_EQ(timer.Advance(15ms), 0);  // the backlog was dropped
  EXPECT_EQ(timer.Advance(1ms), 1);
}

// The gain is 10 to the power volume / 2000, with volumes held between -3300 and 0; -9999
// therefore sounds like -3300. The mixer value is the gain times 128, rounded: 12.8 gives 13.
TEST(Volume, HundredthsOfADecibel) {
  const struct {
    int32_t volume;
    double gain;
  } cases[] = {{0, 1.0},         {-2000, 0.1},      {-1000, std::sqrt(0.1)},
               {-600, 0.501187}, {-3300, 0.022387}, {-9999, 0.022387},
               {500, 1.0}};
  for (const auto& c : cases) EXPECT_NEAR(omega::VolumeToGain(c.volume), c.gain, 1e-6) << c.volume;
  EXPECT_EQ(omega::MixerVolume(0), 128);
  EXPECT_EQ(omega::MixerVolume(-2000), 13);
  EXPECT_EQ(omega::MixerVolume(-3300), 3);
}

}  // namespace
