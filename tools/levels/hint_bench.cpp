// hint_bench [--playouts N] [--budget NODES] LEVEL...: times the hint's search
// from many positions of each level: the start, every position along the
// solver's path, and every position of N random playouts (default 20) that
// avoid dropping picks where they can. Each search has the game's node budget
// (or NODES; 0: none); the undo
// history it may look back on is the game's too (30 positions). Prints one
// Markdown row per level: the positions, the search time's median, 99th
// percentile and worst, and how many positions the budget left unanswered.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "cli_args.h"
#include "level_source.h"
#include "puzzle/hint_search.h"
#include "puzzle/level_graph.h"
#include "puzzle/rules.h"

namespace {

constexpr std::size_t kHistoryBack = 30;

// A position reached by playing the rules on the level's graph.
struct Walk {
  Graph graph;
  HintPosition position;
  std::deque<HintPosition> earlier;  // newest first

  explicit Walk(const LevelData& level) : graph(BuildGraph(level)) {
    position.field = level;
    position.used.assign(graph.next.size(), 0);
    position.at = StartOf(graph);
    position.used[position.at.head] = 1;
  }

  std::vector<int> Ways() const {
    std::vector<int> ways;
    for (int d = 0; d < kWays; ++d) {
      const int cell = graph.next[position.at.head][d];
      if (cell >= 0 && position.used[cell] == 0) ways.push_back(d);
    }
    return ways;
  }

  bool Drops(int d) const {
    const int kind = graph.kind[graph.next[position.at.head][d]];
    if (kind == kNoKind || position.at.picks.count == 0) return false;
    return ArrivalOn(position.at.picks, kind) == Arrival::Dropped;
  }

  void Step(int d) {
    earlier.push_front(position);
    if (earlier.size() > kHistoryBack) earlier.pop_back();
    const int cell = graph.next[position.at.head][d];
    position.used[cell] = 1;
    position.at = Arrive(graph, position.at, cell);
  }

  HintQuestion Question() const { return {position, {earlier.begin(), earlier.end()}}; }
};

struct Timing {
  std::vector<double> milliseconds;
  int unanswered = 0;
};

void Time(const Walk& walk, int64_t budget, Timing& timing) {
  SolveOptions limits;
  limits.nodeLimit = budget;
  const HintQuestion question = walk.Question();
  const auto start = std::chrono::steady_clock::now();
  const HintAnswer answer = FindHint(question, limits);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  timing.milliseconds.push_back(took.count());
  if (answer.kind == HintKind::Undecided) ++timing.unanswered;
}

void AlongPath(const LevelData& level, const std::string& keys, int64_t budget, Timing& timing) {
  Walk walk(level);
  Time(walk, budget, timing);
  for (const char key : keys) {
    for (int d = 0; d < kWays; ++d)
      if (kDirections[d].key == key) walk.Step(d);
    Time(walk, budget, timing);
  }
}

void Playout(const LevelData& level, std::mt19937& random, int64_t budget, Timing& timing) {
  Walk walk(level);
  for (;;) {
    Time(walk, budget, timing);
    std::vector<int> ways = walk.Ways();
    std::vector<int> keeping;
    std::ranges::copy_if(ways, std::back_inserter(keeping), [&](int d) { return !walk.Drops(d); });
    if (!keeping.empty()) ways = keeping;
    if (ways.empty()) return;
    walk.Step(ways[random() % ways.size()]);
  }
}

double Percentile(std::vector<double> values, double fraction) {
  std::ranges::sort(values);
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  CliArgs args(argc, argv);
  const int playouts = static_cast<int>(args.Number("playouts", 20));
  const int64_t budget = args.Number("budget", kHintNodeBudget);
  if (!args.Error().empty() || args.Plain().empty()) {
    std::fprintf(stderr, "usage: hint_bench [--playouts N] [--budget NODES] LEVEL...\n");
    return 2;
  }
  std::printf("| level | positions | median ms | p99 ms | worst ms | unanswered |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const std::string& file : args.Plain()) {
    const auto level = ReadLevelAnyForm(file);
    if (!level.value) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), level.error.c_str());
      return 2;
    }
    Timing timing;
    SolveOptions onePath;
    onePath.pathCap = 1;
    AlongPath(*level.value, SolveLevel(*level.value, onePath).keys, budget, timing);
    std::mt19937 random(1);
    for (int i = 0; i < playouts; ++i) Playout(*level.value, random, budget, timing);
    std::printf("| %s | %zu | %.2f | %.2f | %.2f | %d |\n", file.c_str(),
                timing.milliseconds.size(), Percentile(timing.milliseconds, 0.5),
                Percentile(timing.milliseconds, 0.99),
                *std::ranges::max_element(timing.milliseconds), timing.unanswered);
  }
  return 0;
}
