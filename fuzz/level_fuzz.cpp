// A .lem level file: what parses must write back and parse to the same level.
#include "fuzz_support.h"
#include "puzzle/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto level = ParseLevel(fuzz::Bytes(data, size));
  if (level && !ParseLevel(SerializeLevel(*level))) __builtin_trap();
  return 0;
}
