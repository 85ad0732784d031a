#include "puzzle/solver.h"

#include <array>
#include <bitset>
#include <functional>
#include <unordered_map>
#include <vector>

#include "puzzle/rules.h"

namespace {

constexpr int kMaxCells = (2 * kMaxLevelWidth - 1) * (2 * kMaxLevelHeight - 1);
using CellSet = std::bitset<kMaxCells>;

constexpr int kKindCount = 256;  // every kind byte; 0..6 diamonds, 7 EmptyNode
constexpr int kNoKind = -1;      // a link or junction cell
constexpr std::size_t kMemoLimit = 1'500'000;

constexpr int kWays = static_cast<int>(kDirections.size());

// The half-step grid as a graph of its open cells, indexed x * rows + y.
struct Graph {
  std::vector<std::array<int, kWays>> next;  // the open neighbour per direction, or -1
  std::vector<int> kind;                     // the diamond kind of a diamond cell, else kNoKind
  int start = 0;
  int realDiamonds = 0;  // open cells holding a diamond of kind 0..6, the start's included
};

Graph BuildGraph(const LevelData& level) {
  const int columns = level.CellColumns(), rows = level.CellRows();
  Graph graph;
  graph.next.assign(static_cast<std::size_t>(columns) * rows,
                    std::array<int, kWays>{-1, -1, -1, -1});
  graph.kind.assign(graph.next.size(), kNoKind);
  graph.start = 2 * level.startColumn * rows + 2 * level.startRow;
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      const int cell = x * rows + y;
      if (IsDiamondCell(x, y)) graph.kind[cell] = level.Kind(x / 2, y / 2);
      const bool open = level.Cell(x, y) == Open;
      if ((open || cell == graph.start) && graph.kind[cell] >= 0 && graph.kind[cell] != EmptyNode)
        ++graph.realDiamonds;
      for (int d = 0; d < kWays; ++d) {
        const int nx = x + kDirections[d].dx, ny = y + kDirections[d].dy;
        if (nx >= 0 && ny >= 0 && nx < columns && ny < rows && level.Cell(nx, ny) == Open)
          graph.next[cell][d] = nx * rows + ny;
      }
    }
  }
  return graph;
}

// Where the path stands and what the arrival rules have made of its picks.
struct Position {
  int head = 0;
  PickState picks;
};

// Entering `cell` for the first time.
Position Arrive(const Graph& graph, Position position, int cell) {
  position.head = cell;
  const int kind = graph.kind[cell];
  if (kind != kNoKind) position.picks = Arrive(position.picks, kind);
  return position;
}

struct MemoKey {
  CellSet free;
  int64_t position = 0;
  bool operator==(const MemoKey&) const = default;
};

struct MemoKeyHash {
  std::size_t operator()(const MemoKey& key) const {
    return std::hash<CellSet>{}(key.free) ^
           (std::hash<int64_t>{}(key.position) * 0x9E3779B97F4A7C15ULL);
  }
};

class Search {
 public:
  Search(const LevelData& level, const SolveOptions& options)
      : graph_(BuildGraph(level)),
        goal_(level.tripleGoal),
        options_(options),
        labels_(graph_.next.size(), 0) {
    needAll_ = 3 * goal_ == graph_.realDiamonds && graph_.kind[graph_.start] != EmptyNode;
    used_.set(graph_.start);
  }

  SolveResult Run() {
    const int startKind = graph_.kind[graph_.start];
    const Position root{graph_.start, {startKind, 1, 0}};
    SolveResult result;
    if (goal_ >= 0) result.paths = Count(root);
    result.nodes = nodes_;
    result.solvable = found_;
    result.keys = firstKeys_;
    if (found_ && !aborted_) result.wrongTurns = WrongTurns(root);
    result.decided = !aborted_;
    return result;
  }

 private:
  // The number of winning paths from `position`, up to the cap.
  int64_t Count(const Position& position) {
    if (position.picks.triples == goal_) {
      if (!found_) firstKeys_ = path_;
      found_ = true;
      return 1;
    }
    if (options_.nodeLimit > 0 && nodes_ >= options_.nodeLimit) aborted_ = true;
    if (aborted_) return 0;
    if (!options_.prune) {
      ++nodes_;
      return Expand(position);
    }
    // What follows depends only on the free cells the path can still reach.
    MemoKey key{{}, Pack(position)};
    const bool hopeful = Hopeful(position, key.free);
    if (hopeful) {
      if (const auto hit = memo_.find(key); hit != memo_.end()) return hit->second;
    }
    ++nodes_;
    if (!hopeful) return 0;
    const int64_t total = Expand(position);
    if (!aborted_ && memo_.size() < kMemoLimit) memo_.emplace(key, total);
    return total;
  }

  // The winning paths through each free neighbour, up to the cap.
  int64_t Expand(const Position& position) {
    int64_t total = 0;
    for (int d = 0; d < kWays && total < options_.pathCap && !aborted_; ++d) {
      const int cell = graph_.next[position.head][d];
      if (cell < 0 || used_.test(cell)) continue;
      total += Step(position, d);
    }
    return std::min(total, options_.pathCap);
  }

