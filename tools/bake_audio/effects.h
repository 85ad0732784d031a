// The six sound effects of the catalogue, synthesized.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "synth.h"

namespace effects {

// Base name ("button", "electro_move", ...) and its samples at wav::kRate,
// faded at both ends and brought to one loudness.
std::vector<std::pair<std::string, synth::Signal>> All();

}  // namespace effects
