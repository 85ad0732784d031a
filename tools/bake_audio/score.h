// A tiny text notation for melodies and bass lines, one token per step:
// a note name with its octave ("A4", "C#5", "Bb3") starts a note, "-" holds
// the sounding note, "." ends it.
#pragma once

#include <string_view>
#include <vector>

namespace score {

inline constexpr int kHold = -1;
inline constexpr int kRest = -2;

// MIDI note numbers (C4 = 60), kHold or kRest, one per token.
std::vector<int> Parse(std::string_view line);

// A note that starts at `step` and lasts `length` steps.
struct Note {
  int step = 0;
  int length = 0;
  int pitch = 0;
};
// The notes of a parsed line; a note lasts until the next note, a rest or the end.
std::vector<Note> Notes(const std::vector<int>& steps);

}  // namespace score
