// Which areas of a frame are drawn again, from what the last frame drew and
// what this one draws.
#include "frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using omega::Bounds;
using omega::DrawCommand;
using omega::DrawKind;

constexpr SDL_Rect kFrame{0, 0, 1024, 768};

// Source and target of the same size make a plain copy; different sizes make a stretched one,
// which ChangedAreas treats differently.
DrawCommand Copy(float x, float y, float w, float h, int sourceW, int sourceH) {
  DrawCommand command;
  command.kind = DrawKind::Copy;
  command.source = {0, 0, sourceW, sourceH};
  command.target = {x, y, w, h};
  return command;
}

DrawCommand Sprite(float x, float y) { return Copy(x, y, 32, 32, 32, 32); }

// Changes nothing but the colour, so the command differs from the original while covering the same
// place.
DrawCommand Tinted(DrawCommand command, uint8_t green) {
  command.color.g = green;
  return command;
}

SDL_Rect Union(SDL_Rect a, const SDL_Rect& b) {
  SDL_UnionRect(&a, &b, &a);
  return a;
}

// The order counts too, so the cases below list the old place before the new one.
bool Same(const std::vector<SDL_Rect>& a, const std::vector<SDL_Rect>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!SDL_RectEquals(&a[i], &b[i])) return false;
  return true;
}

std::string Text(const std::vector<SDL_Rect>& areas) {
  std::string text;
  for (const auto& a : areas)
    text += "(" + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(a.w) +
            " " + std::to_string(a.h) + ")";
  return text;
}

// Bounds reaches a little past the picture. The sprite at 1010, 10 would cover 1010 to 1042 across
// and 10 to 42 down; its area starts at 1008, 8, ends at 44 down and is cut at the frame's right
// edge, 1024, which leaves 16 x 36. In the stretched case the glow spans 100 to 420 across and the
// sprite 90 to 122, so the two overlap and become one area, although the glow itself did not
// change.
TEST(ChangedAreas, AreTheChangedCommandsOldAndNewPlacesAndWhatTheyCut) {
  const DrawCommand background = Copy(0, 0, 1024, 768, 1024, 768);
  const DrawCommand glow = Copy(100, 100, 320, 128, 256, 128);  // stretched
  const struct {
    const char* what;
    std::vector<DrawCommand> before, now;
    std::vector<SDL_Rect> areas;
  } cases[] = {
      {"nothing changed", {background, Sprite(500, 500)}, {background, Sprite(500, 500)}, {}},
      {"moved far",
       {background, Sprite(500, 500)},
       {background, Sprite(700, 500)},
       {Bounds(Sprite(500, 500)), Bounds(Sprite(700, 500))}},
      {"moved a little: one area",
       {background, Sprite(500, 500)},
       {background, Sprite(510, 505)},
       {Union(Bounds(Sprite(500, 500)), Bounds(Sprite(510, 505)))}},
      {"recoloured in place",
       {background, Sprite(500, 500)},
       {background, Tinted(Sprite(500, 500), 0)},
       {Bounds(Sprite(500, 500))}},
      {"one more at the end",
       {background},
       {background, Sprite(600, 10)},
       {Bounds(Sprite(600, 10))}},
      {"a stretched picture is drawn again whole where a change cuts it",
       {background, glow, Sprite(90, 90)},
       {background, glow, Sprite(90, 91)},
       {Union(Bounds(glow), Bounds(Sprite(90, 90)))}},
      {"outside the frame", {background, Sprite(2000, 10)}, {background, Sprite(2100, 10)}, {}},
      {"half off the frame: the visible part",
       {background, Sprite(1010, 10)},
       {background, Tinted(Sprite(1010, 10), 7)},
       {{1008, 8, 16, 36}}},
      {"most of the frame changed", {background}, {Tinted(background, 1)}, {kFrame}},
  };
  for (const auto& c : cases) {
    const auto areas = omega::ChangedAreas(c.before, c.now, kFrame);
    EXPECT_TRUE(Same(areas, c.areas)) << c.what << ": " << Text(areas);
  }
}

// Forty sprites in 8 columns 120 apart and 5 rows 150 apart, too far from each other to be joined.
// Together they cover about 5 percent of the frame, so it is their scatter and not their size that
// makes the whole frame be drawn.
TEST(ChangedAreas, ManyScatteredChangesDrawTheWholeFrame) {
  std::vector<DrawCommand> before, now;
  for (int i = 0; i < 40; ++i) {
    before.push_back(Sprite(static_cast<float>(i % 8 * 120), static_cast<float>(i / 8 * 150)));
    now.push_back(Tinted(before.back(), 0));
  }
  const auto areas = omega::ChangedAreas(before, now, kFrame);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_TRUE(SDL_RectEquals(&areas[0], &kFrame));
}

}  // namespace
