// The pixels of a 32-bit SDL surface by position.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace omega {

// The pitch counts bytes and may exceed the row's pixels, so the step to row y is made on a byte
// pointer before the cast to 32-bit pixels. The caller keeps y within the surface: nothing here
// checks it.
inline uint32_t* RowOf(SDL_Surface& surface, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                     static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

inline const uint32_t* RowOf(const SDL_Surface& surface, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                           static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

inline uint32_t& PixelAt(SDL_Surface& surface, int x, int y) { return RowOf(surface, y)[x]; }
inline uint32_t PixelAt(const SDL_Surface& surface, int x, int y) { return RowOf(surface, y)[x]; }

}  // namespace omega
