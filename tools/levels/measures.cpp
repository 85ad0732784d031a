/*
 * Rates how hard a level is by solving it and by playing it at random with a player's common
 * sense. A playout holds a Walk: SensibleRoutes lists the moves worth making, Take plays one, and
 * this repeats until the goal is met or no move is left. Plain playouts count wins, while weighted
 * ones follow winnable moves and estimate the same chance with less noise when wins are rare.
 * MeasureLevel joins these figures with the solver's result and the elements found in the level.
 */
#include "measures.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "puzzle/level_file.h"
#include "puzzle/level_graph.h"

namespace {

bool IsDiamond(int kind) { return kind >= 0 && kind != EmptyNode; }

// One playout's walk over the graph.
struct Walk {
  // Held by reference, so the graph must outlive the walk.
  const Graph& graph;
  const int goal;
  std::vector<char> used;
  Position at;
};

bool Free(const Walk& walk, int cell) { return cell >= 0 && !walk.used[cell]; }

// The ways from the UFO's cell to a free diamond cell over free link and
// junction cells, each as the cells it enters.
void Routes(Walk& walk, int from, std::vector<int>& route, std::vector<std::vector<int>>& routes) {
  // Searches depth first and stops each route at the first cell with a kind, an EmptyNode
  // included. Link cells are marked used only while the search is beyond them, so `used` ends as
  // it began. Two ways to the same diamond give two routes.
  for (const int next : walk.graph.next[from]) {
    if (!Free(walk, next)) continue;
    route.push_back(next);
    if (walk.graph.kind[next] != kNoKind) {
      routes.push_back(route);
    } else {
      walk.used[next] = 1;
      Routes(walk, next, route, routes);
      walk.used[next] = 0;
    }
    route.pop_back();
  }
}

// Whether the diamond on `cell` still has a way in: a free neighbour that
// leads on to another free cell or to the UFO.
bool HasWayIn(const Walk& walk, int cell, int head) {
  for (const int link : walk.graph.next[cell]) {
    if (!Free(walk, link)) continue;
    // The diamond itself is free and borders the link, so it must not count as its own way in. The
    // UFO's cell is already used and needs its own test.
    for (const int beyond : walk.graph.next[link])
      if (beyond != cell && (beyond == head || Free(walk, beyond))) return true;
  }
  return false;
}

// Whether, with `route` taken, some diamond near it is left without a way in.
bool Strands(Walk& walk, int from, const std::vector<int>& route) {
  // The route is marked as taken for the test and freed again below, so every exit must pass the
  // unmarking loop.
  for (const int c : route) walk.used[c] = 1;
  const int head = route.back();
  bool stranded = false;
  auto check = [&](int cell) {
    if (cell >= 0 && Free(walk, cell) && IsDiamond(walk.graph.kind[cell]) &&
        !HasWayIn(walk, cell, head))
      stranded = true;
  };
  // A way in consists of a link and the cell beyond it, so only diamonds within two steps of a
  // newly used cell can lose theirs.
  for (const int c : route)
    for (const int near : walk.graph.next[c]) {
      check(near);
      if (near >= 0)
        for (const int further : walk.graph.next[near]) check(further);
    }
  // The UFO also leaves `from`, so a diamond that had its way in from there may now be cut off.
  for (const int near : walk.graph.next[from])
    if (near >= 0)
      for (const int further : walk.graph.next[near]) check(further);
  for (const int c : route) walk.used[c] = 0;
  return stranded;
}

// The sensible routes from the UFO's cell; only those to the kind being
// collected when there are any.
std::vector<std::vector<int>> SensibleRoutes(Walk& walk) {
  std::vector<std::vector<int>> routes, sensible, sameKind;
  std::vector<int> route;
  Routes(walk, walk.at.head, route, routes);
  for (auto& r : routes) {
    const int kind = walk.graph.kind[r.back()];
    // With two of kind 0 in hand, a route to kind 1 would throw them away and is skipped. Right
    // after a triple the count is 0 and any kind will do; an EmptyNode never drops picks.
    const bool drops = IsDiamond(kind) && kind != walk.at.picks.kind && walk.at.picks.count > 0;
    if (drops || Strands(walk, walk.at.head, r)) continue;
    if (walk.at.picks.count > 0 && kind == walk.at.picks.kind)
      sameKind.push_back(std::move(r));
    else
      sensible.push_back(std::move(r));
  }
  return sameKind.empty() ? sensible : sameKind;
}

Walk StartWalk(const Graph& graph, int goal) {
  Walk walk{graph, goal, std::vector<char>(graph.next.size(), 0), StartOf(graph)};
  // StartOf has already counted the start diamond, so it is only marked here and not passed to
  // Arrive.
  walk.used[graph.start] = 1;
  return walk;
}

void Take(Walk& walk, const std::vector<int>& route) {
  for (const int cell : route) {
    walk.used[cell] = 1;
    walk.at = Arrive(walk.graph, walk.at, cell);
  }
}

bool PlayOnce(const Graph& graph, int goal, std::mt19937_64& rng) {
  Walk walk = StartWalk(graph, goal);
  // A route has one cell with a kind, its last, so the triples grow by at most one per move and
  // cannot jump past the goal. A goal of 0 is won at once.
  while (walk.at.picks.triples != goal) {
    const auto routes = SensibleRoutes(walk);
    if (routes.empty()) return false;
    // The draw is even over routes, not diamonds, so a diamond with more ways to it is chosen more
    // often.
    Take(walk, routes[rng() % routes.size()]);
  }
  return true;
}

// One playout that takes only routes from which the level can still be won,
// weighted by the share of the sensible routes that could win at each choice.
double WeightedPlayOnce(const Graph& graph, int goal, PositionJudge& judge, std::mt19937_64& rng) {
  Walk walk = StartWalk(graph, goal);
  double weight = 1;
  while (walk.at.picks.triples != goal) {
    const auto routes = SensibleRoutes(walk);
    std::vector<const std::vector<int>*> winning;
    for (const auto& route : routes) {
      const Position before = walk.at;
      Take(walk, route);
      if (judge.Winnable(walk.used, walk.at)) winning.push_back(&route);
      // Undoes the trial move. Clearing the whole route is right because Routes lists only cells
      // that were free.
      for (const int cell : route) walk.used[cell] = 0;
      walk.at = before;
    }
    if (winning.empty()) return 0;
    // Corrects for the losing routes left out of the draw: with 1 winning route of 4, then 2 of 2,
    // the weight is 0.25 * 1 = 0.25. The mean weight thus estimates how often PlayOnce wins, as
    // long as the judge refuses no winnable position.
    weight *= static_cast<double>(winning.size()) / static_cast<double>(routes.size());
    Take(walk, *winning[rng() % winning.size()]);
  }
  return weight;
}

// The level with every cell that `closes` picks closed.
template <typename Pick>
LevelData Closing(const LevelData& level, Pick closes) {
  LevelData closed = level;
  for (int x = 0; x < level.CellColumns(); ++x)
    for (int y = 0; y < level.CellRows(); ++y)
      if (closes(x, y)) closed.cells[x * level.CellRows() + y] = kFileClosed;
  // The kinds stay as they were; only the cell bytes change.
  return closed;
}

bool Winnable(const LevelData& level) { return SolveLevel(level).solvable; }

}  // namespace

