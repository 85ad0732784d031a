// The picture bakers, one per family of the catalogue.
#pragma once

#include <vector>

#include "output.h"

namespace bake {

struct Point {
  int x, y;
};

// back00 .. back05: one scene per call.
void BakeBackground(Output& out, int index);
// Map.jpg: the space chart with the route through the map points.
void BakeMapChart(Output& out, const std::vector<Point>& points);
// Buttons, halos, check boxes, the arrow, frame pieces, the bar, the cursor.
void BakeWidgets(Output& out);
// logo, zentrapo_a and zentrapo_b.
void BakeTitles(Output& out, const std::filesystem::path& fontDir);
// sm_gem0 .. sm_gem6 with their masks.
void BakeGems(Output& out);
// The saucer in a 64 x 64 frame (the context may be transformed); phase
// 0..1 moves the ring of running lights on by three lights, one turn of
// their colour pattern, so that phase 1 looks as phase 0.
void PaintSaucer(const Canvas& canvas, double phase);
// UFO with its mask, ecircle, laser00 .. laser05, sparkle, maker, makery.
void BakeEffects(Output& out);

}  // namespace bake
