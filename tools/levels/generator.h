// The level generator: lays a winning path first, gives its diamonds kinds in
// threes, opens the path's cells and then decoy links, and keeps the level only
// when the solver proves it can be won with a difficulty inside the band.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "measures.h"
#include "puzzle/level_file.h"
#include "puzzle/solver.h"

struct GeneratorOptions {
  int width = 3, height = 2;
  int kinds = 1;       // kinds of diamond, 1..7
  int emptyNodes = 0;  // open EmptyNodes on the laid path
  int junctions = 0;   // junction crossings on the laid path
  int decoys = 0;      // extra open links (and junctions, when there are any) off the path
  int holes = 0;       // diamond places left closed
  // Percent of threes that take the kind of a three beside them on the field
  // that is not next along the path, so that one colour holds several threes
  // and following it can lead astray; decoys between such diamonds come first.
  int interleave = 0;
  int maxCluster = 0;  // largest group of junctions and EmptyNodes close together; 0: any
  uint64_t seed = 1;
  // The band of difficulty a level must lie in.
  int64_t minNodes = 0, maxNodes = 200'000;
  int64_t minPaths = 1, maxPaths = 1'000;
  int64_t minWrongTurns = 0;
  int maxTrap = 1'000;  // the longest trap, in half-steps
  int64_t minGroupings = 1;
  double minDifficulty = 0, maxDifficulty = kUnwinnableDifficulty - 1;
  // Elements the level must need, and elements it must not show.
  std::array<bool, kElementCount> need{}, avoid{};
  int tries = 2'000;
};

struct GeneratedLevel {
  LevelData level;
  SolveResult solution;
  int attempt = 0;  // the try that made it, counted from 1
};

// Deterministic for the options; nothing when no try lands in the band, or
// for options out of range (a size that does not fit the screen, kinds not
// 1..7, a negative count, maxPaths below 1).
std::optional<GeneratedLevel> GenerateLevel(const GeneratorOptions& options);

// The level_generate options that make this level again.
std::string DescribeOptions(const GeneratorOptions& options);

// Elements by their short names, comma-separated: decision, kinds, order,
// junction, empty. False for an unknown name.
bool ReadElements(const std::string& names, std::array<bool, kElementCount>& elements);
std::string ElementList(const std::array<bool, kElementCount>& elements);

// The most junctions and open EmptyNodes that lie in one group, each beside
// another of the group: two half-steps apart along a row or column, or one
// across and one down.
int LargestCluster(const LevelData& level);
