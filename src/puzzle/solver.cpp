#include "puzzle/solver.h"

#include <array>
#include <bitset>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "puzzle/level_graph.h"
#include "puzzle/rules.h"

namespace {

constexpr int kMaxCells = (2 * kMaxLevelWidth - 1) * (2 * kMaxLevelHeight - 1);
using CellSet = std::bitset<kMaxCells>;

constexpr int kKindCount = 256;  // every kind byte; 0..6 diamonds, 7 EmptyNode
constexpr int kLongTrap = 3;     // half-steps from which a wrong turn counts as long
constexpr std::size_t kMemoLimit = 1'500'000;
constexpr std::size_t kGroupingStates = 500'000;  // positions the grouping count may visit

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

// What the search learns of a position: its winning paths, up to the cap,
// and the most half-steps a path from it can take before the pruning shows
// that it cannot win (which matters for a position without a winning path).
struct Outcome {
  int64_t paths = 0;
  int trap = 0;
};

// A position of the grouping count: where the search stands, and which
// diamonds its threes so far and its picks are (a hash that ignores order).
struct GroupingKey {
  MemoKey state;
  uint64_t grouping = 0;
  bool operator==(const GroupingKey&) const = default;
};

struct GroupingKeyHash {
  std::size_t operator()(const GroupingKey& key) const {
    return MemoKeyHash{}(key.state) ^ (key.grouping * 0xBF58476D1CE4E5B9ULL);
  }
};

uint64_t Mix(uint64_t value) {
  value += 0x9E3779B97F4A7C15ULL;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

// An order-free hash of a set of cells.
uint64_t HashOfCells(const std::vector<int>& cells) {
  uint64_t hash = 0;
  for (const int cell : cells) hash += Mix(static_cast<uint64_t>(cell));
  return Mix(hash);
}

class Search {
 public:
  Search(const LevelData& level, const SolveOptions& options)
      : graph_(BuildGraph(level)),
        goal_(level.tripleGoal),
        options_(options),
        labels_(graph_.next.size(), 0),
        nextCheck_(options.checkEvery) {
    for (const uint8_t cell : level.cells) open_.push_back(cell == Open);
    needAll_ = 3 * goal_ == graph_.realDiamonds && graph_.kind[graph_.start] != EmptyNode;
    used_.set(graph_.start);
  }

  SolveResult Run() {
    const Position root = StartOf(graph_);
    SolveResult result;
    if (goal_ >= 0) result.paths = Count(root).paths;
    result.nodes = nodes_;
    result.solvable = found_;
    result.keys = firstKeys_;
    if (found_ && !aborted_) WrongTurns(root, result);
    result.decided = !aborted_;
    if (found_ && !aborted_ && options_.prune && options_.groupingCap > 0) {
      std::vector<int> picks{graph_.start};
      CountGroupings(root, 0, picks);
      result.groupings = static_cast<int64_t>(groupings_.size());
      result.groupingsExact = groupingStates_.size() < kGroupingStates;
    }
    return result;
  }

  // Whether a path on from `at`, with the cells in `used` entered, can win.
  bool WinnableFrom(const std::vector<char>& used, const Position& at) {
    if (goal_ < 0) return false;
    for (std::size_t cell = 0; cell < used.size(); ++cell) used_.set(cell, used[cell] != 0);
    return Count(at).paths > 0;
  }

  // The winning paths on from `at`, and the first of them.
  SolveResult From(const std::vector<char>& used, const Position& at) {
    for (std::size_t cell = 0; cell < used.size(); ++cell) used_.set(cell, used[cell] != 0);
    // Every diamond still free, the picks so far among them, must end in a
    // three when they are exactly the threes still wanted.
    int left = at.picks.count;
    for (std::size_t cell = 0; cell < open_.size(); ++cell)
      left += open_[cell] && !used_.test(cell) && IsDiamond(graph_.kind[cell]) ? 1 : 0;
    needAll_ = 3 * (goal_ - at.picks.triples) == left && at.picks.kind != EmptyNode;
    SolveResult result;
    if (goal_ >= 0) result.paths = Count(at).paths;
    result.nodes = nodes_;
    result.solvable = found_;
    result.keys = firstKeys_;
    result.decided = !aborted_;
    return result;
  }

 private:
  // The number of winning paths from `position`, up to the cap.
  Outcome Count(const Position& position) {
    if (position.picks.triples == goal_) {
      if (!found_) firstKeys_ = path_;
      found_ = true;
      return {1, 0};
    }
    if (options_.nodeLimit > 0 && nodes_ >= options_.nodeLimit) aborted_ = true;
    if (options_.checkpoint && nodes_ >= nextCheck_) {
      nextCheck_ = nodes_ + options_.checkEvery;
      if (!options_.checkpoint()) aborted_ = true;
    }
    if (aborted_) return {};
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
    if (!hopeful) return {};
    const Outcome total = Expand(position);
    if (!aborted_ && memo_.size() < kMemoLimit) memo_.emplace(key, total);
    return total;
  }

  // The winning paths through each free neighbour, up to the cap.
  Outcome Expand(const Position& position) {
    Outcome total;
    for (int d = 0; d < kWays && total.paths < options_.pathCap && !aborted_; ++d) {
      const int cell = graph_.next[position.head][d];
      if (cell < 0 || used_.test(cell)) continue;
      const Outcome next = Step(position, d);
      total.paths += next.paths;
      total.trap = std::max(total.trap, next.trap + 1);
    }
    total.paths = std::min(total.paths, options_.pathCap);
    return total;
  }

  Outcome Step(const Position& position, int direction) {
    const int cell = graph_.next[position.head][direction];
    used_.set(cell);
    path_.push_back(kDirections[direction].key);
    const Outcome outcome = Count(Arrive(graph_, position, cell));
    path_.pop_back();
    used_.reset(cell);
    return outcome;
  }

  // Gathers the groupings of the winning paths from `position`; `threes` is
  // the hash of the threes completed so far, `picks` the diamonds picked
  // toward the current one. Skips what the count has shown cannot be won and
  // a position already met with the same threes and picks.
  void CountGroupings(const Position& position, uint64_t threes, std::vector<int>& picks) {
    if (position.picks.triples == goal_) {
      groupings_.insert(threes);
      return;
    }
    if (static_cast<int64_t>(groupings_.size()) >= options_.groupingCap ||
        groupingStates_.size() >= kGroupingStates)
      return;
    GroupingKey key{{{}, Pack(position)}, threes ^ Mix(HashOfCells(picks))};
    if (!Hopeful(position, key.state.free)) return;
    if (const auto known = memo_.find(key.state); known != memo_.end() && known->second.paths == 0)
      return;
    if (!groupingStates_.insert(key).second) return;
    for (int d = 0; d < kWays; ++d) {
      const int cell = graph_.next[position.head][d];
      if (cell < 0 || used_.test(cell)) continue;
      const Position next = Arrive(graph_, position, cell);
      std::vector<int> nextPicks = picks;
      uint64_t nextThrees = threes;
      const bool picked = next.picks.kind != position.picks.kind ||
                          next.picks.count != position.picks.count ||
                          next.picks.triples != position.picks.triples;
      if (next.picks.triples > position.picks.triples) {
        nextPicks.push_back(cell);
        nextThrees ^= HashOfCells(nextPicks);
        nextPicks.clear();
      } else if (picked && next.picks.count == 1) {
        nextPicks.assign(1, cell);
      } else if (picked) {
        nextPicks.push_back(cell);
      }
      used_.set(cell);
      CountGroupings(next, nextThrees, nextPicks);
      used_.reset(cell);
    }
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

  // The moves off the first winning path that cannot win, and how far each
  // can be followed: the move itself and the half-steps after it until the
  // pruning shows the dead end.
  void WrongTurns(Position position, SolveResult& result) {
    const std::vector<int> kindsAhead = KindsAhead(position);
    CellSet taken;
    for (std::size_t step = 0; step < firstKeys_.size(); ++step) {
      int chosen = 0;
      while (kDirections[chosen].key != firstKeys_[step]) ++chosen;
      for (int d = 0; d < kWays; ++d) {
        const int cell = graph_.next[position.head][d];
        if (d == chosen || cell < 0 || used_.test(cell)) continue;
        const Outcome turn = Step(position, d);
        if (turn.paths > 0) continue;
        ++result.wrongTurns;
        result.longWrongTurns += turn.trap + 1 >= kLongTrap ? 1 : 0;
        result.longestTrap = std::max(result.longestTrap, turn.trap + 1);
        const int kind = KindAhead(position.head, d);
        if (position.picks.count == 0 && IsDiamond(kind) && kind != kindsAhead[step])
          ++result.kindOrderTurns;
      }
      const int cell = graph_.next[position.head][chosen];
      used_.set(cell);
      taken.set(cell);
      position = Arrive(graph_, position, cell);
    }
    used_ &= ~taken;
  }

  static bool IsDiamond(int kind) { return kind >= 0 && kind != EmptyNode; }

  // Before each step of the first winning path, the kind of the next diamond it reaches.
  std::vector<int> KindsAhead(Position position) const {
    std::vector<int> kinds(firstKeys_.size(), kNoKind);
    std::vector<int> cells;
    for (const char key : firstKeys_) {
      int d = 0;
      while (kDirections[d].key != key) ++d;
      position.head = graph_.next[position.head][d];
      cells.push_back(position.head);
    }
    int ahead = kNoKind;
    for (std::size_t step = cells.size(); step-- > 0;) {
      if (IsDiamond(graph_.kind[cells[step]])) ahead = graph_.kind[cells[step]];
      kinds[step] = ahead;
    }
    return kinds;
  }

  // The kind of the diamond a move from `cell` reaches straight on: the next
  // cell's, or when that is a link, the one beyond it.
  int KindAhead(int cell, int direction) const {
    const int next = graph_.next[cell][direction];
    if (graph_.kind[next] != kNoKind) return graph_.kind[next];
    const int beyond = graph_.next[next][direction];
    return beyond < 0 ? kNoKind : graph_.kind[beyond];
  }

  const Graph graph_;
  const int goal_;
  const SolveOptions options_;
  bool needAll_ = false;
  CellSet used_;
  std::string path_, firstKeys_;
  bool found_ = false, aborted_ = false;
  int64_t nodes_ = 0;
  std::unordered_map<MemoKey, Outcome, MemoKeyHash> memo_;
  std::unordered_set<uint64_t> groupings_;
  std::unordered_set<GroupingKey, GroupingKeyHash> groupingStates_;
  std::vector<int> labels_, queue_;
  int stamp_ = 0;
  int64_t nextCheck_;
  std::vector<bool> open_;  // per cell: open in the level
};

SolveOptions FirstPathOnly() {
  SolveOptions options;
  options.pathCap = 1;
  return options;
}

}  // namespace

struct PositionJudge::State {
  Search search;
};

PositionJudge::PositionJudge(const LevelData& level)
    : state_(std::make_unique<State>(State{Search(level, FirstPathOnly())})) {}

PositionJudge::~PositionJudge() = default;

bool PositionJudge::Winnable(const std::vector<char>& used, const Position& at) {
  return state_->search.WinnableFrom(used, at);
}

SolveResult SolveLevel(const LevelData& level, const SolveOptions& options) {
  return Search(level, options).Run();
}

SolveResult SolveFrom(const LevelData& level, const std::vector<char>& used, const Position& at,
                      const SolveOptions& options) {
  return Search(level, options).From(used, at);
}
