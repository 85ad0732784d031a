// Sound effects and MIDI music.
#include "sound.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "asset_checks.h"
#include "common/paths.h"
#include "common/quiet_alsa.h"
#include "engine_state.h"
#include "soundfont.h"

namespace omega {
namespace {

constexpr int kChannels = 64;

bool EnsureAudio() {
  auto& audio = engine().audio;
  if (audio.device) return true;
  audio.device = AudioDevice::Open();
  if (!audio.device && !std::exchange(audio.toldNoDevice, true))
    std::fprintf(stderr, "OMEGA: no sound device (%s); the game plays on in silence\n",
                 SDL_GetError());
  return audio.device != nullptr;
}

std::string PathOf(const char* file) { return os::ResolvePath(file ? file : ""); }

bool IsMidiName(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  return SDL_strcasecmp(extension.c_str(), ".mid") == 0 ||
         SDL_strcasecmp(extension.c_str(), ".midi") == 0;
}

// Memory the mixer reads from; the bytes must outlive what is made of them.
SDL_RWops* ReadFrom(const std::vector<uint8_t>& bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Set on the mixer's thread when the music ends (or is halted).
std::atomic<bool> musicEnded{false};

void NoteMusicEnded() { musicEnded = true; }

// One pass of the music: the synthesizer's own looping spins forever on a
// song that takes no time, holding the audio lock, so repeats start here.
void PlayMusicOnce() {
  musicEnded = false;
  Mix_HookMusicFinished(NoteMusicEnded);
  Mix_PlayMusic(engine().audio.music.get(), 1);
}

}  // namespace

void RepeatEndedMusic() {
  const auto& audio = engine().audio;
  if (audio.music && audio.musicRepeats && musicEnded.exchange(false)) PlayMusicOnce();
}

double VolumeToGain(int32_t volume) {
  return std::pow(10.0, std::clamp(volume, kQuietest, 0) / 2000.0);
}

int MixerVolume(int32_t volume) {
  return static_cast<int>(std::lround(VolumeToGain(volume) * MIX_MAX_VOLUME));
}

std::unique_ptr<AudioDevice> AudioDevice::Open() {
  const quiet_alsa::Scope quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_Init(MIX_INIT_MID);
  SetUpSoundFont();
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<AudioDevice>(new AudioDevice());
}

AudioDevice::~AudioDevice() {
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Sound::Sound(std::string name, ChunkPtr chunk, int copies)
    : name_(std::move(name)),
      chunk_(std::move(chunk)),
      channels_(static_cast<std::size_t>(std::max(copies, 1)), -1) {}

void Sound::Play(bool loop, int32_t volume) {
  if (!chunk_) return;
  auto& slot = channels_[next_];
  next_ = (next_ + 1) % channels_.size();
  if (slot >= 0 && Mix_Playing(slot) && Mix_GetChunk(slot) == chunk_.get()) Mix_HaltChannel(slot);
  const int channel = Mix_PlayChannel(-1, chunk_.get(), loop ? -1 : 0);
  // The channel may be one an earlier play of this sound ended on: that copy no longer holds it.
  std::ranges::replace(channels_, channel, -1);
  slot = channel;
  if (slot >= 0) Mix_Volume(slot, MixerVolume(volume));
}

}  // namespace omega

using omega::engine;

extern "C" bool Snd_Init() { return omega::EnsureAudio(); }

extern "C" void Snd_Active(bool on) {
  engine().audio.active = on;
  if (!on && engine().audio.device) Mix_HaltChannel(-1);
}

// Without an audio device the handle is made all the same; it plays nothing.
extern "C" OE_Sound Snd_LoadFromFile(const char* file, int32_t copies) {
  auto& audio = engine().audio;
  omega::ChunkPtr chunk;
  if (audio.device) {
    // The chunk is decoded into memory of its own: the bytes may go.
    const auto bytes = omega::ReadCheckedAsset(omega::PathOf(file), omega::AnyContent);
    if (bytes) chunk.reset(Mix_LoadWAV_RW(omega::ReadFrom(*bytes), 1));
  }
  const auto handle = audio.nextSound++;
  audio.sounds.emplace(
      handle, omega::Sound(omega_trace::BaseName(file ? file : ""), std::move(chunk), copies));
  return static_cast<OE_Sound>(handle);
}

// Panning and frequency are accepted and ignored.
extern "C" void Snd_Play(OE_Sound sound, int32_t loop, int32_t volume, int32_t pan,
                         int32_t frequency) {
  omega::TraceCall("Snd_Play", sound, loop, volume, pan, frequency);
  auto* found = omega::FindSound(sound);
  if (found && engine().audio.active) found->Play(loop != 0, volume);
}

extern "C" void Media_Play(const char* file, int32_t repeat) {
  omega::TraceCall("Media_Play", file, repeat);
  auto& audio = engine().audio;
  audio.music.reset();
  if (!omega::EnsureAudio()) return;
  const std::string path = omega::PathOf(file);
  auto bytes =
      omega::ReadCheckedAsset(path, omega::IsMidiName(path) ? omega::MidiFits : omega::AnyContent);
  if (!bytes) return;
  audio.musicBytes = std::move(*bytes);
  audio.music.reset(Mix_LoadMUS_RW(omega::ReadFrom(audio.musicBytes), 1));
  if (!audio.music) return;
  Mix_VolumeMusic(omega::MixerVolume(audio.musicVolume));
  audio.musicRepeats = repeat != 0;
  omega::PlayMusicOnce();
}

extern "C" void Media_Stop() {
  omega::TraceCall("Media_Stop");
  engine().audio.music.reset();
}

extern "C" void Media_SetVolume(int32_t volume) {
  omega::TraceCall("Media_SetVolume", volume);
  engine().audio.musicVolume = volume;
  if (engine().audio.device) Mix_VolumeMusic(omega::MixerVolume(volume));
}
