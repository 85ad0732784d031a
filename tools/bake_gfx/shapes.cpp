/*
 * Builds cairo paths for polygons, rounded boxes and stars, and paints two kinds of additive
 * light. The path builders leave filling or stroking to the caller. PaintTwinkle draws its own
 * shape and discards any path already set, while PaintPathGlow needs a path on the canvas and
 * works from a copy of it.
 */
#include "shapes.h"

#include <cmath>
#include <memory>

namespace bake {
namespace {

struct PathDeleter {
  void operator()(cairo_path_t* p) const { cairo_path_destroy(p); }
};

}  // namespace

void PolygonPath(cairo_t* cr, const std::vector<Vec>& points) {
  cairo_new_sub_path(cr);
  for (const Vec& p : points) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  // cairo_arc joins each arc to the previous one with a straight line, so the four corners in
  // clockwise order also give the sides.
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

std::vector<Vec> StarPoints(double cx, double cy, double outer, double inner, int points) {
  std::vector<Vec> result;
  for (int i = 0; i < 2 * points; ++i) {
    // Tips and notches lie pi / points apart. With points = 3 the six angles step by 60 degrees
    // from straight up, and equal radii give a regular hexagon.
    const double angle = -M_PI / 2 + M_PI * i / points;
    const double r = i % 2 == 0 ? outer : inner;
    result.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
  }
  return result;
}

void PaintTwinkle(const Canvas& canvas, double cx, double cy, double radius, const Color& color) {
  cairo_t* cr = canvas.Cr();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  const Color clear{color.r, color.g, color.b, 0};
  canvas.Source(RadialGradient(
      cx, cy, 0, cx, cy, radius * 0.45,
      {{0, color}, {0.3, Color{color.r, color.g, color.b, color.a * 0.28}}, {1, clear}}));
  cairo_paint(cr);
  canvas.Source(RadialGradient(
      cx, cy, 0, cx, cy, radius,
      {{0, color}, {0.5, Color{color.r, color.g, color.b, color.a * 0.5}}, {1, clear}}));
  // Control points this close to the centre pull the four curves inward, so the rays taper; radius
  // 34 gives w = 4.42.
  const double w = radius * 0.13;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - radius);
  cairo_curve_to(cr, cx + w * 0.3, cy - w, cx + w, cy - w * 0.3, cx + radius, cy);
  cairo_curve_to(cr, cx + w, cy + w * 0.3, cx + w * 0.3, cy + w, cx, cy + radius);
  cairo_curve_to(cr, cx - w * 0.3, cy + w, cx - w, cy + w * 0.3, cx - radius, cy);
  cairo_curve_to(cr, cx - w, cy - w * 0.3, cx - w * 0.3, cy - w, cx, cy - radius);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintPathGlow(const Canvas& canvas, const Color& color, int radius) {
  Canvas glow(canvas.Width(), canvas.Height());
  cairo_t* cr = glow.Cr();
  // Copying leaves the path on the canvas, and BakeLogo goes on to stroke and fill it.
  const std::unique_ptr<cairo_path_t, PathDeleter> path(cairo_copy_path(canvas.Cr()));
  cairo_append_path(cr, path.get());
  glow.Source(color);
  cairo_fill(cr);
  glow.Blur(radius);
  canvas.Paint(glow, 0, 0, 1.0, CAIRO_OPERATOR_ADD);
}

}  // namespace bake
