// Helpers of the audio tests: small modules made with the project's XM
// writer, temporary folders, wave files and waiting on the update thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "audio/xm_player.h"
#include "xm_writer.h"

namespace test_audio {

// `positions` patterns of `rows` rows, one per position, two channels: a
// looping tone held on channel 0 from the first row, channel 1 free for
// effects. Three ticks a row at 125 BPM; loops from position 0 when wrapped.
xm::Module ToneModule(int positions, int rows);
std::vector<uint8_t> Bytes(const xm::Module& module);

// A fresh folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
std::vector<uint8_t> ReadFile(const std::filesystem::path& path);

// The 16-bit samples of a PCM wave file (all channels interleaved).
std::vector<int16_t> WavSamples(const std::filesystem::path& path);
double Rms(std::span<const int16_t> samples);

// Polls `done` every millisecond; false when `limit` passes first.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(10));

// What `read` answers about the loaded module, taken under the library's lock.
template <typename Read>
auto Locked(Read read) {
  MikMod_Lock();
  const auto value = read(*XmPlayer::LoadedModule());
  MikMod_Unlock();
  return value;
}

// Sets the player up on the wav writer, plays `module` once to its end
// (`beforeStart` runs between the load and the start) and shuts it down;
// answers the samples written.
std::vector<int16_t> Render(
    std::span<const uint8_t> module, const std::filesystem::path& wav,
    const std::function<void()>& beforeStart = [] {});

// The threads of this process.
int ThreadCount();

}  // namespace test_audio
