// A drawing surface owned by value: a cairo image surface with its context,
// plus the colour and pixel helpers that every picture of the bake uses.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace bake {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

// Mixes two colours: t = 0 gives `from`, t = 1 gives `to`.
Color Mix(const Color& from, const Color& to, double t);
// The colour with every channel multiplied by k (alpha kept).
Color Scale(const Color& c, double k);
// A colour from 0xRRGGBB.
Color Hex(std::uint32_t rgb, double alpha = 1.0);

// One 8-bit pixel with straight alpha.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// A linear gradient from (x0, y0) to (x1, y1) through the given stops.
PatternPtr LinearGradient(double x0, double y0, double x1, double y1,
                          const std::vector<std::pair<double, Color>>& stops);
// A radial gradient between two circles through the given stops.
PatternPtr RadialGradient(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                          const std::vector<std::pair<double, Color>>& stops);

class Canvas {
 public:
  Canvas(int width, int height);
  Canvas(const Canvas& other);
  Canvas& operator=(const Canvas&) = delete;
  Canvas(Canvas&&) noexcept = default;
  Canvas& operator=(Canvas&&) noexcept = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  cairo_t* Cr() const { return cr_.get(); }
  cairo_surface_t* Surface() const { return surface_.get(); }

  // Straight-alpha pixel access; reading flushes pending drawing.
  Rgba Get(int x, int y) const;
  void Set(int x, int y, const Rgba& p);
  // Fills every pixel from a function of its centre (x + 0.5, y + 0.5).
  void Generate(const std::function<Color(double, double)>& shade);
  // Blurs the picture (three box passes, close to a Gaussian of the radius).
  void Blur(int radius);
  // Draws `other` at (x, y) with the given operator and alpha.
  void Paint(const Canvas& other, double x, double y, double alpha = 1.0,
             cairo_operator_t op = CAIRO_OPERATOR_OVER) const;
  // Sets the source colour.
  void Source(const Color& c) const;
  void Source(const PatternPtr& p) const;

 private:
  std::uint32_t* Row(int y) const;

  int width_;
  int height_;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
  std::unique_ptr<cairo_t, ContextDeleter> cr_;
};

// Converts a colour to 8-bit straight alpha, clamping.
Rgba ToRgba(const Color& c);

}  // namespace bake
