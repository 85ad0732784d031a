// Checks that an XM module's sizes fit before libmikmod sees it: the
// library's player reads past its buffers on some damaged modules.
#pragma once

#include <cstdint>
#include <span>

namespace XmPlayer {

// The header's signature, sizes and counts (1..256 orders, up to 256
// patterns, 1..64 channels, up to 128 instruments), every order below the
// pattern count, and every pattern, instrument, sample header and sample
// (with its loop) inside the file.
bool XmFits(std::span<const uint8_t> bytes);

}  // namespace XmPlayer
