#include "puzzle/solver.h"

#include <gtest/gtest.h>

#include <string>

#include "level_source.h"

namespace {

LevelData Level(const std::string& text) {
  auto read = ReadLevelSource(text);
  EXPECT_TRUE(read.value) << read.error;
  return read.value.value_or(LevelData{});
}

// Three kind-0 diamonds; the hole at the bottom left leaves the junction as
// the only way from the top left to the bottom right.
constexpr const char* kJunctionGrid = "0 0\n|+|\n#-0\n";

struct Case {
  const char* name;
  std::string text;
  bool solvable;
  int64_t paths;     // -1: not checked
  const char* keys;  // nullptr: not checked
};

const Case kCases[] = {
    {"only through a junction", "size 2 2\nstart 0 0\ngoal 1\n" + std::string(kJunctionGrid), true,
     1, "DRDRUU"},
    {"the same without the junction", "size 2 2\nstart 0 0\ngoal 1\n0 0\n| |\n#-0\n", false, 0,
     nullptr},
    {"kinds in threes", "size 6 1\nstart 0 0\ngoal 2\n0-0-0-1-1-1\n", true, 1, "RRRRRRRRRR"},
    {"a wrong kind order", "size 6 1\nstart 0 0\ngoal 2\n0-0-1-0-1-1\n", false, 0, nullptr},
    {"a dropped pair still leaves one three", "size 6 1\nstart 0 0\ngoal 1\n0-0-1-0-0-0\n", true, 1,
     "RRRRRRRRRR"},
    {"two threes of one kind running", "size 6 1\nstart 0 0\ngoal 2\n0-0-0-0-0-0\n", true, 1,
     nullptr},
    {"an EmptyNode inside a three", "size 4 1\nstart 3 0\ngoal 1\n0-o-0-0\n", true, 1, "LLLLLL"},
    {"diamonds split into two parts", "size 3 2\nstart 0 0\ngoal 2\n0-0-0\n\n1-1-1\n", false, 0,
     nullptr},
    {"every way round a full field", "size 3 2\nstart 0 0\ngoal 2\n0-0-0\n| | |\n0-0-0\n", true, 3,
     nullptr},
    {"a 1 x 1 level with goal 0", "size 1 1\nstart 0 0\ngoal 0\n0\n", true, 1, ""},
    {"a 1 x 1 level with goal 1", "size 1 1\nstart 0 0\ngoal 1\n0\n", false, 0, nullptr},
    {"goal 0 is won standing still", "size 3 1\nstart 1 0\ngoal 0\n0-0-0\n", true, 1, ""},
    {"a goal above the threes there are", "size 3 1\nstart 0 0\ngoal 2\n0-0-0\n", false, 0,
     nullptr},
    {"a negative goal is never reached", "size 3 1\nstart 0 0\ngoal -1\n0-0-0\n", false, 0,
     nullptr},
};

TEST(Solver, AnswersHandMadeLevels) {
  for (const auto& c : kCases) {
    const auto result = SolveLevel(Level(c.text));
    EXPECT_TRUE(result.decided) << c.name;
    EXPECT_EQ(result.solvable, c.solvable) << c.name;
    if (c.paths >= 0) {
      EXPECT_EQ(result.paths, c.paths) << c.name;
    }
    if (c.keys) {
      EXPECT_EQ(result.keys, c.keys) << c.name;
    }
  }
}

TEST(Solver, ProvesSplitDiamondsUnsolvableWithoutSearching) {
  const auto result = SolveLevel(Level("size 3 2\nstart 0 0\ngoal 2\n0-0-0\n\n1-1-1\n"));
  EXPECT_FALSE(result.solvable);
  EXPECT_LE(result.nodes, 1);
}

TEST(Solver, ProvesTwoDeadEndDiamondsUnsolvableWithoutSearching) {
  // The bottom left and bottom middle diamonds have one way each: only one of them can end the
  // path.
  const auto result = SolveLevel(Level("size 3 2\nstart 1 0\ngoal 2\n0-0-0\n|   |\n0 0-0\n"));
  EXPECT_FALSE(result.solvable);
  EXPECT_LE(result.nodes, 1);
}

TEST(Solver, CountsWinningPathsUpToTheCap) {
  const auto level = Level("size 3 2\nstart 0 0\ngoal 2\n0-0-0\n| | |\n0-0-0\n");
  SolveOptions options;
  options.pathCap = 2;
  EXPECT_EQ(SolveLevel(level, options).paths, 2);
}

TEST(Solver, CountsTheWrongTurnsOffTheWinningPath) {
  // Going down first drops into the bottom row, which cannot come back up.
  const auto result = SolveLevel(Level("size 3 2\nstart 0 0\ngoal 2\n0-0-0\n|   |\n1-1-1\n"));
  EXPECT_EQ(result.keys, "RRRRDDLLLL");
  EXPECT_EQ(result.wrongTurns, 1);
}

TEST(Solver, GivesUpUndecidedAtTheNodeLimitKeepingAPathFoundByThen) {
  SolveOptions options;
  options.nodeLimit = 2;
  const auto early = SolveLevel(Level("size 6 1\nstart 0 0\ngoal 2\n0-0-0-1-1-1\n"), options);
  EXPECT_FALSE(early.decided);
  EXPECT_FALSE(early.solvable);
  options.nodeLimit = 12;
  const auto later =
      SolveLevel(Level("size 3 2\nstart 0 0\ngoal 2\n0-0-0\n| | |\n0-0-0\n"), options);
  EXPECT_FALSE(later.decided);
  EXPECT_TRUE(later.solvable);
  EXPECT_EQ(later.keys, "DDRRUURRDD");
  EXPECT_LT(later.paths, 3) << "of the three there are";
}

// After the three of kind 0 the UFO stands on the top middle diamond with a
// free choice of kind: down to kind 2 is a wrong turn, because that three
// ends in a corner with the kind-1 three left behind. The dead end is certain
// on the kind-2 diamond, which splits the field into two parts. The other
// wrong turn, near the end from the bottom middle diamond up onto the link to
// the used top middle one, is not a choice of kind.
constexpr const char* kKindOrder = "size 5 2\nstart 0 0\ngoal 3\n0-0-0-1-1\n    |   |\n2-2-2-o-1\n";

// One kind on a 3 x 3 field without the link from the left middle diamond to
// the centre: starting to the right from the bottom left corner loses, but
// the loss only shows on the tenth half-step, when the path reaches the top
// middle diamond and cuts the centre off from the top left corner.
constexpr const char* kLongTrap =
    "size 3 3\nstart 0 2\ngoal 3\n3-3-3\n| | |\n3 3-3\n| | |\n3-3-3\n";

struct PlayerFigures {
  const char* name;
  std::string text;
  int64_t wrongTurns, longWrongTurns;
  int longestTrap;
  int64_t kindOrderTurns;
};

const PlayerFigures kPlayerFigures[] = {
    // Going down first drops the kind-0 pick on the next diamond: certain at once.
    {"a dead end seen at once", "size 3 2\nstart 0 0\ngoal 2\n0-0-0\n|   |\n1-1-1\n", 1, 0, 1, 0},
    {"a wrong choice of kind", kKindOrder, 2, 0, 2, 1},
    {"a trap of ten half-steps", kLongTrap, 4, 1, 10, 0},
    {"no wrong turn on a corridor", "size 6 1\nstart 0 0\ngoal 2\n0-0-0-1-1-1\n", 0, 0, 0, 0},
};

TEST(Solver, MeasuresHowFarWrongTurnsLeadBeforeTheirDeadEnd) {
  for (const auto& c : kPlayerFigures) {
    const auto result = SolveLevel(Level(c.text));
    ASSERT_TRUE(result.solvable) << c.name;
    EXPECT_EQ(result.wrongTurns, c.wrongTurns) << c.name;
    EXPECT_EQ(result.longWrongTurns, c.longWrongTurns) << c.name;
    EXPECT_EQ(result.longestTrap, c.longestTrap) << c.name;
    EXPECT_EQ(result.kindOrderTurns, c.kindOrderTurns) << c.name;
  }
}

TEST(Solver, CountsGroupingsOfThreesNotPaths) {
  // Three paths round the full 3 x 2 field: along the top row and back, or
  // down and round either way; the last two make the same two threes.
  SolveOptions options;
  options.groupingCap = 10;
  const auto round =
      SolveLevel(Level("size 3 2\nstart 0 0\ngoal 2\n0-0-0\n| | |\n0-0-0\n"), options);
  EXPECT_EQ(round.paths, 3);
  EXPECT_EQ(round.groupings, 2);
  EXPECT_TRUE(round.groupingsExact);
  // Detours through the junction give more paths but the same threes.
  const auto detours = SolveLevel(Level("size 2 2\nstart 0 0\ngoal 1\n0-0\n|+|\no-0\n"), options);
  EXPECT_GT(detours.paths, 1);
  EXPECT_EQ(detours.groupings, 1);
  options.groupingCap = 1;
  EXPECT_EQ(
      SolveLevel(Level("size 3 2\nstart 0 0\ngoal 2\n0-0-0\n| | |\n0-0-0\n"), options).groupings, 1)
      << "up to the cap";
  EXPECT_EQ(SolveLevel(Level(kKindOrder)).groupings, 0) << "not counted without a cap";
}

}  // namespace
