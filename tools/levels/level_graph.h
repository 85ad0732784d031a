// A level's half-step grid as the graph of its open cells, and the arrival
// rules on it: what the solver searches and the playouts walk.
#pragma once

#include <array>
#include <vector>

#include "puzzle/level_file.h"

constexpr int kNoKind = -1;  // a link or junction cell

// The directions in the order the Board tries them.
constexpr std::array<char, 4> kKeys{'U', 'D', 'L', 'R'};
constexpr std::array<int, 4> kDx{0, 0, -1, 1};
constexpr std::array<int, 4> kDy{-1, 1, 0, 0};

// The open cells, indexed x * rows + y.
struct Graph {
  std::vector<std::array<int, 4>> next;  // the open neighbour per direction, or -1
  std::vector<int> kind;                 // the diamond kind of a diamond cell, else kNoKind
  int start = 0;
  int realDiamonds = 0;  // open cells holding a diamond of kind 0..6, the start's included
};

Graph BuildGraph(const LevelData& level);

// What the arrival rules have made of the picks so far.
struct Position {
  int head = 0;
  int pickKind = 0, pickCount = 0, tripleCount = 0;
};

// The position at the start: on the start diamond, its first pick.
Position StartOf(const Graph& graph);

// The arrival rules on entering `cell` for the first time.
Position Arrive(const Graph& graph, Position position, int cell);
