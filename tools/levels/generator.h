// The level generator: lays a winning path first, gives its diamonds kinds in
// threes, opens the path's cells and then decoy links, and keeps the level only
// when the solver proves it can be won with a difficulty inside the band.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "puzzle/level_file.h"
#include "puzzle/solver.h"

struct GeneratorOptions {
  int width = 3, height = 2;
  int kinds = 1;       // kinds of diamond, 1..7
  int emptyNodes = 0;  // open EmptyNodes on the laid path
  int junctions = 0;   // junction crossings on the laid path
  int decoys = 0;      // extra open links (and junctions, when there are any) off the path
  int holes = 0;       // diamond places left closed
  uint64_t seed = 1;
  // The band of difficulty a level must lie in.
  int64_t minNodes = 0, maxNodes = 200'000;
  int64_t minPaths = 1, maxPaths = 1'000;
  int64_t minWrongTurns = 0;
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
