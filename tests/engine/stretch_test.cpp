// The virtual screen scaled into the window: where it lies, and a part
// scaled alone giving the pixels of the whole scaled.
#include "stretch.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pixels.h"
#include "sdl_handles.h"

namespace {

using omega::LetterboxViewport;
using omega::Stretch;

// The tighter side sets the scale and the rest is split into two bars. For 1920 x 1080 the height
// decides: 1080 * 1024 / 768 = 1440 wide, with (1920 - 1440) / 2 = 240 on the left. For 1000 x 700
// the width 933.3 becomes 933, and half of the remaining 67 becomes 33.
TEST(Stretch, TheVirtualScreenKeepsItsProportionsInTheMiddleOfTheWindow) {
  const struct {
    int w, h;
    SDL_Rect viewport;
  } cases[] = {
      {1024, 768, {0, 0, 1024, 768}},     {800, 600, {0, 0, 800, 600}},
      {1920, 1080, {240, 0, 1440, 1080}}, {1280, 1024, {0, 32, 1280, 960}},
      {1000, 700, {33, 0, 933, 700}},
  };
  for (const auto& c : cases) {
    const SDL_Rect got = LetterboxViewport(c.w, c.h, 1024, 768);
    EXPECT_TRUE(SDL_RectEquals(&got, &c.viewport))
        << c.w << " x " << c.h << ": " << got.x << " " << got.y << " " << got.w << " " << got.h;
  }
}

omega::SurfacePtr Window(int w, int h) {
  omega::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
  SDL_FillRect(surface.get(), nullptr, 0);
  return surface;
}

// Packs the part's rows without gaps, so a row of the result is part.w long, no longer wholeW.
std::vector<uint32_t> Part(const std::vector<uint32_t>& whole, int wholeW, const SDL_Rect& part) {
  std::vector<uint32_t> pixels;
  for (int y = part.y; y < part.y + part.h; ++y)
    for (int x = part.x; x < part.x + part.w; ++x) pixels.push_back(whole[y * wholeW + x]);
  return pixels;
}

TEST(Stretch, APartScaledAloneGivesThePixelsOfTheWholeScaled) {
  constexpr int kW = 1024, kH = 768;
  std::vector<uint32_t> picture;
  // The multiplier is odd and kW * kH is below 2^24, so even the low 24 bits differ from pixel to
  // pixel, and a pixel taken from the wrong place shows up as a mismatch.
  for (int i = 0; i < kW * kH; ++i) picture.push_back(static_cast<uint32_t>(i) * 2654435761u);
  const SDL_Rect whole{0, 0, kW, kH};
  // The fixed seed gives the same parts on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (const auto& [w, h] : {std::pair{800, 600}, {1440, 1080}, {1280, 1024}, {640, 480}}) {
    const Stretch stretch(LetterboxViewport(w, h, kW, kH), kW, kH);
    const auto all = Window(w, h);
    stretch.Copy(picture, whole, *all, stretch.WindowPart(whole));
    for (int round = 0; round < 20; ++round) {
      // x ends at kW - 2 and the width at kW - x, so a part has at least one pixel and stays
      // inside the picture; y and the height work alike.
      const int x = static_cast<int>(random() % (kW - 1)),
                y = static_cast<int>(random() % (kH - 1));
      const SDL_Rect part{x, y, 1 + static_cast<int>(random() % (kW - x)),
                          1 + static_cast<int>(random() % (kH - y))};
      const auto alone = Window(w, h);
      const SDL_Rect to = stretch.WindowPart(part);
      stretch.Copy(Part(picture, kW, part), part, *alone, to);
      // Compares just the part's own target, as nothing else was copied into this window.
      for (int wy = to.y; wy < to.y + to.h; ++wy)
        for (int wx = to.x; wx < to.x + to.w; ++wx)
          ASSERT_EQ(omega::PixelAt(*alone, wx, wy), omega::PixelAt(*all, wx, wy))
              << w << " x " << h << " at " << wx << ", " << wy;
    }
  }
}

// Every window pixel of the viewport comes from one part of a split, and only one.
TEST(Stretch, ThePartsOfASplitCoverTheViewportOnce) {
  for (const auto& [w, h] : {std::pair{800, 600}, {1440, 1080}, {1000, 700}}) {
    const Stretch stretch(LetterboxViewport(w, h, 1024, 768), 1024, 768);
    // The first and last splits leave strips one pixel thick, the hardest case when the window is
    // smaller than the virtual screen and a strip may scale to nothing.
    for (const auto& [x, y] : {std::pair{1, 1}, {333, 500}, {1023, 767}}) {
      int64_t covered = 0;
      const SDL_Rect parts[] = {
          {0, 0, x, y}, {x, 0, 1024 - x, y}, {0, y, x, 768 - y}, {x, y, 1024 - x, 768 - y}};
      for (const auto& part : parts) {
        const SDL_Rect to = stretch.WindowPart(part);
        covered += int64_t{to.w} * to.h;
        for (const auto& other : parts)
          if (&other != &part) {
            const SDL_Rect otherTo = stretch.WindowPart(other);
            EXPECT_FALSE(SDL_HasIntersection(&to, &otherTo)) << w << " x " << h;
          }
      }
      // The parts do not overlap, so for parts inside the viewport an area sum equal to its area
      // means there is no gap either.
      EXPECT_EQ(covered, int64_t{stretch.viewport().w} * stretch.viewport().h) << w << " x " << h;
    }
  }
}

}  // namespace
