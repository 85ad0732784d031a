/*
 * Builds pictures on a cairo ARGB32 surface, both through cairo drawing and by writing pixels
 * directly. Callers pass straight-alpha colours while the surface stores premultiplied words, so
 * the pixel methods convert both ways. Cairo may hold drawing back, so direct access flushes the
 * surface first and marks it dirty after a write. The source colour or pattern lives in the
 * context and lasts until it is replaced.
 */
#include "canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace bake {

Color Mix(const Color& from, const Color& to, double t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Color Scale(const Color& c, double k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Color Hex(std::uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

namespace {

// Mix and Scale may overshoot 0..1, and the clamp ends that here; 0.5 gives 127.5, which rounds to
// 128.
std::uint8_t ToByte(double v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

void AddStops(cairo_pattern_t* p, const std::vector<std::pair<double, Color>>& stops) {
  for (const auto& [offset, c] : stops) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
  }
}

// One box pass of the given radius over `count` values spaced `stride` apart.
void BoxPass(float* data, int count, int stride, int radius, std::vector<float>& scratch) {
  scratch.assign(count, 0.0f);
  double sum = 0;
  // Indexes past either end read the edge value, so the window keeps its full size: with radius 1,
  // the values 0, 0, 9, 0 become 0, 3, 3, 3.
  const auto at = [&](int i) { return data[std::clamp(i, 0, count - 1) * stride]; };
  for (int i = -radius; i <= radius; ++i) sum += at(i);
  for (int i = 0; i < count; ++i) {
    scratch[i] = static_cast<float>(sum / (2 * radius + 1));
    // Slides the window by one value instead of summing it again. Results wait in scratch because
    // later windows still need the unblurred data.
    sum += at(i + radius + 1) - at(i - radius);
  }
  for (int i = 0; i < count; ++i) data[i * stride] = scratch[i];
}

// The cairo pixel word (premultiplied ARGB) of a straight-alpha pixel.
std::uint32_t Premultiply(const Rgba& p) {
  const auto pre = [&p](std::uint8_t c) {
    return static_cast<std::uint32_t>((c * p.a + 127) / 255);
  };
  return (static_cast<std::uint32_t>(p.a) << 24) | (pre(p.r) << 16) | (pre(p.g) << 8) | pre(p.b);
}

}  // namespace

Rgba ToRgba(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

PatternPtr LinearGradient(double x0, double y0, double x1, double y1,
                          const std::vector<std::pair<double, Color>>& stops) {
  PatternPtr p(cairo_pattern_create_linear(x0, y0, x1, y1));
  AddStops(p.get(), stops);
  return p;
}

PatternPtr RadialGradient(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                          const std::vector<std::pair<double, Color>>& stops) {
  PatternPtr p(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1));
  AddStops(p.get(), stops);
  return p;
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_.get())) {}

// Copies the pixels but not the drawing state: the new context starts with cairo's defaults.
Canvas::Canvas(const Canvas& other) : Canvas(other.width_, other.height_) {
  Paint(other, 0, 0, 1.0, CAIRO_OPERATOR_SOURCE);
}

// The stride is in bytes, so it is applied before the cast. The row number is not checked, and
// flushing is left to the caller.
std::uint32_t* Canvas::Row(int y) const {
  auto* base = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  return reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * stride);
}

Rgba Canvas::Get(int x, int y) const {
  cairo_surface_flush(surface_.get());
  const std::uint32_t v = Row(y)[x];
  const int a = static_cast<int>(v >> 24);
  // Alpha 0 keeps no colour and would be a division by zero below.
  if (a == 0) return {};
  // Undoes the premultiplication with rounding: 64 at alpha 128 gives 16384 / 128 = 128. Low alpha
  // loses detail: 200 stored at alpha 1 comes back as 255.
  const auto un = [a](std::uint32_t c) {
    return static_cast<std::uint8_t>(std::min(255, static_cast<int>((c * 255 + a / 2) / a)));
  };
  return {un((v >> 16) & 0xFF), un((v >> 8) & 0xFF), un(v & 0xFF), static_cast<std::uint8_t>(a)};
}

void Canvas::Set(int x, int y, const Rgba& p) {
  cairo_surface_flush(surface_.get());
  Row(y)[x] = Premultiply(p);
  cairo_surface_mark_dirty(surface_.get());
}

void Canvas::Generate(const std::function<Color(double, double)>& shade) {
  cairo_surface_flush(surface_.get());
  for (int y = 0; y < height_; ++y) {
    std::uint32_t* row = Row(y);
    for (int x = 0; x < width_; ++x) {
      row[x] = Premultiply(ToRgba(shade(x + 0.5, y + 0.5)));
    }
  }
  cairo_surface_mark_dirty(surface_.get());
}

void Canvas::Blur(int radius) {
  if (radius <= 0) return;
  cairo_surface_flush(surface_.get());
  // One plane per byte of the pixel word. The values stay premultiplied, so transparent pixels
  // bleed no colour into their neighbours.
  std::array<std::vector<float>, 4> planes;
  for (auto& plane : planes) plane.resize(static_cast<std::size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t v = Row(y)[x];
      for (int c = 0; c < 4; ++c)
        planes[c][y * width_ + x] = static_cast<float>((v >> (8 * c)) & 0xFF);
    }
  }
  std::vector<float> scratch;
  // Whole pixels, at least 1: radius 4 gives passes of 2, which together reach 6 pixels.
  const int pass = std::max(1, radius / 2);
  for (auto& plane : planes) {
    for (int round = 0; round < 3; ++round) {
      for (int y = 0; y < height_; ++y) BoxPass(&plane[y * width_], width_, 1, pass, scratch);
      for (int x = 0; x < width_; ++x) BoxPass(&plane[x], height_, width_, pass, scratch);
    }
  }
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      std::uint32_t v = 0;
      for (int c = 0; c < 4; ++c) {
        v |= static_cast<std::uint32_t>(
                 std::lround(std::clamp(planes[c][y * width_ + x], 0.0f, 255.0f)))
             << (8 * c);
      }
      Row(y)[x] = v;
    }
  }
  cairo_surface_mark_dirty(surface_.get());
}

void Canvas::Paint(const Canvas& other, double x, double y, double alpha,
                   cairo_operator_t op) const {
  cairo_surface_flush(other.surface_.get());
  // Save and restore keep the operator and the source from leaking into later drawing on this
  // canvas.
  cairo_save(cr_.get());
  cairo_set_operator(cr_.get(), op);
  cairo_set_source_surface(cr_.get(), other.surface_.get(), x, y);
  cairo_paint_with_alpha(cr_.get(), alpha);
  cairo_restore(cr_.get());
}

void Canvas::Source(const Color& c) const { cairo_set_source_rgba(cr_.get(), c.r, c.g, c.b, c.a); }

// Cairo takes its own reference, so a temporary gradient can be passed directly.
void Canvas::Source(const PatternPtr& p) const { cairo_set_source(cr_.get(), p.get()); }

}  // namespace bake
