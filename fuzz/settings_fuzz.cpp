// settings.ini as the game reads it at start, through the engine's own INI
// operations; every value must come out in its range.
#include "engine/engine.h"
#include "fuzz_support.h"
#include "omega_api.h"
#include "start/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnterScratchGameFolder();
  oe.INI_LoadFromFile = INI_LoadFromFile;
  oe.INI_ReadKeyInt = INI_ReadKeyInt;
  oe.INI_ReadKeyStr = INI_ReadKeyStr;
  fuzz::WriteInput("settings.ini", fuzz::Bytes(data, size));
  fuzz::Fatally([] { LoadSettings(); });
  if (settings.soundVolume < 0 || settings.soundVolume > 100 || settings.musicVolume < 0 ||
      settings.musicVolume > 100 || (settings.bitsPerPixel != 16 && settings.bitsPerPixel != 32))
    __builtin_trap();
  return 0;
}
