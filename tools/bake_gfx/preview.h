// Mock play screens for the review sheet: a background with the panel
// frames, the board frame, diamonds, link markers, a trail and the UFO,
// placed the way the game draws them, to judge how the pictures read together.
#pragma once

#include <vector>

#include "output.h"

namespace bake {

// One mock screen (1024 x 768) over background `index` (1..5).
Canvas MockPlayScreen(const std::vector<Baked>& pictures, int index);

// The seven diamond kinds side by side on the board's dark ground, as seen
// normally and as simulated for deuteranopia, protanopia and tritanopia
// (Machado et al. 2009, full severity) and in greyscale (luminance).
std::vector<Baked> KindStrips(const std::vector<Baked>& pictures);

}  // namespace bake
