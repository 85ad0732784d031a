/*
 * Plays generated sound files through SDL_mixer and checks how many channels sound and how loudly.
 * SDL_AUDIODRIVER picks the audio driver and has to be set before the sound system starts: the
 * dummy driver needs no hardware, and an unknown name stands for a machine without a device. The
 * waves last much longer than a test, so a channel that has gone quiet was stopped and did not run
 * out.
 */
#include <cstdlib>
#include <set>

#include "fixtures.h"

namespace {

class SoundTest : public fixtures::EngineTest {
 protected:
  void TearDown() override {
    // The environment belongs to the whole process, so the choice would otherwise reach the tests
    // that follow.
    unsetenv("SDL_AUDIODRIVER");
    fixtures::EngineTest::TearDown();
  }

  // A silent 8-bit mono wave of `seconds`, long enough to be still sounding.
  std::string WriteWave(const std::string& name, int seconds) const {
    constexpr uint32_t kRate = 8000;
    const uint32_t samples = kRate * static_cast<uint32_t>(seconds);
    std::string bytes = "RIFF";
    const auto add32 = [&](uint32_t v) {
      // Lowest byte first, as RIFF wants it: 8000 is 0x1F40 and is written 40 1F 00 00.
      for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(v >> shift);
    };
    const auto add16 = [&](uint16_t v) {
      bytes += {static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data header make 36.
    add32(36 + samples);
    bytes += "WAVEfmt ";
    add32(16);
    add16(1);  // PCM
    add16(1);  // mono
    add32(kRate);
    // Bytes per second, equal to the sample rate because a sample is one byte.
    add32(kRate);
    add16(1);
    add16(8);
    bytes += "data";
    add32(samples);
    // 8-bit samples are unsigned, so silence is the middle value, not 0.
    bytes += std::string(samples, static_cast<char>(0x80));
    return Write(name, bytes);
  }
};

int Sounding() { return Mix_Playing(-1); }

std::multiset<int> ChannelVolumes() {
  std::multiset<int> volumes;
  // An argument of -1 asks SDL_mixer for the current value without changing it, here and in
  // Mix_Volume.
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
    if (Mix_Playing(channel)) volumes.insert(Mix_Volume(channel, -1));
  return volumes;
}

TEST_F(SoundTest, NoAudioDeviceIsNoError) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  EXPECT_FALSE(Snd_Init());
  // Loading still gives a usable handle without a device, so the game can go on calling with it.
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
  // `once` allows one copy, so this play replaces the one before. In hundredths of a decibel -2000
  // is a tenth of the full 128, 12.8 rounded to 13; the replaced play would have given 3.
  Snd_Play(once, 0, -2000, 0, 0);
  EXPECT_EQ(Sounding(), 3);
  EXPECT_EQ(ChannelVolumes(), (std::multiset{13, 128, 128}));  // the last play of `once` sounds
  Snd_Active(false);
  EXPECT_EQ(Sounding(), 0);
  Snd_Play(twice, 0, 0, 0, 0);
  EXPECT_EQ(Sounding(), 0);
}

TEST_F(SoundTest, APlayOnTheChannelAnEarlierPlayEndedOnIsNotCutShort) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(Snd_Init());
  const OE_Sound twice = Snd_LoadFromFile(WriteWave("long.wav", 30).c_str(), 2);
  Snd_Play(twice, 0, 0, 0, 0);
  Snd_Active(false);  // the play ends, its channel is free again
  Snd_Active(true);
  Snd_Play(twice, 0, 0, 0, 0);
  // If the ended play were still counted, this one would exceed the limit of two and stop the
  // channel of that old play, where the new one may now be sounding.
  Snd_Play(twice, 0, 0, 0, 0);
  EXPECT_EQ(Sounding(), 2);
}

TEST_F(SoundTest, MidiPlaysThroughTheSoundFont) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // One track: a note on, a note off 96 ticks later, the end.
  static constexpr char kMidi[] =
      "MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60"
      "MTrk\x00\x00\x00\x0c"
      "\x00\x90\x3c\x40\x60\x80\x3c\x40\x00\xff\x2f\x00";
  // The data holds zero bytes, so its length is given, less the terminator of the literal.
  const auto file = Write("menu.mid", std::string(kMidi, sizeof kMidi - 1));
  // Set before any music plays, and it must still apply when the music starts.
  Media_SetVolume(-2000);
  Media_Play(file.c_str(), 1);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), 13);
  Media_SetVolume(0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 128);
  Media_Stop();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
