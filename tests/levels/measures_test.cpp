#include "measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level_source.h"

namespace {

LevelData Level(const std::string& text) {
  auto read = ReadLevelSource(text);
  EXPECT_TRUE(read.value) << read.error;
  return read.value.value_or(LevelData{});
}

// After the kind-0 three the UFO chooses between kind 1 (right, wins) and
// kind 2 (down, a dead end): half of all sensible play wins.
constexpr const char* kKindOrder = "size 5 2\nstart 0 0\ngoal 3\n0-0-0-1-1\n    |   |\n2-2-2-o-1\n";

TEST(Playouts, WinAsOftenAsTheChoicesAllow) {
  const LevelData fork = Level(kKindOrder);
  const PlayoutFigures plain = SensiblePlayouts(fork, 2000, 1);
  EXPECT_EQ(plain.played, 2000);
  EXPECT_NEAR(plain.WinFraction(), 0.5, 0.05);
  EXPECT_DOUBLE_EQ(SensibleWinChance(fork, 50, 1), 0.5) << "one winning route of two, exactly";
  EXPECT_NEAR(Difficulty(0.5), 3.01, 0.01) << "-10 log10 of one in two";
  EXPECT_EQ(SensiblePlayouts(fork, 100, 7).won, SensiblePlayouts(fork, 100, 7).won)
      << "the same for the same seed";
}

struct PlayCase {
  const char* name;
  std::string text;
  double winChance;
};

const PlayCase kPlayCases[] = {
    {"a corridor", "size 6 1\nstart 0 0\ngoal 2\n0-0-0-1-1-1\n", 1.0},
    // The EmptyNode below the start leads nowhere; a diamond of the kind
    // being collected is always taken first.
    {"the kind being collected comes first", "size 3 2\nstart 0 0\ngoal 1\n0-0-0\n|\no # #\n", 1.0},
    // Whichever way the UFO goes from the middle, the diamond on the other
    // side is left without a way in.
    {"every move strands a diamond", "size 3 1\nstart 1 0\ngoal 1\n0-0-0\n", 0.0},
    // Down first drops the kind-0 pick, which sensible play never does.
    {"no drop", "size 3 2\nstart 0 0\ngoal 2\n0-0-0\n|   |\n1-1-1\n", 1.0},
};

TEST(Playouts, StaySensible) {
  for (const auto& c : kPlayCases) {
    const LevelData level = Level(c.text);
    EXPECT_DOUBLE_EQ(SensiblePlayouts(level, 200, 3).WinFraction(), c.winChance) << c.name;
    EXPECT_DOUBLE_EQ(SensibleWinChance(level, 20, 3), c.winChance) << c.name;
  }
  EXPECT_EQ(Difficulty(0.0), kUnwinnableDifficulty);
}

struct ElementCase {
  const char* name;
  std::string text;
  Element element;
  bool present, needed;
};

const ElementCase kElementCases[] = {
    {"a junction that must be crossed", "size 2 2\nstart 0 0\ngoal 1\n0 0\n|+|\n#-0\n",
     Element::Junction, true, true},
    {"a junction beside a way round", "size 2 2\nstart 0 0\ngoal 1\n0-0\n|+|\n#-0\n",
     Element::Junction, true, false},
    {"no junction", "size 3 1\nstart 0 0\ngoal 1\n0-0-0\n", Element::Junction, false, false},
    {"an empty junction in the way", "size 4 1\nstart 3 0\ngoal 1\n0-o-0-0\n",
     Element::EmptyJunction, true, true},
    {"an empty junction off the way", "size 3 2\nstart 0 0\ngoal 1\n0-0-0\n|\no # #\n",
     Element::EmptyJunction, true, false},
    {"a wrong choice of kind", kKindOrder, Element::KindOrder, true, true},
    {"kinds in one order only", "size 6 1\nstart 0 0\ngoal 2\n0-0-0-1-1-1\n", Element::KindOrder,
     false, false},
    {"a second kind", "size 6 1\nstart 0 0\ngoal 2\n0-0-0-1-1-1\n", Element::SecondKind, true,
     true},
    {"one kind", "size 3 1\nstart 0 0\ngoal 1\n0-0-0\n", Element::SecondKind, false, false},
    {"a decision", "size 3 2\nstart 0 0\ngoal 2\n0-0-0\n|   |\n1-1-1\n", Element::Decision, true,
     true},
    {"no decision", "size 3 1\nstart 0 0\ngoal 1\n0-0-0\n", Element::Decision, false, false},
};

TEST(Elements, ArePresentAndNeededAsTheLevelShows) {
  for (const auto& c : kElementCases) {
    const LevelData level = Level(c.text);
    const ElementUses uses = ElementsOf(level, SolveLevel(level));
    const ElementUse use = uses[static_cast<int>(c.element)];
    EXPECT_EQ(use.present, c.present) << c.name;
    EXPECT_EQ(use.needed, c.needed) << c.name;
  }
}

}  // namespace
