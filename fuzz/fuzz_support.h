// Shared by the fuzz targets: a scratch game folder to read files from, and
// the input as bytes or text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

// Makes a fresh folder with Data/PLAYERS, Data/HIGHSCORE and Data/LEVELS,
// makes it the working folder and binds the program's engine table to the
// recording fake. Once per process.
void EnterScratchGameFolder();
// What a reader's fatal file error (os::RuntimeError, which ends the program)
// throws in a fuzz build instead, so that the run goes on.
struct FatalError {
  int code;
};
// Runs a reader; a fatal error is one of its answers.
template <typename Read>
void Fatally(Read read) {
  try {
    read();
  } catch (const FatalError&) {
  }
}

// Writes the input as the file at `path` (relative to the scratch folder).
void WriteInput(const std::string& path, std::span<const uint8_t> input);

inline std::span<const uint8_t> Bytes(const uint8_t* data, std::size_t size) {
  return {data, size};
}
inline std::string_view Text(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
