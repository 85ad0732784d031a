/*
 * Gives the fuzz targets a temporary working folder and turns the program's fatal error into an
 * exception for fuzz::Fatally to catch, so one process can go through many inputs.
 */
#include "fuzz_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "fake/fake_engine.h"

namespace fuzz {

void EnterScratchGameFolder() {
  static bool entered = false;
  if (entered) return;
  entered = true;
  std::string pattern = (std::filesystem::temp_directory_path() / "vantrel_fuzz_XXXXXX").string();
  // mkdtemp fills in the X characters in place, so it needs a writable string.
  const std::filesystem::path folder = mkdtemp(pattern.data());
  for (const char* sub : {"Data/PLAYERS", "Data/HIGHSCORE", "Data/LEVELS"})
    std::filesystem::create_directories(folder / sub);
  std::filesystem::current_path(folder);
  fake::Install();
}

void WriteInput(const std::string& path, std::span<const uint8_t> input) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(input.data()),
             static_cast<std::streamsize>(input.size()));
}

}  // namespace fuzz

// Linked in place of os::RuntimeError (-Wl,--wrap).
extern "C" [[noreturn]] void __wrap__ZN2os12RuntimeErrorEi(int code) {
  // Throwing keeps the promise not to return.
  throw fuzz::FatalError{code};
}
