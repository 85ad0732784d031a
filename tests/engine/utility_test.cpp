/*
 * Checks the engine's small helpers for rectangles, rounding, angles in degrees and number text,
 * mostly at the edges where a plain implementation would differ.
 */
#include <gtest/gtest.h>

#include "omega_api.h"

namespace {

TEST(Utility, ARectangleHoldsXToXPlusWMinusOne) {
  const OE_Rect rect{10, 20, 5, 3};
  const struct {
    int32_t x, y;
    bool inside;
  } cases[] = {{10, 20, true},  {14, 22, true}, {15, 20, false},
               {10, 23, false}, {9, 21, false}, {12, 19, false}};
  for (const auto& c : cases) EXPECT_EQ(Col_PointInAABB(c.x, c.y, &rect), c.inside) << c.x << c.y;
  const OE_Rect empty{0, 0, 0, 0};
  EXPECT_FALSE(Col_PointInAABB(0, 0, &empty));
  // The right edge, 2147483600 + 1000, does not fit in 32 bits, yet the largest x still has to
  // count as inside.
  const OE_Rect huge{2147483600, 0, 1000, 1};
  EXPECT_TRUE(Col_PointInAABB(2147483647, 0, &huge));
}

// 2.5 tells this rule from rounding to even, which would give 2.
TEST(Utility, RoundsHalvesAwayFromZero) {
  const std::pair<float, int32_t> cases[] = {{0.5f, 1},   {1.5f, 2},  {2.5f, 3},    {-0.5f, -1},
                                             {-2.5f, -3}, {2.49f, 2}, {-2.51f, -3}, {0, 0}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(M_Round(value), rounded) << value;
}

TEST(Utility, SineAndCosineOfWholeDegrees) {
  // Whole quarter turns are compared exactly, since a sine taken of a rounded pi would leave a
  // tiny remainder instead of 0.
  EXPECT_EQ(M_Sin(0), 0.0f);
  EXPECT_EQ(M_Sin(90), 1.0f);
  EXPECT_EQ(M_Cos(90), 0.0f);
  EXPECT_EQ(M_Cos(180), -1.0f);
  EXPECT_EQ(M_Sin(360), 0.0f);
  EXPECT_EQ(M_Sin(-90), -1.0f);
  EXPECT_NEAR(M_Sin(30), 0.5f, 1e-7);
  // 510 degrees is a full turn plus 150, whose cosine is minus half the root of 3.
  EXPECT_NEAR(M_Cos(450 + 60), 0.5f * -1.7320508f, 1e-6);
}

TEST(Utility, IntegersAsDecimalText) {
  EXPECT_STREQ(U_IntToStr(0), "0");
  EXPECT_STREQ(U_IntToStr(-42), "-42");
  EXPECT_STREQ(U_IntToStr(2147483647), "2147483647");
}

}  // namespace
