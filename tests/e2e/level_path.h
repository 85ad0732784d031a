// A level of the game folder played by its solver's path: the key presses
// that win it and the points the rules give for them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "puzzle/level_file.h"
#include "script.h"

namespace e2e {

// data/levels/levelNN.lem of the built game folder.
LevelData ReadGameLevel(int number);

// One winning path: 'U', 'D', 'L', 'R', one per half-step.
std::string WinningPath(const LevelData& level);

struct LevelScores {
  int32_t score = 0, levelScore = 0, moveScore = 0;
};

// The scores after walking `path` from a total of `startScore`: 5 per
// half-step moved from the score while it is above 0, 250 per three and 250
// more for a three of the kind of the three before it. A winning path never
// drops a pick, so the walk need not model that.
LevelScores ScoresOfPath(const LevelData& level, std::string_view path, int32_t startScore);

// Each half-step: its arrow held for the 8 ticks of the glide, then one spare
// tick at rest.
Script PlayPath(std::string_view path);

// The first start as a new player, Ann, onto level 1, traced into `traceFile`.
Script ToLevelOne(std::string_view traceFile);

}  // namespace e2e
