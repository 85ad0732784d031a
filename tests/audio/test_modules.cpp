/*
 * Builds small XM modules in memory, plays them through XmPlayer and turns what was played into
 * numbers a test can compare. Render joins the parts: it sets the player up on a wave file, loads,
 * starts, waits for the end, shuts down and hands the file to WavSamples, whose result Rms can
 * reduce to one loudness. The player is global state, so Render must not run while a test has its
 * own player set up. File helpers and Render report failure by throwing, while WaitFor answers
 * false.
 */
#include "test_modules.h"

#include <cmath>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

namespace test_audio {

xm::Module ToneModule(int positions, int rows) {
  xm::Sample tone;
  tone.name = "tone";
  constexpr int kCycle = 64;
  // Four whole cycles of 64 frames, 256 in all, so the end of the loop meets its start without a
  // jump in the wave.
  for (int i = 0; i < kCycle * 4; ++i)
    tone.frames.push_back(static_cast<int16_t>(20000 * std::sin(2 * 3.14159265 * i / kCycle)));
  tone.loop = xm::Loop::kForward;
  tone.loopLength = static_cast<uint32_t>(tone.frames.size());
  xm::Instrument instrument;
  instrument.name = "tone";
  instrument.samples.push_back(tone);

  xm::Module m;
  m.name = "test tone";
  m.channels = 2;
  m.tempo = 3;
  m.bpm = 125;
  // Order entries are single bytes, so positions past 255 would wrap round to the first patterns.
  for (int p = 0; p < positions; ++p) {
    m.patterns.emplace_back(rows, m.channels);
    m.order.push_back(static_cast<uint8_t>(p));
  }
  // The only note in the module, held by the sample's loop through the later patterns. It needs at
  // least one position and one row. Instruments count from 1 in a cell, so 1 means instruments[0].
  m.patterns[0].At(0, 0) = {49, 1, 0, 0, 0};
  m.instruments.push_back(instrument);
  return m;
}

std::vector<uint8_t> Bytes(const xm::Module& module) { return xm::Write(module); }

TempDir::TempDir() {
  std::random_device seed;
  path_ = std::filesystem::temp_directory_path() /
          ("vantrel_audio_" + std::to_string(seed()) + std::to_string(seed()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The overload with an error code reports a failed removal without throwing, which a destructor
  // must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<int16_t> WavSamples(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = ReadFile(path);
  // Skips the 12 bytes of RIFF tag, size and WAVE tag; the chunks begin after them, each with a
  // 4-byte name and a little-endian size.
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 |
                          static_cast<uint32_t>(bytes[at + 7]) << 24;
    if (std::string(bytes.begin() + static_cast<long>(at),
                    bytes.begin() + static_cast<long>(at) + 4) == "data") {
      // A size larger than the rest of the file is cut to what is there, and an odd last byte is
      // dropped: 7 bytes left give 3 samples.
      const std::size_t count = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
      std::vector<int16_t> samples(count);
      for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(bytes[at + 8 + 2 * i] | bytes[at + 9 + 2 * i] << 8);
      return samples;
    }
    // Chunks are padded to even length, so one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  throw std::runtime_error("no data chunk in " + path.string());
}

double Rms(std::span<const int16_t> samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (int16_t s : samples) sum += double(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // Asks before looking at the clock, so even a limit of zero tests the condition once.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::vector<int16_t> Render(std::span<const uint8_t> module, const std::filesystem::path& wav,
                            const std::function<void()>& beforeStart) {
  XmPlayer::SetupWith(drv_wav, "file=" + wav.string());
  const bool loaded = XmPlayer::LoadFromMemory(module.data(), module.size());
  // A wrapping module would never become inactive, and the wait below would run its full two
  // minutes.
  XmPlayer::SetLoop(false);
  beforeStart();
  XmPlayer::StartPlayback();
  const bool ended = WaitFor([] { return !Player_Active(); }, std::chrono::minutes(2));
  // Comes before both the throw and the reading: a failed run leaves no player behind, and the wav
  // writer completes its file only when it is closed.
  XmPlayer::Shutdown();
  if (!loaded || !ended) throw std::runtime_error("module did not play to its end");
  return WavSamples(wav);
}

int ThreadCount() {
  int count = 0;
  // Linux keeps one entry here for each thread of the process.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    ++count;
  return count;
}

}  // namespace test_audio
