// music.xm: a calm, spacey piece for the levels. Eleven channels (kick, snare,
// hi-hat, bass, three pad voices, two for the bell arpeggio, lead and its echo), seven
// synthesized instruments, 21 patterns of four bars at 100 beats a minute: an
// intro, then twenty patterns (192 s) that loop from position 1.
#pragma once

#include "xm_writer.h"

namespace space_music {

xm::Module Compose();

}  // namespace space_music
