/*
 * Places the virtual screen in the output and maps window pixels back to source pixels in 16.16
 * fixed point. WindowPart finds the window pixels a part reaches, and Copy fills them. Both use
 * SourceX and SourceY, so a part scaled alone matches the whole picture. Copy checks no bounds:
 * its target must come from WindowPart for the same part.
 */
#include "stretch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pixels.h"

namespace omega {

SDL_Rect LetterboxViewport(int outputW, int outputH, int w, int h) {
  // Also keeps the divisions below from dividing by zero.
  if (w <= 0 || h <= 0 || outputW <= 0 || outputH <= 0) return {0, 0, outputW, outputH};
  const float wanted = static_cast<float>(w) / static_cast<float>(h);
  const float real = static_cast<float>(outputW) / static_cast<float>(outputH);
  if (std::fabs(wanted - real) < 0.0001f) return {0, 0, outputW, outputH};
  if (wanted > real) {
    const float scale = static_cast<float>(outputW) / static_cast<float>(w);
    const int height = static_cast<int>(std::floor(static_cast<double>(h * scale)));
    return {0, (outputH - height) / 2, outputW, height};
  }
  // Bars left and right: 640x480 in 1920x1080 has scale 2.25, so width 1440 at x 240.
  const float scale = static_cast<float>(outputH) / static_cast<float>(h);
  const int width = static_cast<int>(std::floor(static_cast<double>(w * scale)));
  return {(outputW - width) / 2, 0, width, outputH};
}

// Widened to 64 bits before the shift, which would overflow 32 bits from a size of 65536 on. The
// steps round down, so the last window pixel still maps inside the source.
Stretch::Stretch(const SDL_Rect& viewport, int sourceW, int sourceH)
    : viewport_(viewport),
      stepX_((uint64_t{static_cast<uint32_t>(sourceW)} << 16) /
             static_cast<uint64_t>(std::max(viewport.w, 1))),
      stepY_((uint64_t{static_cast<uint32_t>(sourceH)} << 16) /
             static_cast<uint64_t>(std::max(viewport.h, 1))) {}

// The middle of window pixel x, stepped back into the source.
int Stretch::SourceX(int x) const {
  // The half step samples pixel middles: 320 to 640 has step 32768, so pixels 0 and 1 give source
  // 0 and pixel 2 gives 1. x must not lie left of the viewport, or the unsigned difference wraps.
  return static_cast<int>((stepX_ / 2 + static_cast<uint64_t>(x - viewport_.x) * stepX_) >> 16);
}

int Stretch::SourceY(int y) const {
  return static_cast<int>((stepY_ / 2 + static_cast<uint64_t>(y - viewport_.y) * stepY_) >> 16);
}

SDL_Rect Stretch::WindowPart(const SDL_Rect& part) const {
  // Source positions only grow along a row or a column: the window pixels
  // that come from the part are one run across and one down.
  const auto run = [](int first, int count, int from, int size, auto source) {
    // Starts as an inverted run, so that no match leaves a negative length, made 0 below. Scaling
    // 640 to 320 samples columns 1, 3, 5; a part holding just column 0 gets no window pixels.
    int begin = first + count, end = first;
    for (int i = first; i < first + count; ++i) {
      const int s = source(i);
      if (s < from || s >= from + size) continue;
      begin = std::min(begin, i);
      end = i + 1;
    }
    return std::pair{begin, std::max(end - begin, 0)};
  };
  const auto [x, w] =
      run(viewport_.x, viewport_.w, part.x, part.w, [this](int i) { return SourceX(i); });
  const auto [y, h] =
      run(viewport_.y, viewport_.h, part.y, part.h, [this](int i) { return SourceY(i); });
  return w > 0 && h > 0 ? SDL_Rect{x, y, w, h} : SDL_Rect{};
}

void Stretch::Copy(std::span<const uint32_t> pixels, const SDL_Rect& part, SDL_Surface& window,
                   const SDL_Rect& to) const {
  // Column offsets within the part are the same for each row, so they are worked out once.
  std::vector<std::size_t> columns;
  columns.reserve(static_cast<std::size_t>(to.w));
  for (int x = to.x; x < to.x + to.w; ++x)
    columns.push_back(static_cast<std::size_t>(SourceX(x) - part.x));
  int lastSource = -1;
  for (int y = to.y; y < to.y + to.h; ++y) {
    const int source = SourceY(y);
    uint32_t* row = RowOf(window, y) + to.x;
    if (source == lastSource) {  // scaled up: the row above again
      std::copy_n(RowOf(window, y - 1) + to.x, to.w, row);
      continue;
    }
    lastSource = source;
    // The pixels start at the part's corner, not the screen's, and a row is part.w long.
    const uint32_t* from = pixels.data() + static_cast<std::size_t>(source - part.y) *
                                               static_cast<std::size_t>(part.w);
    for (std::size_t i = 0; i < columns.size(); ++i) row[i] = from[columns[i]];
  }
}

}  // namespace omega
