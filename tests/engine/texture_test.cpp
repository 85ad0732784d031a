/*
 * Checks the way of a picture from file to drawable pixels: loading with a transparency colour,
 * multiplying in a mask, turning and mirroring, and cutting into frames. The tests on surfaces
 * built in memory need no engine, while those that write files or use the Tex_ functions run in
 * the fixture. Pixels are compared as ARGB values, so the top byte is the alpha.
 */
#include <limits>
#include <vector>

#include "fixtures.h"
#include "pixels.h"

namespace {

using TextureTest = fixtures::EngineTest;

// The pixel's own alpha plays no part: 0x00808080 gives 128 although its alpha is 0. For
// 0xff102030 the largest of 0x10, 0x20 and 0x30 wins.
TEST(MaskAlpha, IsTheBrightestChannel) {
  const std::pair<uint32_t, int> cases[] = {{0xff000000, 0},   {0xffffffff, 255},
                                            {0x00808080, 128}, {0xff102030, 0x30},
                                            {0xffff0000, 255}, {0xff00ff00, 255}};
  for (const auto& [pixel, alpha] : cases) EXPECT_EQ(omega::MaskAlpha(pixel), alpha) << pixel;
}

TEST_F(TextureTest, AMaskOfAnotherSizeIsScaledAndMultipliesTheAlpha) {
  // 4 x 2 picture, the right half half transparent; a 2 x 1 mask: black, white.
  const auto picture = WriteTga("p.tga", 4, 2,
                                {0xff112233, 0xff112233, 0x80112233, 0x80112233,  //
                                 0xff112233, 0xff112233, 0x80112233, 0x80112233});
  // Scaled to 4 x 2, each mask pixel covers a 2 x 2 block, so black falls on the left half and
  // white on the right.
  const auto mask = WriteTga("p_.tga", 2, 1, {0xff000000, 0xffffffff});
  auto surface = omega::LoadPicture(picture, omega::kOwnAlpha);
  auto maskSurface = omega::LoadPicture(mask, omega::kOwnAlpha);
  ASSERT_TRUE(surface && maskSurface);
  omega::ApplyMask(*surface, *maskSurface);
  // Black multiplies the alpha 0xff by 0 but leaves the colour 112233 in place.
  EXPECT_EQ(omega::PixelAt(*surface, 0, 0), 0x00112233u);
  EXPECT_EQ(omega::PixelAt(*surface, 1, 1), 0x00112233u);
  // White multiplies by 255 / 255, so the half transparent 0x80 stays as it was instead of
  // becoming opaque.
  EXPECT_EQ(omega::PixelAt(*surface, 2, 0), 0x80112233u);
  EXPECT_EQ(omega::PixelAt(*surface, 3, 1), 0x80112233u);
}

// The same three pixels are loaded under three settings. A pixel of the chosen colour keeps its
// colour and loses its alpha, as white becomes 0x00ffffff.
TEST_F(TextureTest, TransparencyColourClearsOnlyThatColour) {
  const auto file = WriteTga("t.tga", 3, 1, {0xff000000, 0xff010000, 0xffffffff});
  const auto own = omega::LoadPicture(file, omega::kOwnAlpha);
  const auto black = omega::LoadPicture(file, 0);
  const auto white = omega::LoadPicture(file, 0xffffff);
  ASSERT_TRUE(own && black && white);
  EXPECT_EQ(omega::PixelAt(*own, 0, 0), 0xff000000u);
  EXPECT_EQ(omega::PixelAt(*black, 0, 0), 0x00000000u);
  // One step of red away from black is already another colour, so the match has to be exact.
  EXPECT_EQ(omega::PixelAt(*black, 1, 0), 0xff010000u);
  EXPECT_EQ(omega::PixelAt(*white, 2, 0), 0x00ffffffu);
  EXPECT_EQ(omega::LoadPicture(Path("missing.tga"), -1), nullptr);
}

TEST_F(TextureTest, AGifsTransparentIndexIsAlphaZero) {
  // 2 x 1 pixels: index 0 (green, the transparent one), index 1 (red).
  static constexpr char kGif[] =
      "GIF89a\x02\x00\x01\x00\x80\x00\x00"  // screen, two global colours
      "\x00\xff\x00\xff\x00\x00"            // green, red
      "\x21\xf9\x04\x01\x00\x00\x00\x00"    // transparent index 0
      "\x2c\x00\x00\x00\x00\x02\x00\x01\x00\x00"
      "\x02\x02\x44\x0a\x00"  // LZW: clear, 0, 1, end
      "\x3b";
  // The data holds zero bytes, so the length is given explicitly; a string built from the pointer
  // alone would end at the first of them. The 1 taken off is the literal's closing zero.
  const std::string gif(kGif, sizeof kGif - 1);
  const auto picture = omega::LoadPicture(Write("g.gif", gif), omega::kOwnAlpha);
  ASSERT_NE(picture, nullptr);
  // Just the alpha is checked, leaving open which colour a fully transparent pixel carries.
  EXPECT_EQ(omega::PixelAt(*picture, 0, 0) >> 24, 0u);
  EXPECT_EQ(omega::PixelAt(*picture, 1, 0), 0xffff0000u);
}

// The last case fixes the order. Mirrored, the rows are 1 0, 3 2, 5 4, and turned clockwise they
// read 5 3 1, 4 2 0. Turning first and mirroring afterwards would give 0 2 4, 1 3 5.
TEST(OrientedCopy, MirrorsThenTurnsClockwise) {
  // 2 x 3 picture: pixel values are their own index.
  omega::SurfacePtr source(SDL_CreateRGBSurfaceWithFormat(0, 2, 3, 32, SDL_PIXELFORMAT_ARGB8888));
  // The pixels can be written as one run because two 32-bit pixels fill a row of 8 bytes with no
  // padding.
  for (uint32_t i = 0; i < 6; ++i) static_cast<uint32_t*>(source->pixels)[i] = i;
  const struct {
    omega::Orientation orientation;
    std::vector<uint32_t> rows;  // the copy's pixels, row by row
  } cases[] = {
      {{0, false, false}, {0, 1, 2, 3, 4, 5}},   {{0, true, false}, {1, 0, 3, 2, 5, 4}},
      {{0, false, true}, {4, 5, 2, 3, 0, 1}},    {{90, false, false}, {4, 2, 0, 5, 3, 1}},
      {{180, false, false}, {5, 4, 3, 2, 1, 0}}, {{270, false, false}, {1, 3, 5, 0, 2, 4}},
      {{90, true, false}, {5, 3, 1, 4, 2, 0}},
  };
  for (const auto& c : cases) {
    const auto copy = omega::OrientedCopy(*source, {0, 0, 2, 3}, c.orientation);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < copy->h; ++y)
      for (int x = 0; x < copy->w; ++x) pixels.push_back(omega::PixelAt(*copy, x, y));
    EXPECT_EQ(pixels, c.rows) << c.orientation.degrees << c.orientation.mirrorX;
  }
}

