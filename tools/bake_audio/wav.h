// RIFF WAVE files: 16-bit PCM, mono or interleaved channels.
#pragma once

#include <cstdint>
#include <vector>

namespace wav {

inline constexpr uint32_t kRate = 44100;

std::vector<uint8_t> Encode(const std::vector<int16_t>& samples, uint32_t rate = kRate,
                            uint16_t channels = 1);

}  // namespace wav
