// The hint (the H key on the play screen): the hint's search (hint_search.h)
// runs from the position the player stands in. From a position that can still be won the
// cell of the next half-step of a winning path glows; from one that cannot,
// the message dialog tells how many steps back the nearest winnable position
// lies, or to restart. A hint costs kHintCost points.
//
// The search runs on a worker thread in slices, one slice per tick, while the
// frame thread waits for that slice alone: the frame never waits longer than
// one slice, and the tick an answer arrives on is the same on every run.
#pragma once

#include <cstdint>

#include "puzzle/game_LEVEL.h"
#include "puzzle/hint_search.h"

constexpr int32_t kHintCost = 20;       // points, never taking a score below 0
constexpr int32_t kHintGlowTicks = 94;  // about a second and a half

// A position of the board (or of its undo history) to search from.
HintPosition PositionOf(const TUndo& position, int32_t tripleGoal);

// The board's position and the ones its undo history can step back to.
HintQuestion QuestionOfBoard();

// What the play screen shows of a hint: the glowing cell while ticksLeft > 0.
struct HintGlow {
  int32_t x = 0, y = 0;
  int32_t ticksLeft = 0;
};
extern HintGlow hintGlow;

// The H key. Starts a search from the board's position; while the step last
// shown has not been taken, shows it again at no cost.
void AskHint();
// Every play tick, after the board's: runs one slice of a search, shows its
// answer once there is one (and takes its cost), and runs the glow down. A
// search or glow for a position the board has left is dropped.
void HintTick();
// Drops any search and glow.
void ForgetHint();
// The glow's alpha, pulsing while it lasts.
int32_t HintGlowAlpha();