PlayoutFigures SensiblePlayouts(const LevelData& level, int count, uint64_t seed) {
  const Graph graph = BuildGraph(level);
  std::mt19937_64 rng(seed);
  PlayoutFigures figures;
  for (int i = 0; i < count; ++i) {
    ++figures.played;
    // A negative goal can never be met, so it counts as a loss without a walk.
    figures.won += level.tripleGoal >= 0 && PlayOnce(graph, level.tripleGoal, rng) ? 1 : 0;
  }
  return figures;
}

double SensibleWinChance(const LevelData& level, int count, uint64_t seed) {
  // A count below 1 would otherwise divide by zero at the end.
  if (level.tripleGoal < 0 || count < 1) return 0;
  const Graph graph = BuildGraph(level);
  PositionJudge judge(level);
  std::mt19937_64 rng(seed);
  double total = 0;
  for (int i = 0; i < count; ++i) total += WeightedPlayOnce(graph, level.tripleGoal, judge, rng);
  return total / count;
}

const char* ElementName(Element element) {
  switch (element) {
    case Element::Decision:
      return "a decision";
    case Element::SecondKind:
      return "a second kind";
    case Element::KindOrder:
      return "the order of kinds";
    case Element::Junction:
      return "a junction";
    default:
      return "an empty junction";
  }
}

