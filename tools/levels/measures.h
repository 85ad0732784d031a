// Figures of a level as a player meets it, besides the solver's: random
// sensible playouts, the elements the level shows and whether it needs them,
// and the difficulty that orders the levels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "puzzle/level_file.h"
#include "puzzle/solver.h"

struct PlayoutFigures {
  int played = 0, won = 0;
  double WinFraction() const { return played > 0 ? static_cast<double>(won) / played : 0.0; }
};

// `count` random playouts from the start, the same for the same `seed`. Each
// goes diamond to diamond (over links and junctions) and stays sensible: it
// never drops picks toward a three, never leaves a diamond without a way in,
// and takes a diamond of the kind it is collecting whenever one is a move away.
// A playout ends won at `tripleGoal` threes, lost when no sensible move is left.
PlayoutFigures SensiblePlayouts(const LevelData& level, int count, uint64_t seed);

// The chance that one sensible playout wins, estimated from `count` playouts
// that take only moves from which the level can still be won, each weighted
// by the share of sensible moves that could win at every choice. Unlike the
// share of plain playouts won it stays measurable when that is far below
// one in a million.
double SensibleWinChance(const LevelData& level, int count, uint64_t seed);

// What a level can teach, in the order the levels bring it in.
enum class Element { Decision, SecondKind, KindOrder, Junction, EmptyJunction };
constexpr int kElementCount = 5;
const char* ElementName(Element element);
// The short name the tools' options use: decision, kinds, order, junction, empty.
const char* ElementKey(Element element);

struct ElementUse {
  bool present = false;
  bool needed = false;  // the level cannot be won without it
};
using ElementUses = std::array<ElementUse, kElementCount>;

// A decision: a wrong turn off the winning path. A second kind: diamonds of
// two kinds or more. Kind order: a wrong turn toward another kind with no
// picks held. These are needed where present. A junction or an empty junction
// (an open EmptyNode) is needed when the level cannot be won with every one
// of them closed.
ElementUses ElementsOf(const LevelData& level, const SolveResult& solution);

struct MeasureOptions {
  int playouts = 20'000;
  int weightedPlayouts = 500;
  uint64_t seed = 1;
  int64_t groupingCap = 100;
};

struct LevelMeasures {
  SolveResult solution;
  PlayoutFigures playouts;
  double winChance = 0;  // SensibleWinChance
  ElementUses elements{};
  // The main measure, rising with difficulty: how unlikely a sensible
  // playout is to win, in tenths of a decimal order (see Difficulty).
  double difficulty = 0;
};

LevelMeasures MeasureLevel(const LevelData& level, const MeasureOptions& options = {});

// -10 * log10 of the chance that a sensible playout wins: 10 for one in ten,
// 30 for one in a thousand; kUnwinnableDifficulty when sensible play never wins.
constexpr double kUnwinnableDifficulty = 999;
double Difficulty(double winChance);
