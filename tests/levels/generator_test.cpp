/*
 * Generates levels from fixed seeds and judges them from outside: the made levels are solved or
 * measured again and held against the options asked for. Those checks lean on the solver, so one
 * test also compares its pruned search with a plain one. Two tests make levels in pairs from one
 * seed, with and without an option, to show that the option makes the difference. The last tests
 * feed short texts to the readers and check what comes back.
 */
#include "generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>

#include "generator_options.h"
#include "level_source.h"
#include "puzzle/level_file.h"

namespace {

// The kind alone does not decide: a node counts only if its own cell is 1 as well. Cells lie on a
// doubled grid with links between the nodes, so node (2, 1) is cell (4, 2).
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
    // EmptyNode sits in the same array as the diamond kinds, so it must go before the distinct
    // kinds are counted.
    kinds.erase(EmptyNode);
    EXPECT_EQ(static_cast<int>(kinds.size()), options.kinds);
    EXPECT_EQ(OpenEmptyNodes(level), options.emptyNodes);
    const int diamonds =
        static_cast<int>(level.kinds.size()) -
        static_cast<int>(std::count(level.kinds.begin(), level.kinds.end(), EmptyNode));
    // Every diamond must belong to a three, with none left over: a goal of 2 needs exactly 6
    // diamonds.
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
  // The first options are valid but ask for 50 wrong turns within five tries; each of the others
  // breaks one range: width 14, 8 kinds, no kinds, -1 EmptyNodes.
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
  // High enough that the path counts compared below are real totals; two searches stopped at a low
  // cap would agree without proving anything.
  plain.pathCap = 1'000'000;
  SolveOptions pruned = plain;
  pruned.prune = true;
  int unsolvable = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    // The sizes vary with the seed: seed 5 gives width 4 + 1 = 5, height 3 + 2 / 2 = 4 and 3
    // kinds, while seed 6 gives 4 by 3 with 2 kinds.
    const auto made =
        GenerateLevel(Options(4 + seed % 2, 3 + seed % 3 / 2, 2 + seed % 2, 1, 1, 4, seed));
    ASSERT_TRUE(made);
    LevelData level = made->level;
    // Every third seed stays as generated, which leaves 40 of the 60 levels shuffled. Only the
    // kinds move; the start and the links stay.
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

// Each option of the player's figures, asked alone on a small field where
// the level made without it falls outside, holds for the level made with it.
TEST(Generator, ShapesLevelsByThePlayersFigures) {
  struct Case {
    const char* name;
    GeneratorOptions plain;
    std::function<void(GeneratorOptions&)> ask;
    std::function<bool(const LevelData&)> holds;
  };
  // Solves the level afresh; the result is indexed by the Element's integer value.
  auto uses = [](const LevelData& level) { return ElementsOf(level, SolveLevel(level)); };
  const Case cases[] = {
      {"a junction needed", Options(5, 4, 3, 1, 1, 5, 1),
       [](GeneratorOptions& o) { o.need[static_cast<int>(Element::Junction)] = true; },
       [&](const LevelData& l) { return uses(l)[static_cast<int>(Element::Junction)].needed; }},
      {"no wrong choice of kind", Options(5, 4, 3, 1, 1, 5, 1),
       [](GeneratorOptions& o) { o.avoid[static_cast<int>(Element::KindOrder)] = true; },
       [&](const LevelData& l) { return !uses(l)[static_cast<int>(Element::KindOrder)].present; }},
      {"short traps", Options(5, 4, 3, 1, 1, 5, 5), [](GeneratorOptions& o) { o.maxTrap = 3; },
       [](const LevelData& l) { return SolveLevel(l).longestTrap <= 3; }},
      {"no more than two junctions and EmptyNodes side by side", Options(6, 4, 3, 2, 2, 6, 1),
       [](GeneratorOptions& o) { o.maxCluster = 2; },
       [](const LevelData& l) { return LargestCluster(l) <= 2; }},
      {"a difficulty in the band", Options(5, 4, 3, 1, 1, 5, 2),
       [](GeneratorOptions& o) {
         o.minDifficulty = 8;
         o.maxDifficulty = 14;
       },
       [](const LevelData& l) {
         const double d = MeasureLevel(l).difficulty;
         return d >= 8 && d <= 14;
       }},
  };
  for (const auto& c : cases) {
    // Both levels come from the same options and seed, so only the asked option can explain a
    // difference. A change to the generator may make a plain level hold by chance; that case then
    // needs another seed.
    const auto plain = GenerateLevel(c.plain);
    auto asked = c.plain;
    c.ask(asked);
    const auto made = GenerateLevel(asked);
    ASSERT_TRUE(plain && made) << c.name;
    EXPECT_FALSE(c.holds(plain->level)) << c.name << ": the fixture should need the option";
    EXPECT_TRUE(c.holds(made->level)) << c.name;
  }
}

// The threes of the first winning path, as the diamond cells of each.
std::vector<std::vector<std::pair<int, int>>> ThreesAlongThePath(const LevelData& level) {
  const std::string keys = SolveLevel(level).keys;
  // The path's keys do not include the start, so it is put in first, taken to be a diamond.
  std::vector<std::pair<int, int>> diamonds{{2 * level.startColumn, 2 * level.startRow}};
  int x = diamonds[0].first, y = diamonds[0].second;
  for (const char key : keys) {
    // Each key moves one cell, half the way between two nodes. From (0, 0), RRRR passes (1, 0) and
    // (3, 0), which are links, and adds the diamonds (2, 0) and (4, 0), completing one three.
    x += key == 'L' ? -1 : key == 'R' ? 1 : 0;
    y += key == 'U' ? -1 : key == 'D' ? 1 : 0;
    if (x % 2 == 0 && y % 2 == 0 && level.Kind(x / 2, y / 2) != EmptyNode)
      diamonds.push_back({x, y});
  }
  std::vector<std::vector<std::pair<int, int>>> threes;
  // Written as i + 2 < size, not i < size - 2, because the unsigned size would wrap below 2. One
  // or two diamonds left at the end form no three.
  for (std::size_t i = 0; i + 2 < diamonds.size(); i += 3)
    threes.push_back({diamonds[i], diamonds[i + 1], diamonds[i + 2]});
  return threes;
}

// Whether a three shares its kind with a three beside it on the field that is
// not next to it along the path.
bool OneColourHoldsThreesApart(const LevelData& level) {
  const auto threes = ThreesAlongThePath(level);
  auto kind = [&](std::pair<int, int> c) { return level.Kind(c.first / 2, c.second / 2); };
  // Starting at a + 2 skips the three that follows directly on the path. Node cells have even
  // coordinates, so a distance of 2 means neighbours in a row or column, never diagonal ones.
  for (std::size_t a = 0; a < threes.size(); ++a)
    for (std::size_t b = a + 2; b < threes.size(); ++b)
      for (const auto& p : threes[a])
        for (const auto& q : threes[b])
          if (kind(p) == kind(q) &&
              std::abs(p.first - q.first) + std::abs(p.second - q.second) == 2)
            return true;
  return false;
}

TEST(Generator, InterleavesKindsSoThatAColourIsNotOneThree) {
  int interleaved = 0, plain = 0;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    auto options = Options(7, 5, 7, 0, 0, 4, seed);
    const auto without = GenerateLevel(options);
    options.interleave = 100;
    const auto with = GenerateLevel(options);
    ASSERT_TRUE(without && with) << seed;
    plain += OneColourHoldsThreesApart(without->level) ? 1 : 0;
    interleaved += OneColourHoldsThreesApart(with->level) ? 1 : 0;
  }
  // Interleaving at 100 must show on all six seeds, and at least one seed must lack it without the
  // option, or the comparison would prove nothing.
  EXPECT_EQ(interleaved, 6);
  EXPECT_LT(plain, interleaved);
}

