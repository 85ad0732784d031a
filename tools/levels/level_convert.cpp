// level_convert FROM TO
//
// Converts a level between its source form and its .lem form (or copies it
// within one form); each side's form follows from its name: ".lem" or not.
#include <cstdio>

#include "level_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: level_convert FROM TO\n");
    return 2;
  }
  const auto level = ReadLevelAnyForm(argv[1]);
  if (!level.value) {
    std::fprintf(stderr, "%s: %s\n", argv[1], level.error.c_str());
    return 1;
  }
  if (const auto error = WriteLevelAnyForm(argv[2], *level.value); !error.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
    return 1;
  }
  return 0;
}
