#include "generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "generator_options.h"
#include "puzzle/level_file.h"

namespace {

int OpenEmptyNodes(const LevelData& level) {
  int count = 0;
  for (int c = 0; c < level.width; ++c)
    for (int r = 0; r < level.height; ++r)
      count += level.Kind(c, r) == EmptyNode && level.Cell(2 * c, 2 * r) == 1 ? 1 : 0;
  return count;
}

TEST(Generator, IsDeterministicForItsSeed) {
  const auto options = Options(5, 4, 3, 1, 1, 4, 7);
  const auto first = GenerateLevel(options);
  const auto again = GenerateLevel(options);
  auto otherSeed = options;
  otherSeed.seed = 8;
  const auto other = GenerateLevel(otherSeed);
  ASSERT_TRUE(first && again && other);
  EXPECT_EQ(SerializeLevel(first->level), SerializeLevel(again->level));
  EXPECT_NE(SerializeLevel(first->level), SerializeLevel(other->level));
}

TEST(Generator, MakesWinnableLevelsAsAskedInsideTheBand) {
  auto hard = Options(9, 6, 7, 3, 4, 16, 3);
  hard.maxPaths = 20;
  hard.minWrongTurns = 25;
  hard.minNodes = 300;
  for (const auto& options : {Options(3, 2, 1, 0, 0, 0, 1), Options(6, 4, 4, 2, 1, 5, 2), hard}) {
    const auto made = GenerateLevel(options);
    ASSERT_TRUE(made) << DescribeOptions(options);
    const LevelData& level = made->level;
    EXPECT_EQ(level.width, options.width);
    EXPECT_EQ(level.height, options.height);
    std::set<uint8_t> kinds(level.kinds.begin(), level.kinds.end());
    kinds.erase(EmptyNode);
    EXPECT_EQ(static_cast<int>(kinds.size()), options.kinds);
    EXPECT_EQ(OpenEmptyNodes(level), options.emptyNodes);
    const int diamonds =
        static_cast<int>(level.kinds.size()) -
        static_cast<int>(std::count(level.kinds.begin(), level.kinds.end(), EmptyNode));
    EXPECT_EQ(3 * level.tripleGoal, diamonds);
    const auto solved = SolveLevel(level);
    EXPECT_TRUE(solved.solvable);
    EXPECT_LE(solved.paths, options.maxPaths);
    EXPECT_GE(solved.wrongTurns, options.minWrongTurns);
    EXPECT_GE(solved.nodes, options.minNodes);
  }
}

TEST(Generator, GivesNothingWhenNoTryLandsInTheBandOrTheOptionsAreOutOfRange) {
  auto outOfBand = Options(3, 2, 1, 0, 0, 0, 1);
  outOfBand.minWrongTurns = 50;
  outOfBand.tries = 5;
  for (const auto& options :
       {outOfBand, Options(14, 2, 1, 0, 0, 0, 1), Options(3, 2, 8, 0, 0, 0, 1),
        Options(3, 2, 0, 0, 0, 0, 1), Options(3, 2, 1, -1, 0, 0, 1)})
    EXPECT_FALSE(GenerateLevel(options)) << DescribeOptions(options);
}

// The pruning and the memo only drop what cannot be won: on small generated
// levels, with their kinds shuffled so that many cannot be won, the search
// gives the same answers with them and without.
TEST(Solver, PruningKeepsEveryAnswer) {
  std::mt19937 shuffle(5);
  SolveOptions plain;
  plain.prune = false;
  plain.pathCap = 1'000'000;
  SolveOptions pruned = plain;
  pruned.prune = true;
  int unsolvable = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    const auto made =
        GenerateLevel(Options(4 + seed % 2, 3 + seed % 3 / 2, 2 + seed % 2, 1, 1, 4, seed));
    ASSERT_TRUE(made);
    LevelData level = made->level;
    if (seed % 3 != 0) std::shuffle(level.kinds.begin(), level.kinds.end(), shuffle);
    const auto a = SolveLevel(level, plain), b = SolveLevel(level, pruned);
    EXPECT_EQ(a.solvable, b.solvable) << seed;
    EXPECT_EQ(a.paths, b.paths) << seed;
    EXPECT_EQ(a.keys, b.keys) << seed;
    EXPECT_EQ(a.wrongTurns, b.wrongTurns) << seed;
    unsolvable += a.solvable ? 0 : 1;
  }
  EXPECT_GT(unsolvable, 10) << "the shuffles should make some levels unwinnable";
}

}  // namespace
