// The bytes the game's record files should hold, built independently of the
// program's writers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace e2e {

// A profile: level, score, lives and reserved, four little-endian int32.
std::string ProfileBytes(int32_t level, int32_t score, int32_t lives, int32_t reserved);

// A best record: the holder's length, 24 name bytes padded with zeros, the value.
std::string BestRecordBytes(std::string_view holder, int32_t value);

}  // namespace e2e