// The box is w * cos + h * sin wide and w * sin + h * cos high, rounded up. At 30 degrees 8 x 4
// gives 8.93 by 7.46, so 9 x 8; at 1 degree it gives 8.07 by 4.14, so 9 x 5.
TEST(OrientedCopy, OtherAnglesFillTheTurnedBoundingBox) {
  omega::SurfacePtr source(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(source.get(), nullptr, 0xffffffff);
  const struct {
    int degrees, w, h;
  } cases[] = {{45, 9, 9}, {30, 9, 8}, {1, 9, 5}, {359, 9, 5}, {135, 9, 9}};
  for (const auto& c : cases) {
    const auto copy = omega::OrientedCopy(*source, {0, 0, 8, 4}, {c.degrees, false, false});
    EXPECT_EQ(copy->w, c.w) << c.degrees;
    EXPECT_EQ(copy->h, c.h) << c.degrees;
    EXPECT_EQ(omega::PixelAt(*copy, copy->w / 2, copy->h / 2), 0xffffffffu) << c.degrees;
  }
  const auto diamond = omega::OrientedCopy(*source, {0, 0, 4, 4}, {45, false, false});
  EXPECT_EQ(omega::PixelAt(*diamond, 0, 0), 0u);  // the corners lie outside the turned square
  EXPECT_EQ(omega::PixelAt(*diamond, diamond->w - 1, diamond->h - 1), 0u);
}

TEST(TexturePart, APartReachingPastTheIntegerLimitsIsOutside) {
  omega::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
  omega::Texture texture("t", std::move(picture), nullptr);
  // Adding the part's size of 8 to this start passes the largest int, so a bounds check that
  // computes x + w in int would overflow.
  constexpr int kNearLimit = std::numeric_limits<int>::max() - 4;
  EXPECT_FALSE(texture.Prepare({kNearLimit, 0, 8, 8}, {}, 0xffffff));
  EXPECT_FALSE(texture.Prepare({0, kNearLimit, 8, 8}, {}, 0xffffff));
}

// A frame number counts from 1, so frame 5 has index 4: column 4 % 4 = 0 and row 4 / 4 = 1, which
// puts it at (0, 32).
TEST_F(TextureTest, FramesCountFromOneAcrossThenDown) {
  const auto file = WriteTga("f.tga", 130, 64, std::vector<uint32_t>(130 * 64, 0xffffffff));
  const OE_Texture texture = Tex_LoadFromFile(file.c_str(), -1, 266);
  EXPECT_EQ(Tex_GetFramesCount(texture), 1);
  Tex_SetFramesSize(texture, 32, 32);
  EXPECT_EQ(Tex_GetFramesCount(texture), 8);  // 4 across (2 pixels left over), 2 down
  auto* found = omega::FindTexture(texture);
  ASSERT_NE(found, nullptr);
  // Turns a missing rectangle into an empty vector, so frames out of range can be compared like
  // the others.
  const auto rect = [&](int frame) {
    const auto r = found->FrameRect(frame);
    return r ? std::vector{r->x, r->y, r->w, r->h} : std::vector<int>{};
  };
  EXPECT_EQ(rect(1), (std::vector{0, 0, 32, 32}));
  EXPECT_EQ(rect(4), (std::vector{96, 0, 32, 32}));
  EXPECT_EQ(rect(5), (std::vector{0, 32, 32, 32}));
  EXPECT_EQ(rect(8), (std::vector{96, 32, 32, 32}));
  EXPECT_EQ(rect(0), std::vector<int>{});
  EXPECT_EQ(rect(9), std::vector<int>{});
  Tex_FreeAll();
  EXPECT_EQ(Tex_GetFramesCount(texture), 0);
  // Loading the same file again starts with a single frame; the 32 x 32 frame size set before the
  // release is not carried over.
  EXPECT_EQ(omega::FindTexture(Tex_LoadFromFile(file.c_str(), -1, 266))->FrameCount(), 1);
}

}  // namespace
