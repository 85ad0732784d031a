// Little-endian 32-bit numbers in byte buffers: the one reader and writer of
// the program's binary files (level files, profiles, best records).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The signed 32-bit number stored at bytes[at .. at + 3].
inline int32_t ReadInt32LE(std::span<const uint8_t> bytes, std::size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return static_cast<int32_t>(value);
}

inline void AppendInt32LE(std::vector<uint8_t>& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}
