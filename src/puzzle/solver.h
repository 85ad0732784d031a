// An exact solver of levels: searches every path the rules of a move allow
// for one that completes `tripleGoal` threes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "puzzle/level_file.h"
#include "puzzle/rules.h"

struct SolveOptions {
  int64_t pathCap = 1000;  // stop counting winning paths here
  int64_t nodeLimit = 0;   // give up after this many search nodes; 0: never
  bool prune = true;       // false: try every path, without pruning or memo
  bool wrongTurns = true;  // false: find the paths and leave the wrong turns uncounted
  // Asked after every `checkEvery` search nodes; a false answer ends the
  // search as the node limit does. Lets a caller run the search in slices.
  std::function<bool()> checkpoint;
  int64_t checkEvery = 4096;
};

// Where a path stands: its half-step cell, which it can never enter again,
// and its picks.
struct PathStart {
  int x = 0, y = 0;
  PickState picks;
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
};

// From the level's start: its start diamond is the first pick of its kind.
SolveResult SolveLevel(const LevelData& level, const SolveOptions& options = {});

// From a position of play: every cell `level` marks open is still free to
// enter, the threes already made count toward `tripleGoal`.
SolveResult SolveFrom(const LevelData& level, const PathStart& from,
                      const SolveOptions& options = {});
