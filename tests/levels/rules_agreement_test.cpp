// The board's tick and the solver read the rules of a move from one core; this
// checks that they agree on generated levels: every winning path the board
// can be walked along, found by trying each open neighbour from every
// position it reaches, is one the solver counts, from the start and from
// every position on the way, and the solver's first path is the board's first.
#include <gtest/gtest.h>

#include <string>

#include "generator.h"
#include "generator_options.h"
#include "puzzle/board_test_support.h"
#include "puzzle/hint.h"
#include "puzzle/rules.h"
#include "puzzle/solver.h"

namespace {

struct Tally {
  int64_t paths = 0;
  std::string first;
};

// One half-step through BoardTick, then the glide to rest unless it won.
void StepOnBoard(const Direction& direction) {
  fake::state().keysDown.insert(ArrowKeyCode(direction.key));
  play::Tick();
  fake::state().keysDown.erase(ArrowKeyCode(direction.key));
  if (board.tripleCount != board.tripleGoal) play::Tick(8);
}

SolveOptions EveryPath(bool prune) {
  SolveOptions options;
  options.pathCap = 1'000'000;
  options.prune = prune;
  return options;
}

// The winning paths on from the board's position; checks on the way that the
// solver, started from each position reached, counts as many.
int64_t CountBoardPaths(std::string& path, Tally& tally) {
  if (board.tripleCount == board.tripleGoal) {
    if (tally.paths++ == 0) tally.first = path;
    return 1;
  }
  const HintPosition here = PositionOf(CurrentPosition(), board.tripleGoal);
  const Board before = board;
  const PlayerProgress playerBefore = player;
  int64_t paths = 0;
  for (const Direction& direction : kDirections) {
    const int x = board.ufoX + direction.dx, y = board.ufoY + direction.dy;
    if (x < 0 || y < 0 || x >= board.links.columns || y >= board.links.rows) continue;
    if (board.links.at(x, y).state != Open) continue;
    StepOnBoard(direction);
    EXPECT_EQ(board.ufoX, x) << path << direction.key;
    EXPECT_EQ(board.ufoY, y) << path << direction.key;
    path.push_back(direction.key);
    paths += CountBoardPaths(path, tally);
    path.pop_back();
    board = before;
    player = playerBefore;
  }
  for (const bool prune : {true, false})
    EXPECT_EQ(SolveFrom(here.field, here.used, here.at, EveryPath(prune)).paths, paths)
        << "from " << path << (prune ? "" : ", without pruning");
  return paths;
}

class RulesAgree : public play::BoardTest {
 protected:
  void Check(const LevelData& level, const std::string& name) {
    fixture::WriteLevel("level01", level);
    LoadLevel("level01");
    Tally walked;
    std::string path;
    CountBoardPaths(path, walked);
    for (const bool prune : {true, false}) {
      const SolveResult solved = SolveLevel(level, EveryPath(prune));
      EXPECT_EQ(solved.paths, walked.paths) << name << (prune ? "" : ", without pruning");
      EXPECT_EQ(solved.solvable, walked.paths > 0) << name;
      EXPECT_EQ(solved.keys, walked.first) << name;
    }
  }
};

TEST_F(RulesAgree, OnGeneratedLevelsAndTheirVariantsWithOneKindChanged) {
  const GeneratorOptions kShapes[] = {
      Options(3, 2, 1, 0, 0, 3), Options(3, 3, 2, 1, 0, 4), Options(4, 2, 2, 0, 1, 3),
      Options(4, 3, 2, 1, 1, 2), Options(4, 3, 3, 1, 0, 3),
  };
  int checked = 0;
  for (GeneratorOptions options : kShapes) {
    options.maxPaths = 200;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      options.seed = seed;
      const auto made = GenerateLevel(options);
      if (!made) continue;
      const std::string name = DescribeOptions(options);
      Check(made->level, name);
      // A kind changed somewhere along the field makes threes break or form
      // elsewhere, and often a level that cannot be won.
      LevelData changed = made->level;
      uint8_t& kind = changed.kinds[seed % changed.kinds.size()];
      kind = kind == EmptyNode ? 0 : static_cast<uint8_t>((kind + 1) % (options.kinds + 1));
      Check(changed, name + ", one kind changed");
      ++checked;
    }
  }
  EXPECT_GT(checked, 10) << "the generator made too few of the levels asked for";
}

}  // namespace
