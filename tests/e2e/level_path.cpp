/*
 * Loads a level, has the solver find its winning keys, and turns those keys into a driver script
 * or into the scores they should earn. ScoresOfPath sends a Walker along the keys, one half-step
 * each, without running the program.
 */
#include "level_path.h"

#include <stdexcept>

#include "buttons.h"
#include "game_run.h"
#include "omega_api.h"
#include "puzzle/game_LEVEL.h"
#include "puzzle/solver.h"

namespace e2e {
namespace {

constexpr int kGlideTicks = 8;
constexpr int32_t kStepCost = 5;
constexpr int32_t kThreePoints = 250;

// Positions count half-steps, so column 3 is x = 6. The diamond under the start is already picked
// when the walk begins. The level is held by reference and must outlive the walker.
struct Walker {
  const LevelData& level;
  LevelScores scores;
  int x = 2 * level.startColumn, y = 2 * level.startRow;
  PickState picks{level.Kind(level.startColumn, level.startRow), 1, 0};
  int previousThreeKind = -1;

  void Step(char key) {
    for (const Direction& direction : kDirections) {
      if (direction.key != key) continue;
      x += direction.dx;
      y += direction.dy;
    }
    // The cost comes off before this step's points are added, and at a score of 0 a step is free
    // and leaves moveScore alone too.
    if (scores.score > 0) {
      scores.score -= kStepCost;
      scores.moveScore += kStepCost;
    }
    if (!IsDiamondCell(x, y)) return;
    const PickState before = picks;
    picks = Arrive(picks, level.Kind(x / 2, y / 2));
    if (picks.triples > before.triples) ScoreThree(before.kind);
  }

  void ScoreThree(int kind) {
    // From 0, a first three gives 250. Two half-steps later, a second of the same kind adds 500:
    // score 250 - 10 + 500 = 740, levelScore 750, moveScore 10.
    const int32_t points = kind == previousThreeKind ? 2 * kThreePoints : kThreePoints;
    scores.score += points;
    scores.levelScore += points;
    previousThreeKind = kind;
  }
};

}  // namespace

LevelData ReadGameLevel(int number) {
  const auto file = std::filesystem::path(GAME_DIR) / "Data/LEVELS" / (LevelName(number) + ".lem");
  const std::string bytes = ReadText(file);
  const auto level =
      ParseLevel(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!level) throw std::runtime_error("not a level file: " + file.string());
  return *level;
}

std::string WinningPath(const LevelData& level) {
  const SolveResult result = SolveLevel(level);
  // Throwing here keeps a test from playing a path that wins nothing.
  if (!result.solvable) throw std::runtime_error("the level cannot be won");
  return result.keys;
}

LevelScores ScoresOfPath(const LevelData& level, std::string_view path, int32_t startScore) {
  Walker walker{level, {startScore, 0, 0}};
  for (const char key : path) walker.Step(key);
  return walker.scores;
}

Script PlayPath(std::string_view path) {
  Script script;
  for (const char key : path) script.Hold(ArrowKeyCode(key), kGlideTicks).Tick();
  return script;
}

Script ToLevelOne(std::string_view traceFile) {
  Script script;
  script.Trace(traceFile).Tick(kStartScreenTicks);
  script.Type("Ann").Settle().Press(OE_KeyEnter).Click(kDialogOk);
  return script.Click(kAdventure).Settle().Click(kMapPlay).Settle();
}

}  // namespace e2e
