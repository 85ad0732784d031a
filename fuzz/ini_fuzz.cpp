// The engine's INI document: what it reads, writes back and reads again.
#include "fuzz_support.h"
#include "ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  auto document = omega::IniDocument::Parse(fuzz::Text(data, size));
  const auto before = document.Read("Settings", "Width");
  document.Write("Settings", "Sound Volume", "80");
  document.Write("New", "Key", "value");
  const auto again = omega::IniDocument::Parse(document.Text());
  if (again.Read("Settings", "Sound Volume") != "80" || again.Read("New", "Key") != "value")
    __builtin_trap();
  (void)before;
  return 0;
}
