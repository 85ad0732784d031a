// A player's profile in Data/PLAYERS, read as the game reads it when the
// player is chosen (a short one is put aside).
#include <filesystem>

#include "fuzz_support.h"
#include "records/player_INFO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnterScratchGameFolder();
  for (const auto& entry : std::filesystem::directory_iterator("Data/PLAYERS"))
    std::filesystem::remove(entry.path());
  fuzz::WriteInput("Data/PLAYERS/Fuzz.dat", fuzz::Bytes(data, size));
  fuzz::Fatally([] { LoadOrCreatePlayer("Fuzz"); });
  return 0;
}
