// Path and glow helpers shared by the widget, gem and effect pictures.
#pragma once

#include <vector>

#include "canvas.h"

namespace bake {

struct Vec {
  double x, y;
};

// A closed polygon path.
void PolygonPath(cairo_t* cr, const std::vector<Vec>& points);
// A rectangle with corners rounded by radius r.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A star of `points` tips between the outer and inner radius; the first tip points up.
std::vector<Vec> StarPoints(double cx, double cy, double outer, double inner, int points);
// A soft four-pointed twinkle: a glow with two crossed tapering rays.
void PaintTwinkle(const Canvas& canvas, double cx, double cy, double radius, const Color& color);
// Fills the current path with a soft glow: the path blurred by `radius`, added.
void PaintPathGlow(const Canvas& canvas, const Color& color, int radius);

}  // namespace bake
