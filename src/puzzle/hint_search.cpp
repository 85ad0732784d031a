#include "puzzle/hint_search.h"

#include <algorithm>
#include <optional>

namespace {

HintAnswer StepAlong(const HintPosition& position, char key) {
  const int rows = position.field.CellRows();
  const int x = position.at.head / rows, y = position.at.head % rows;
  for (const Direction& direction : kDirections)
    if (direction.key == key) return {HintKind::Step, x + direction.dx, y + direction.dy};
  return {};
}

// Searches `position` with what is left of the budget; nothing when it runs out.
std::optional<SolveResult> Solve(const HintPosition& position, SolveOptions& limits) {
  const SolveResult result = SolveFrom(position.field, position.used, position.at, limits);
  if (!result.decided) return std::nullopt;
  if (limits.nodeLimit > 0)
    limits.nodeLimit = std::max<int64_t>(1, limits.nodeLimit - result.nodes);
  return result;
}

// The same in a slice of its own, so that a slice never holds several searches.
std::optional<SolveResult> SolveNext(const HintPosition& position, SolveOptions& limits) {
  if (limits.checkpoint && !limits.checkpoint()) return std::nullopt;
  return Solve(position, limits);
}

}  // namespace

bool HintPosition::operator==(const HintPosition& other) const {
  return used == other.used && at.head == other.at.head && at.picks == other.at.picks &&
         field.cells == other.field.cells && field.kinds == other.field.kinds &&
         field.tripleGoal == other.field.tripleGoal;
}

// The positions of the undo history lie on one path, so once a position can
// be won every earlier one can, and once one is lost every later one is: the
// nearest winnable one is found by halving.
HintAnswer FindHint(const HintQuestion& question, const SolveOptions& limits) {
  SolveOptions left = limits;
  left.pathCap = 1;
  const auto now = Solve(question.now, left);
  if (!now) return {HintKind::Undecided};
  if (now->solvable) {
    if (now->keys.empty()) return {HintKind::Won};
    return StepAlong(question.now, now->keys.front());
  }
  int lost = 0, won = static_cast<int>(question.earlier.size());  // steps back
  if (won == 0) return {HintKind::Restart};
  const auto oldest = SolveNext(question.earlier.back(), left);
  if (!oldest) return {HintKind::Undecided};
  if (!oldest->solvable) return {HintKind::Restart};
  while (won - lost > 1) {
    const int middle = (lost + won) / 2;
    const auto there = SolveNext(question.earlier[middle - 1], left);
    if (!there) return {HintKind::Undecided};
    (there->solvable ? won : lost) = middle;
  }
  return {HintKind::GoBack, 0, 0, won};
}
