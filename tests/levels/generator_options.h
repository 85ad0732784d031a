// Generator options for the level tests, in one call.
#pragma once

#include <cstdint>

#include "generator.h"

// Sets the six shape figures and the seed by position; fields it leaves alone, such as maxPaths or
// tries, keep their defaults until callers set them.
inline GeneratorOptions Options(int width, int height, int kinds, int emptyNodes, int junctions,
                                int decoys, uint64_t seed = 1) {
  GeneratorOptions options;
  options.width = width;
  options.height = height;
  options.kinds = kinds;
  options.emptyNodes = emptyNodes;
  options.junctions = junctions;
  options.decoys = decoys;
  options.seed = seed;
  return options;
}
