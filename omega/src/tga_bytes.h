// An uncompressed 32-bit TGA file in memory, top row first, for the engine's
// tests and benchmark to make their pictures. Pixels are 0xAARRGGBB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace omega {

inline std::string TgaBytes(int w, int h, const std::vector<uint32_t>& pixels) {
  std::string bytes(18, '\0');
  bytes[2] = 2;  // uncompressed true colour
  bytes[12] = static_cast<char>(w & 0xff);
  bytes[13] = static_cast<char>(w >> 8);
  bytes[14] = static_cast<char>(h & 0xff);
  bytes[15] = static_cast<char>(h >> 8);
  bytes[16] = 32;
  bytes[17] = 0x28;  // 8 alpha bits, origin top left
  for (const uint32_t p : pixels)
    for (const int shift : {0, 8, 16, 24}) bytes += static_cast<char>(p >> shift);
  return bytes;
}

}  // namespace omega
