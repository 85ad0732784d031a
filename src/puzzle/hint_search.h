// The search behind a hint: from a position of play, the next half-step of a
// winning path, or how many steps back the nearest winnable position lies.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/level_file.h"
#include "puzzle/solver.h"

// Search nodes per tick's slice (a few milliseconds), and in all before the hint
// gives up (about 100 ms on one core).
constexpr int64_t kHintSliceNodes = 2048;
constexpr int64_t kHintNodeBudget = 60'000;

// A position to search from: the level's field (every cell that was ever
// open), the cells entered so far, and where the UFO stands with its picks.
struct HintPosition {
  LevelData field;
  std::vector<char> used;  // per cell, indexed x * rows + y
  Position at;
  bool operator==(const HintPosition& other) const;
};

// The position now and the ones before it on its path, one step back first,
// as far as the undo history goes.
struct HintQuestion {
  HintPosition now;
  std::vector<HintPosition> earlier;
};

enum class HintKind {
  Step,       // the half-step onto (x, y) keeps the level winnable
  GoBack,     // no way on: `stepsBack` steps back the level can be won again
  Restart,    // no way on, and none within the undo history
  Undecided,  // the search used up its nodes first
  Won,        // the goal is reached already
};

struct HintAnswer {
  HintKind kind = HintKind::Undecided;
  int x = 0, y = 0;
  int stepsBack = 0;
  bool operator==(const HintAnswer&) const = default;
};

// Searches within `limits.nodeLimit` nodes in all (0: no limit), asking
// `limits.checkpoint` between slices.
HintAnswer FindHint(const HintQuestion& question, const SolveOptions& limits);
