// Last.dat, read at start; the name it gives is then looked up as a profile.
#include <filesystem>

#include "fuzz_support.h"
#include "records/player_INFO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnterScratchGameFolder();
  for (const auto& entry : std::filesystem::directory_iterator("Data/PLAYERS"))
    std::filesystem::remove(entry.path());
  fuzz::WriteInput("Data/PLAYERS/Last.dat", fuzz::Bytes(data, size));
  fuzz::Fatally([] { LoadLastPlayer(); });
  return 0;
}
