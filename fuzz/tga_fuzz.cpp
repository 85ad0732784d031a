// The TGA check; a file it lets through must decode without harm.
#include <SDL_image.h>

#include "asset_checks.h"
#include "fuzz_support.h"
#include "sdl_handles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (!omega::TgaFits(fuzz::Bytes(data, size))) return 0;
  const omega::SurfacePtr picture(
      IMG_LoadTyped_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, "TGA"));
  return 0;
}