  int64_t Step(const Position& position, int direction) {
    const int cell = graph_.next[position.head][direction];
    used_.set(cell);
    path_.push_back(kDirections[direction].key);
    const int64_t count = Count(Arrive(graph_, position, cell));
    path_.pop_back();
    used_.reset(cell);
    return count;
  }

  static int64_t Pack(const Position& p) {
    return static_cast<int64_t>(p.head) << 32 | static_cast<int64_t>(p.picks.kind) << 24 |
           static_cast<int64_t>(p.picks.count) << 16 | p.picks.triples;
  }

  bool Countable(int kind, const Position& position) const {
    return kind >= 0 && (kind != EmptyNode || position.picks.kind == EmptyNode);
  }

  // False when no path from `position` can complete the goal: the threes that
  // the diamonds of the part of the field the path can still enter could
  // complete are too few, or (when every diamond must be lit) two of those
  // diamonds could only be the end of the path.
  // Also gathers the free cells the path can still reach into `reach`.
  bool Hopeful(const Position& position, CellSet& reach) {
    const bool carry = position.picks.count > 0 && PicksCompletable(position);
    if (needAll_ && position.picks.count > 0 && !carry) return false;
    const int mark = ++stamp_;
    bool hopeful = false;
    for (const int first : graph_.next[position.head]) {
      if (first < 0 || used_.test(first) || labels_[first] == mark) continue;
      hopeful = PartIsHopeful(position, carry, first, mark, reach) || hopeful;
    }
    return hopeful;
  }

  // Whether the three being collected can still be completed: enough free
  // diamonds of its kind lie within reach without crossing another kind.
  bool PicksCompletable(const Position& position) {
    const int mark = ++stamp_;
    int found = 0;
    queue_.assign(1, position.head);
    labels_[position.head] = mark;
    for (std::size_t at = 0; at < queue_.size(); ++at) {
      for (const int next : graph_.next[queue_[at]]) {
        if (next < 0 || used_.test(next) || labels_[next] == mark) continue;
        const int kind = graph_.kind[next];
        if (kind != kNoKind && kind != EmptyNode && kind != position.picks.kind) continue;
        if (kind == position.picks.kind && ++found + position.picks.count >= 3) return true;
        labels_[next] = mark;
        queue_.push_back(next);
      }
    }
    return false;
  }

  // Labels the part of the free cells that holds `first` with `mark`; `carry`:
  // the picks toward the current three can still count.
  bool PartIsHopeful(const Position& position, bool carry, int first, int mark, CellSet& reach) {
    std::array<int, kKindCount> kinds{};
    int deadEnds = 0;
    queue_.assign(1, first);
    labels_[first] = mark;
    for (std::size_t at = 0; at < queue_.size(); ++at) {
      const int cell = queue_[at];
      reach.set(cell);
      int freeWays = 0;
      for (const int next : graph_.next[cell]) {
        if (next < 0 || (used_.test(next) && next != position.head)) continue;
        ++freeWays;
        if (next == position.head || labels_[next] == mark) continue;
        labels_[next] = mark;
        queue_.push_back(next);
      }
      if (!Countable(graph_.kind[cell], position)) continue;
      ++kinds[graph_.kind[cell]];
      deadEnds += freeWays <= 1 ? 1 : 0;
    }
    if (carry) kinds[position.picks.kind] += position.picks.count;
    int lightable = 3 * position.picks.triples;
    for (const int count : kinds) lightable += count / 3 * 3;
    return lightable >= 3 * goal_ && !(needAll_ && deadEnds > 1);
  }

  int64_t WrongTurns(Position position) {
    int64_t wrong = 0;
    CellSet taken;
    for (const char key : std::string(firstKeys_)) {
      int chosen = 0;
      while (kDirections[chosen].key != key) ++chosen;
      for (int d = 0; d < kWays; ++d) {
        const int cell = graph_.next[position.head][d];
        if (d != chosen && cell >= 0 && !used_.test(cell) && Step(position, d) == 0) ++wrong;
      }
      const int cell = graph_.next[position.head][chosen];
      used_.set(cell);
      taken.set(cell);
      position = Arrive(graph_, position, cell);
    }
    used_ &= ~taken;
    return wrong;
  }

  const Graph graph_;
  const int goal_;
  const SolveOptions options_;
  bool needAll_ = false;
  CellSet used_;
  std::string path_, firstKeys_;
  bool found_ = false, aborted_ = false;
  int64_t nodes_ = 0;
  std::unordered_map<MemoKey, int64_t, MemoKeyHash> memo_;
  std::vector<int> labels_, queue_;
  int stamp_ = 0;
};

}  // namespace

SolveResult SolveLevel(const LevelData& level, const SolveOptions& options) {
  return Search(level, options).Run();
}