TEST(Generator, ReadsAndWritesElementLists) {
  std::array<bool, kElementCount> elements{};
  ASSERT_TRUE(ReadElements("junction,order", elements));
  // The list comes back in a fixed order, not the order it was read in.
  EXPECT_EQ(ElementList(elements), "order,junction");
  // The array still holds the two elements from before, so reading "none" has to clear them.
  ASSERT_TRUE(ReadElements("none", elements));
  EXPECT_EQ(ElementList(elements), "none");
  EXPECT_FALSE(ReadElements("junction,bridge", elements));
}

TEST(Generator, MeasuresClustersOfJunctionsAndEmptyNodes) {
  struct Case {
    const char* name;
    const char* text;
    int largest;
  };
  // In the texts a digit is a diamond of that kind, o an EmptyNode and + a junction between four
  // nodes. In the second case the junction at cell (1, 1) touches the EmptyNode at cell (0, 2) by
  // a corner, which makes a cluster of 2.
  const Case cases[] = {
      {"none", "size 3 1\nstart 0 0\ngoal 1\n0-0-0\n", 0},
      {"a junction beside an EmptyNode", "size 2 2\nstart 0 0\ngoal 1\n0-0\n|+|\no-0\n", 2},
      {"two junctions side by side", "size 3 2\nstart 0 0\ngoal 2\n0-0-0\n|+|+|\n0-0-0\n", 2},
      {"two junctions a diamond apart", "size 4 2\nstart 0 0\ngoal 2\n0-0 0-0\n|+| |+|\n0-0-0-0\n",
       1},
      {"the start is not counted", "size 2 1\nstart 0 0\ngoal 0\no-0\n", 0},
  };
  for (const auto& c : cases) {
    const auto level = ReadLevelSource(c.text);
    ASSERT_TRUE(level.value) << c.name << ": " << level.error;
    EXPECT_EQ(LargestCluster(*level.value), c.largest) << c.name;
  }
}

}  // namespace
