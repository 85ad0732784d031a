// A level's half-step grid as the graph of its open cells, and the arrival
// rules on it: what the solver searches and the level tools' playouts walk.
#pragma once

#include <array>
#include <vector>

#include "puzzle/level_file.h"
#include "puzzle/rules.h"

constexpr int kNoKind = -1;  // a link or junction cell
constexpr int kWays = static_cast<int>(kDirections.size());

// The open cells, indexed x * rows + y.
struct Graph {
  std::vector<std::array<int, kWays>> next;  // the open neighbour per direction, or -1
  std::vector<int> kind;                     // the diamond kind of a diamond cell, else kNoKind
  int start = 0;
  int realDiamonds = 0;  // open cells holding a diamond of kind 0..6, the start's included
};

Graph BuildGraph(const LevelData& level);

// Where the path stands and what the arrival rules have made of its picks.
struct Position {
  int head = 0;
  PickState picks;
};

// The position at the start: on the start diamond, its first pick.
Position StartOf(const Graph& graph);

// Entering `cell` for the first time.
Position Arrive(const Graph& graph, Position position, int cell);
