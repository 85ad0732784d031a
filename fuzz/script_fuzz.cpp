// A script of the engine's headless driver.
#include "fuzz_support.h"
#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  omega::ParseScript(fuzz::Text(data, size));
  return 0;
}
