// The level map's points file.
#include "fuzz_support.h"
#include "start/uRes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnterScratchGameFolder();
  // The scratch folder outlives one input, so the file is overwritten before each read.
  fuzz::WriteInput("Data/LEVELS/Radivezad.map", fuzz::Bytes(data, size));
  fuzz::Fatally([] { ReadMapPoints(); });
  return 0;
}
