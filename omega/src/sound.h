// Sound effects and MIDI music through SDL_mixer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdl_handles.h"

namespace omega {

inline constexpr int32_t kQuietest = -3300;

// An engine volume (hundredths of a decibel, -3300..0) as a linear gain:
// 10^(v / 2000). Values above 0 count as 0, below -3300 as -3300.
double VolumeToGain(int32_t volume);
// The same as an SDL_mixer volume, 0..MIX_MAX_VOLUME.
int MixerVolume(int32_t volume);

// Starts the repeating music again when its pass has ended; once a frame.
void RepeatEndedMusic();

// The open audio device; closing it ends every sound.
class AudioDevice {
 public:
  // Answers null when there is no device to play on.
  static std::unique_ptr<AudioDevice> Open();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice();

 private:
  AudioDevice() = default;
};

// A loaded sound; `copies` channels of it may sound at once, and a play when
// all of them sound restarts the one that began first.
class Sound {
 public:
  Sound(std::string name, ChunkPtr chunk, int copies);
  const std::string& name() const { return name_; }
  void Play(bool loop, int32_t volume);

 private:
  std::string name_;
  ChunkPtr chunk_;
  std::vector<int> channels_;  // -1 where no channel was started
  std::size_t next_ = 0;
};

struct Audio {
  std::unique_ptr<AudioDevice> device;  // before the sounds, so that it closes after them
  bool toldNoDevice = false;            // opening is tried again at each load, told once
  bool active = true;
  std::map<uint32_t, Sound> sounds;
  uint32_t nextSound = 1;
  std::vector<uint8_t> musicBytes;  // what `music` plays from
  MusicPtr music;
  bool musicRepeats = false;
  int32_t musicVolume = 0;
};

}  // namespace omega
