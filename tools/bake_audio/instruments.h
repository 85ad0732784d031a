// The synthesized instruments of music.xm. Every sample is made at the rate
// at which the module's C-4 plays it back unchanged, so a tonal sample holds
// whole cycles of C-4 (256 frames each) and loops on a cycle boundary.
#pragma once

#include "xm_writer.h"

namespace instruments {

// Instrument numbers in the module (1-based, as in pattern cells).
enum Number : uint8_t { kBass = 1, kLead, kPad, kBell, kKick, kSnare, kHat };

// All seven, in number order.
std::vector<xm::Instrument> All();

}  // namespace instruments