const char* ElementKey(Element element) {
  // Indexed by the enum's value, so the order here must follow that of Element.
  constexpr std::array<const char*, kElementCount> kKeys{"decision", "kinds", "order", "junction",
                                                         "empty"};
  return kKeys[static_cast<int>(element)];
}

// `solution` must come from solving this same level. Decisions and kinds count as needed whenever
// present; the two junction elements are tested by closing all such cells and solving again.
ElementUses ElementsOf(const LevelData& level, const SolveResult& solution) {
  auto isJunction = [&](int x, int y) {
    return x % 2 == 1 && y % 2 == 1 && level.Cell(x, y) == Open;
  };
  auto isEmptyJunction = [&](int x, int y) {
    // The start cell is left out, so the test never closes the cell the UFO stands on.
    const bool start = x == 2 * level.startColumn && y == 2 * level.startRow;
    return x % 2 == 0 && y % 2 == 0 && !start && level.Kind(x / 2, y / 2) == EmptyNode &&
           level.Cell(x, y) == Open;
  };
  auto any = [&](auto pick) {
    for (int x = 0; x < level.CellColumns(); ++x)
      for (int y = 0; y < level.CellRows(); ++y)
        if (pick(x, y)) return true;
    return false;
  };
  int kinds = 0;
  for (int kind = 0; kind < EmptyNode; ++kind)
    kinds += std::count(level.kinds.begin(), level.kinds.end(), kind) > 0 ? 1 : 0;
  ElementUses uses{};
  auto set = [&](Element element, bool present, bool needed) {
    uses[static_cast<int>(element)] = {present, present && needed};
  };
  set(Element::Decision, solution.wrongTurns > 0, true);
  set(Element::SecondKind, kinds > 1, true);
  set(Element::KindOrder, solution.kindOrderTurns > 0, true);
  // Knowing these first spares a solver run when the level has no such cell, as && then stops
  // early.
  const bool junctions = any(isJunction), emptyJunctions = any(isEmptyJunction);
  set(Element::Junction, junctions, junctions && !Winnable(Closing(level, isJunction)));
  set(Element::EmptyJunction, emptyJunctions,
      emptyJunctions && !Winnable(Closing(level, isEmptyJunction)));
  return uses;
}

// A logarithmic scale where each tenfold drop in the chance adds 10: 1 gives 0, 0.1 gives 10 and
// 0.01 gives 20. Zero has no logarithm and gets the fixed value.
double Difficulty(double winChance) {
  return winChance > 0 ? -10.0 * std::log10(winChance) : kUnwinnableDifficulty;
}

LevelMeasures MeasureLevel(const LevelData& level, const MeasureOptions& options) {
  SolveOptions solve;
  solve.groupingCap = options.groupingCap;
  LevelMeasures measures;
  // Solved first because ElementsOf reads its wrong turns and kind order turns. Both kinds of
  // playout start from the same seed, so a repeated call draws the same random numbers.
  measures.solution = SolveLevel(level, solve);
  measures.playouts = SensiblePlayouts(level, options.playouts, options.seed);
  measures.elements = ElementsOf(level, measures.solution);
  measures.winChance = SensibleWinChance(level, options.weightedPlayouts, options.seed);
  measures.difficulty = Difficulty(measures.winChance);
  return measures;
}
