// The text files of the bake: the level-map points and the default settings.
#pragma once

#include <filesystem>
#include <vector>

#include "art.h"
#include "output.h"

namespace bake {

// Reads "x y" lines (blank lines and # comments skipped).
std::vector<Point> ReadMapPoints(const std::filesystem::path& source);

// Data/LEVELS/Radivezad.map: 100 points as 200 lines, missing points 0.
void BakeMapFile(Output& out, const std::vector<Point>& points);

// settings.ini with the default [Settings] when the game folder has none, and
// always defaults/settings.ini, the untouched defaults an install ships.
void BakeSettings(Output& out);

}  // namespace bake
