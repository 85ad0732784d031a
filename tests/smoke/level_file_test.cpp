/*
 * Checks that a level survives SerializeLevel and ParseLevel unchanged and that ParseLevel refuses
 * damaged bytes.
 */
#include "puzzle/level_file.h"

#include <gtest/gtest.h>

TEST(LevelFile, FiveByFourRoundTripsAtItsLength) {
  LevelData level;
  level.width = 5;
  level.height = 4;
  level.kinds.assign(20, 1);
  // 63 is 9 * 7, or (2 * 5 - 1) * (2 * 4 - 1); the 2 by 2 level below has 3 * 3 = 9 by the same
  // rule.
  level.cells.assign(63, 1);
  level.tripleGoal = 6;
  const auto bytes = SerializeLevel(level);
  ASSERT_EQ(bytes.size(), 109u);
  EXPECT_EQ(LevelFileSize(5, 4), 109u);
  const auto back = ParseLevel(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->tripleGoal, 6);
  EXPECT_EQ(SerializeLevel(*back), bytes);
}

TEST(LevelFile, RejectsFilesThatCannotBeALevel) {
  LevelData level;
  level.width = 2;
  level.height = 2;
  level.kinds.assign(4, 0);
  level.cells.assign(9, 1);
  const auto good = SerializeLevel(level);
  // Each bad copy differs from good in one place, and good itself must parse, so a refusal is due
  // to that change alone.
  auto shortFile = good;
  shortFile.resize(shortFile.size() - 1);
  auto zeroWidth = good;
  zeroWidth[20] = 0;
  auto startOutside = good;
  startOutside[18] = 2;
  auto tooWide = good;
  tooWide[20] = 14;
  for (const auto& bytes : {shortFile, zeroWidth, startOutside, tooWide})
    EXPECT_FALSE(ParseLevel(bytes));
  EXPECT_TRUE(ParseLevel(good));
}
