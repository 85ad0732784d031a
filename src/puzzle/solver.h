// An exact solver of levels: searches every path the rules of a move allow
// for one that completes `tripleGoal` threes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/level_file.h"
#include "puzzle/level_graph.h"
#include "puzzle/rules.h"

struct SolveOptions {
  int64_t pathCap = 1000;   // stop counting winning paths here
  int64_t nodeLimit = 0;    // give up after this many search nodes; 0: never
  bool prune = true;        // false: try every path, without pruning or memo
  int64_t groupingCap = 0;  // stop counting groupings here; 0: do not count them
  // Asked after every `checkEvery` search nodes; a false answer ends the
  // search as the node limit does. Lets a caller run the search in slices.
  std::function<bool()> checkpoint;
  int64_t checkEvery = 4096;
};

struct SolveResult {
  // false when the node limit or the checkpoint ended the search first: the figures are then
  // partial, and `solvable` says only whether a winning path was found by then.
  bool decided = true;
  bool solvable = false;
  std::string keys;        // one winning path: 'U', 'D', 'L', 'R', one per half-step
  int64_t paths = 0;       // winning paths, up to the cap
  int64_t nodes = 0;       // search nodes expanded
  int64_t wrongTurns = 0;  // moves off the winning path from which the level cannot be won
  // Of those, the ones a player can follow for three half-steps or more before
  // the dead end is certain, and the most half-steps any of them can be
  // followed. A dead end is certain where the pruning shows it: no way on, a
  // three that can no longer be completed, a diamond cut off, too few of a
  // kind left in reach, two diamonds that could each only end the path.
  int64_t longWrongTurns = 0;
  int longestTrap = 0;
  // Of the wrong turns, those taken with a free choice of kind (no picks
  // toward a three) toward a diamond of another kind than the path takes next.
  int64_t kindOrderTurns = 0;
  // The different ways the diamonds fall into threes over all winning paths
  // (which threes, not their order), up to `groupingCap`.
  int64_t groupings = 0;
  bool groupingsExact = true;  // false: the count ran out of room first and is a lower bound
};

SolveResult SolveLevel(const LevelData& level, const SolveOptions& options = {});

// From a position part way along a path: `used` per cell of the level's graph
// (the UFO's cell included), `at` where the UFO stands and its picks. Finds the
// winning paths and one of them; the wrong turns and groupings stay uncounted.
SolveResult SolveFrom(const LevelData& level, const std::vector<char>& used, const Position& at,
                      const SolveOptions& options = {});

// Tells, for positions part way along a path through one level, whether the
// level can still be won from them, keeping what it learns between questions.
class PositionJudge {
 public:
  explicit PositionJudge(const LevelData& level);
  ~PositionJudge();
  PositionJudge(const PositionJudge&) = delete;
  PositionJudge& operator=(const PositionJudge&) = delete;

  // `used`: per cell of the level's graph, whether the path has entered it
  // (the UFO's cell included); `at`: where the UFO stands and its picks.
  bool Winnable(const std::vector<char>& used, const Position& at);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
