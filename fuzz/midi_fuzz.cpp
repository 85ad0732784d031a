// The MIDI check.
#include "asset_checks.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The verdict is dropped; the run only exercises the check on arbitrary bytes.
  omega::MidiFits(fuzz::Bytes(data, size));
  return 0;
}
