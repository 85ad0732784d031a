// menu.mid: a calm General MIDI piece of 24 bars at 84 beats a minute
// (about 69 s) that loops without a gap: every note ends by the last bar
// line, where the file ends.
#pragma once

#include <cstdint>
#include <vector>

namespace menu_music {

std::vector<uint8_t> Midi();

}  // namespace menu_music
