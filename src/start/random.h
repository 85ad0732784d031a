// The program's uniform random generator, seeded once at start.
#pragma once

#include <cstdint>

// A whole number from 0 to n - 1 (0 when n is below 1).
int32_t Random(int32_t n);
void SeedRandom(uint32_t seed);
