// RIFF WAVE files: 16-bit PCM, mono.
#pragma once

#include <cstdint>
#include <vector>

namespace wav {

inline constexpr uint32_t kRate = 44100;

std::vector<uint8_t> Encode(const std::vector<int16_t>& frames, uint32_t rate = kRate);

}  // namespace wav
