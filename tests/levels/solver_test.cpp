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

}  // namespace
