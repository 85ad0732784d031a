// Renders the game's music and effects the way the game plays them and
// prints their levels:
//
//   audio_probe xm    <music.xm>  <music volume %> <out.wav>
//   audio_probe midi  <menu.mid>  <music volume %> <seconds> <out.wav>
//   audio_probe sound <effect.wav> <volume %> <out.wav>
//
// The module plays through the game's XM player (libmikmod with the game's
// settings and volume law) into libmikmod's raw writer; the MIDI file and the
// effects play through the engine library (SDL2_mixer) into SDL's disk
// audio driver, at the engine volume the game sets. Each prints one line:
// peak, RMS, loudest 100 ms RMS and K-weighted loudness; the module also
// prints one line per order position.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "audio/music.h"
#include "audio/xm_player.h"
#include "levels.h"
#include "omega_api.h"
#include "wav.h"

namespace {

namespace fs = std::filesystem;
constexpr int kChannels = 2;
constexpr std::size_t kFrameBytes = 2 * kChannels;

// The 16-bit samples of a raw file from `skipBytes` on, as far as the file
// reached when it was opened (the disk driver may still be writing it).
std::vector<int16_t> ReadRaw(const fs::path& path, std::size_t skipBytes = 0) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  const auto size = static_cast<std::size_t>(in.tellg());
  if (size <= skipBytes) return {};
  std::vector<char> bytes((size - skipBytes) / 2 * 2);
  in.seekg(static_cast<std::streamoff>(skipBytes));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()) / 2 * 2);
  std::vector<int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                      static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  return samples;
}

