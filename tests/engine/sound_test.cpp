#include <cstdlib>

#include "fixtures.h"

namespace {

class SoundTest : public fixtures::EngineTest {
 protected:
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    fixtures::EngineTest::TearDown();
  }

  // A silent 8-bit mono wave of `seconds`, long enough to be still sounding.
  std::string WriteWave(const std::string& name, int seconds) const {
    constexpr uint32_t kRate = 8000;
    const uint32_t samples = kRate * static_cast<uint32_t>(seconds);
    std::string bytes = "RIFF";
    const auto add32 = [&](uint32_t v) {
      for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(v >> shift);
    };
    const auto add16 = [&](uint16_t v) {
      bytes += {static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    add32(36 + samples);
    bytes += "WAVEfmt ";
    add32(16);
    add16(1);  // PCM
    add16(1);  // mono
    add32(kRate);
    add32(kRate);
    add16(1);
    add16(8);
    bytes += "data";
    add32(samples);
    bytes += std::string(samples, static_cast<char>(0x80));
    return Write(name, bytes);
  }
};

int Sounding() { return Mix_Playing(-1); }

TEST_F(SoundTest, NoAudioDeviceIsNoError) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  EXPECT_FALSE(Snd_Init());
  const OE_Sound sound = Snd_LoadFromFile(WriteWave("a.wav", 1).c_str(), 2);
  EXPECT_NE(sound, OE_Sound::None);
  Snd_Play(sound, 0, 0, 0, 0);
  Media_Play("DATA\\SND\\menu.mid", 1);
  Media_SetVolume(-1650);
  Media_Stop();
}

TEST_F(SoundTest, AtMostCopiesOfASoundSoundAtOnce) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(Snd_Init());
  const OE_Sound twice = Snd_LoadFromFile(WriteWave("long.wav", 30).c_str(), 2);
  const OE_Sound once = Snd_LoadFromFile(WriteWave("other.wav", 30).c_str(), 1);
  for (int i = 0; i < 4; ++i) Snd_Play(twice, 0, 0, 0, 0);
  EXPECT_EQ(Sounding(), 2);
  Snd_Play(once, 0, -3300, 0, 0);
  Snd_Play(once, 0, -3300, 0, 0);
  EXPECT_EQ(Sounding(), 3);
  Snd_Active(false);
  EXPECT_EQ(Sounding(), 0);
  Snd_Play(twice, 0, 0, 0, 0);
  EXPECT_EQ(Sounding(), 0);
}

}  // namespace
