// An exact solver of levels: searches every path the rules of a move allow
// for one that completes `tripleGoal` threes.
#pragma once

#include <cstdint>
#include <string>

#include "puzzle/level_file.h"
#include "puzzle/rules.h"

struct SolveOptions {
  int64_t pathCap = 1000;  // stop counting winning paths here
  int64_t nodeLimit = 0;   // give up after this many search nodes; 0: never
  bool prune = true;       // false: try every path, without pruning or memo
};

struct SolveResult {
  // false when the node limit ended the search first: the figures are then
  // partial, and `solvable` says only whether a winning path was found by then.
  bool decided = true;
  bool solvable = false;
  std::string keys;        // one winning path: 'U', 'D', 'L', 'R', one per half-step
  int64_t paths = 0;       // winning paths, up to the cap
  int64_t nodes = 0;       // search nodes expanded
  int64_t wrongTurns = 0;  // moves off the winning path from which the level cannot be won
};

SolveResult SolveLevel(const LevelData& level, const SolveOptions& options = {});
