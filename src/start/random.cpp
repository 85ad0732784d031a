/*
 * Draws from one shared generator, so the seed fixes the whole sequence.
 */
#include "start/random.h"

#include <random>

namespace {
std::mt19937 generator;
}

int32_t Random(int32_t n) {
  // For n = 0 the distribution's range would be 0 to -1, which it does not allow.
  if (n < 1) return 0;
  return std::uniform_int_distribution<int32_t>(0, n - 1)(generator);
}

void SeedRandom(uint32_t seed) { generator.seed(seed); }
