// The rules of a move, written once for the board, the solver, the level
// generator and the hint: the four directions of a half-step, in the order a
// tick tries them, and what arriving on a diamond does to the picks.
#pragma once

#include <array>
#include <cstdint>

#include "puzzle/level_file.h"

struct Direction {
  char key;    // the letter of a path: 'U', 'D', 'L', 'R'
  int dx, dy;  // in half-step cells
};

inline constexpr std::array<Direction, 4> kDirections{{
    {'U', 0, -1},
    {'D', 0, 1},
    {'L', -1, 0},
    {'R', 1, 0},
}};

// Diamonds taken together, all of one kind.
constexpr int kTripleSize = 3;

// A diamond or an EmptyNode stands on each cell of even x and even y; the
// other cells are links and junctions, where an arrival changes nothing.
constexpr bool IsDiamondCell(int x, int y) { return x % 2 == 0 && y % 2 == 0; }

// The picks toward the current three, and the threes completed.
struct PickState {
  int32_t kind = 0;
  int32_t count = 0;
  int32_t triples = 0;
  bool operator==(const PickState&) const = default;
};

enum class Arrival {
  None,       // an EmptyNode while another kind is collected
  Picked,     // the next pick of the kind collected
  Dropped,    // another kind: the picks so far are lost, this one starts anew
  Completed,  // the last pick of a three
};

// Arriving on a diamond (or EmptyNode) that is neither picked nor lit yet.
constexpr Arrival ArrivalOn(const PickState& picks, int kind) {
  if (kind == picks.kind)
    return picks.count + 1 == kTripleSize ? Arrival::Completed : Arrival::Picked;
  return kind == EmptyNode ? Arrival::None : Arrival::Dropped;
}

constexpr PickState After(PickState picks, Arrival arrival, int kind) {
  switch (arrival) {
    case Arrival::None:
      break;
    case Arrival::Picked:
      ++picks.count;
      break;
    case Arrival::Dropped:
      picks.kind = kind;
      picks.count = 1;
      break;
    case Arrival::Completed:
      picks.count = 0;
      ++picks.triples;
      break;
  }
  return picks;
}

constexpr PickState Arrive(const PickState& picks, int kind) {
  return After(picks, ArrivalOn(picks, kind), kind);
}