void SaveWav(const fs::path& path, const std::vector<int16_t>& samples) {
  const std::vector<uint8_t> bytes = wav::Encode(samples, levels::kRate, kChannels);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void Print(const std::string& name, std::span<const int16_t> samples) {
  const levels::Figures f = levels::Measure(samples, kChannels);
  std::printf(
      "%-28s peak %6.1f dBFS  rms %6.1f dB  loudest 100 ms %6.1f dB  loudness %6.1f LUFS  "
      "(%.1f s)\n",
      name.c_str(), f.peak, f.rms, f.loudest, f.loudness,
      static_cast<double>(samples.size()) / kChannels / levels::kRate);
}

// The module once through, without its loop, and a line per order position
// (its patterns' lengths at the module's own speed, which it never changes).
void Module(const fs::path& file, int percent, const fs::path& relativeOut) {
  const fs::path out = fs::absolute(relativeOut), folder = out.parent_path();
  const fs::path module = fs::absolute(file);
  fs::current_path(folder);  // the raw writer writes music.raw into the working folder
  XmPlayer::SetupWith(drv_raw, "");
  if (!XmPlayer::LoadFromFile(module.string())) throw std::runtime_error("cannot load the module");
  XmPlayer::SetLoop(false);
  XmPlayer::SetVolume(static_cast<uint8_t>(percent));
  std::vector<double> positionSeconds;
  int restart = 0;
  {
    const MODULE& m = *XmPlayer::LoadedModule();
    restart = m.reppos;
    for (int pos = 0; pos < m.numpos; ++pos)
      positionSeconds.push_back(m.pattrows[m.positions[pos]] * m.initspeed * 2.5 / m.inittempo);
  }
  XmPlayer::StartPlayback();
  while (Player_Active()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  XmPlayer::Shutdown();
  const std::vector<int16_t> samples = ReadRaw(folder / "music.raw");
  fs::remove(folder / "music.raw");
  SaveWav(out, samples);
  Print(file.filename().string() + " at " + std::to_string(percent) + " %", samples);
  std::size_t at = 0;
  double looped = 0;
  for (std::size_t pos = 0; pos < positionSeconds.size(); ++pos) {
    const std::size_t length =
        static_cast<std::size_t>(positionSeconds[pos] * levels::kRate) * kChannels;
    if (static_cast<int>(pos) >= restart) looped += positionSeconds[pos];
    if (at >= samples.size()) break;
    Print("  position " + std::to_string(pos),
          std::span(samples).subspan(at, std::min(length, samples.size() - at)));
    at += length;
  }
  std::printf("  repeats after %.1f s from position %d\n", looped, restart);
}

// What the engine mixes while `start` plays, from its first sound on, for
// `seconds`: SDL's disk driver writes the mix to a file, faster than real time.
std::vector<int16_t> ThroughEngine(const fs::path& out, double seconds,
                                   const std::function<void()>& start) {
  const fs::path raw = fs::absolute(out).replace_extension(".raw");
  fs::remove(raw);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "2", 1);  // about ten times real time
  if (!Snd_Init()) throw std::runtime_error("no audio device");
  start();
  const std::size_t wanted = static_cast<std::size_t>(seconds * levels::kRate) * kChannels;
  const auto began = std::chrono::steady_clock::now();
  auto restart = began + std::chrono::seconds(3);
  std::vector<int16_t> samples;
  std::size_t lead = 0;  // silent samples before the first sound
  while (samples.size() < wanted) {
    const auto now = std::chrono::steady_clock::now();
    if (now > began + std::chrono::minutes(1)) throw std::runtime_error("nothing played");
    // Now and then a play right after the device opens is never heard: try again.
    if (samples.empty() && now > restart) start(), restart = now + std::chrono::seconds(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::vector<int16_t> more = ReadRaw(raw, (lead + samples.size()) * 2);
    const std::size_t whole = more.size() / kChannels * kChannels;
    std::size_t from = 0;
    if (samples.empty()) {
      const auto sound = std::find_if(more.begin(), more.end(), [](int16_t v) { return v != 0; });
      from =
          std::min(static_cast<std::size_t>(sound - more.begin()), whole) / kChannels * kChannels;
      lead += from;
      if (sound == more.end()) continue;
    }
    samples.insert(samples.end(), more.begin() + static_cast<std::ptrdiff_t>(from),
                   more.begin() + static_cast<std::ptrdiff_t>(whole));
  }
  Media_Stop();
  samples.resize(wanted);
  fs::remove(raw);
  return samples;
}

// An effect's figures cover the part that sounds.
std::span<const int16_t> Sounding(const std::vector<int16_t>& samples) {
  std::size_t end = samples.size();
  while (end > 0 && samples[end - 1] == 0) --end;
  return std::span(samples).first((end + kChannels - 1) / kChannels * kChannels);
}

int Run(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "xm" && argc == 5) {
    Module(argv[2], std::atoi(argv[3]), argv[4]);
  } else if (mode == "midi" && argc == 6) {
    const fs::path file = fs::absolute(argv[2]);
    const int percent = std::atoi(argv[3]);
    const std::vector<int16_t> samples = ThroughEngine(argv[5], std::atof(argv[4]), [&] {
      Media_SetVolume(VolumeToEngine(percent));
      Media_Play(file.c_str(), 1);
    });
    SaveWav(argv[5], samples);
    Print(file.filename().string() + " at " + std::to_string(percent) + " %", samples);
  } else if (mode == "sound" && argc == 5) {
    const fs::path file = fs::absolute(argv[2]);
    const int percent = std::atoi(argv[3]);
    const std::vector<int16_t> samples = ThroughEngine(argv[4], 1.5, [&] {
      Snd_Play(Snd_LoadFromFile(file.c_str(), 1), 0, VolumeToEngine(percent), 0, 0);
    });
    SaveWav(argv[4], samples);
    Print(file.filename().string() + " at " + std::to_string(percent) + " %", Sounding(samples));
  } else {
    std::fprintf(stderr,
                 "usage: audio_probe xm <music.xm> <percent> <out.wav>\n"
                 "       audio_probe midi <menu.mid> <percent> <seconds> <out.wav>\n"
                 "       audio_probe sound <effect.wav> <percent> <out.wav>\n");
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "audio_probe: %s\n", e.what());
    return 1;
  }
}
