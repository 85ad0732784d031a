/*
 * Builds puzzle levels by trial: each try lays a random walk over a grid of half-steps, gives its
 * places kinds, opens extra cells beside it and has the solver measure the result. GenerateLevel
 * runs the tries, each with a fresh Generator and its own seed, and returns the first level that
 * passes InBand and then ShapedAsAsked. Within a try, Make places the holes, walks, trims the walk
 * to whole threes and passes it to Build, so best_ and the list of places must stay in step. The
 * text helpers convert options and element sets to and from command-line form.
 */
#include "generator.h"

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <vector>

#include "puzzle/rules.h"

namespace {

// A position in half-steps: both coordinates even is a diamond place, one odd is a link, both odd
// is a junction. A field of 3 by 2 places has 5 by 3 cells.
struct Cell {
  int x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

// One diamond-to-diamond move of the laid path: the half-steps it passes,
// the last being the diamond it reaches.
struct Move {
  std::vector<Cell> cells;
  bool junction = false;
};

// Steps of the walk that may look for onward moves in one try; it bounds the backtracking, which
// could otherwise grow exponentially with the field.
constexpr int kWalkBudget = 20'000;

// Each cap is one above the band's upper limit, so that a count over the limit can be told from
// one that just meets it: with maxPaths 1'000 the cap is 1'001, and a count of 1'001 fails.
SolveOptions BandSearch(const GeneratorOptions& options) {
  SolveOptions solve;
  solve.pathCap = options.maxPaths + 1;
  solve.nodeLimit = options.maxNodes + 1;
  return solve;
}

// One try at a level. Make is meant to run once per object, because the start, the holes and a
// completed walk stay marked in used_.
class Generator {
 public:
  Generator(const GeneratorOptions& options, uint64_t seed)
      : options_(options),
        rng_(seed),
        columns_(2 * options.width - 1),
        rows_(2 * options.height - 1),
        used_(static_cast<std::size_t>(columns_) * rows_, 0) {}

  std::optional<LevelData> Make() {
    const Cell start{2 * Below(options_.width), 2 * Below(options_.height)};
    Mark(start, 1);
    PlaceHoles(start);
    walk_.clear();
    best_.clear();
    budget_ = kWalkBudget;
    Extend(start, 1, 0);
    // places[0] is the start and places[i + 1] is where best_[i] ends, so there is one more place
    // than there are moves.
    std::vector<Cell> places{start};
    for (const auto& move : best_) places.push_back(move.cells.back());
    // A walk may fall short of its target by a tenth, and two places more.
    if (static_cast<int>(places.size()) + 2 + Target() / 10 < Target()) return std::nullopt;
    // The start always holds a diamond, so it is left out here and added back below. Fewer than
    // two others cannot make a single three.
    const int diamondsLeft = static_cast<int>(places.size()) - 1 - options_.emptyNodes;
    if (diamondsLeft < 2) return std::nullopt;
    // Cuts the path's tail until the diamonds divide by three. With 21 places and 2 EmptyNodes,
    // diamondsLeft is 18 and 19 % 3 drops one place, leaving 18 diamonds among 20 places.
    const int trimmed = (diamondsLeft + 1) % 3;
    places.resize(places.size() - trimmed);
    // Build opens the cells of each move in best_, so the moves to the dropped places must go as
    // well.
    best_.resize(best_.size() - trimmed);
    return Build(places);
  }

 private:
  // The diamond places the walk should cover.
  int Target() const { return options_.width * options_.height - options_.holes; }

  // A number from 0 to n - 1; n must be above zero. The engine's sequence is fixed by the
  // standard, while the results of the standard distributions and std::shuffle may differ between
  // libraries, so drawing this way keeps a seed's results the same.
  int Below(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }

  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
      std::swap(items[i], items[Below(i + 1)]);
  }

  bool Inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < columns_ && c.y < rows_; }
  // Cells are stored column by column, the same layout as level.cells in Build. The cell must be
  // inside the field; Free checks that first.
  uint8_t& Used(Cell c) { return used_[static_cast<std::size_t>(c.x) * rows_ + c.y]; }
  bool Free(Cell c) { return Inside(c) && !Used(c); }
  void Mark(Cell c, uint8_t value) { Used(c) = value; }
  static Cell Plus(Cell a, Cell b) { return {a.x + b.x, a.y + b.y}; }
  static bool IsDiamond(Cell c) { return IsDiamondCell(c.x, c.y); }

  // The moves from diamond `from` over free cells: straight through a link,
  // or, while junctions are wanted, through link, junction, link.
  std::vector<Move> Moves(Cell from, bool withJunctions) {
    std::vector<Move> moves;
    for (const Direction& direction : kDirections) {
      const Cell step{direction.dx, direction.dy};
      const Cell link = Plus(from, step), to = Plus(link, step);
      if (!Free(link)) continue;
      if (Free(to)) moves.push_back({{link, to}, false});
      if (withJunctions) AddJunctionMoves(from, link, step, moves);
    }
    return moves;
  }

  void AddJunctionMoves(Cell from, Cell link, Cell step, std::vector<Move>& moves) {
    for (const int side : {-1, 1}) {
      // Swapping the step's coordinates turns it sideways: from link (1,0), reached by step (1,0),
      // the junctions tried are (1,-1) and (1,1).
      const Cell junction = Plus(link, {step.y * side, step.x * side});
      if (!Free(junction)) continue;
      for (const Direction& out : kDirections) {
        const Cell exit = Plus(junction, {out.dx, out.dy});
        if (exit == link || !Free(exit)) continue;
        for (const int end : {-1, 1}) {
          // An exit with odd x is a horizontal link, otherwise a vertical one, and its ends lie
          // along that axis. From junction (1,1), exit (2,1) leads to (2,0) or (2,2).
          const Cell to = exit.x % 2 == 1 ? Plus(exit, {end, 0}) : Plus(exit, {0, end});
          if (to != from && Free(to)) moves.push_back({{link, junction, exit, to}, true});
        }
      }
    }
  }

  // Scatters the holes over the field before the walk, which then avoids them.
  void PlaceHoles(Cell start) {
    std::vector<Cell> places;
    for (int x = 0; x < columns_; x += 2)
      for (int y = 0; y < rows_; y += 2)
        if (Cell{x, y} != start) places.push_back({x, y});
    Shuffle(places);
    // Only the place itself is marked. The links around a hole stay free, so a junction move can
    // still pass beside it.
    for (int i = 0; i < options_.holes && i < static_cast<int>(places.size()); ++i)
      Mark(places[i], 1);
  }

  // A randomised depth-first walk over the diamond places, fewest onward
  // moves first; keeps the longest walk found in best_.
  bool Extend(Cell at, int covered, int junctions) {
    // Copied before the target test, so that a walk which reaches the target is kept too. Equal
    // lengths keep the earlier walk.
    if (walk_.size() > best_.size()) best_ = walk_;
    if (covered >= Target()) return true;
    if (--budget_ < 0) return false;
    auto moves = Moves(at, junctions < options_.junctions);
    std::vector<std::pair<int, std::size_t>> order;
    for (std::size_t i = 0; i < moves.size(); ++i) {
      const int onward = Onward(moves[i]);
      const bool wanted = moves[i].junction && Below(3) == 0;
      // The factor 8 lets the random part only break ties between equal onward counts. About one
      // junction move in three gets 12 off: with 2 onward moves it scores 4 to 11 instead of 16 to
      // 23, level with plain moves that have 0 or 1.
      order.push_back({onward * 8 + Below(8) - (wanted ? 12 : 0), i});
    }
    std::sort(order.begin(), order.end());
    for (const auto& [score, i] : order) {
      const Move& move = moves[i];
      for (const Cell c : move.cells) Mark(c, 1);
      walk_.push_back(move);
      // Success returns with the marks and walk_ left as they are; only a failed branch is undone
      // below, so the next move starts from the same field.
      if (Extend(move.cells.back(), covered + 1, junctions + (move.junction ? 1 : 0))) return true;
      walk_.pop_back();
      for (const Cell c : move.cells) Mark(c, 0);
      if (budget_ < 0) return false;
    }
    return false;
  }

  // Marks the move's cells while counting, since the walk could not use them again, then frees
  // them. Only straight moves count, so a place with 0 onward may still be left through a
  // junction.
  int Onward(const Move& move) {
    for (const Cell c : move.cells) Mark(c, 1);
    const int onward = static_cast<int>(Moves(move.cells.back(), false).size());
    for (const Cell c : move.cells) Mark(c, 0);
    return onward;
  }

  LevelData Build(const std::vector<Cell>& places) {
    LevelData level;
    level.width = static_cast<uint8_t>(options_.width);
    level.height = static_cast<uint8_t>(options_.height);
    level.startColumn = static_cast<uint8_t>(places[0].x / 2);
    level.startRow = static_cast<uint8_t>(places[0].y / 2);
    // Places off the path, holes included, keep EmptyNode as their kind and stay closed in cells.
    level.kinds.assign(static_cast<std::size_t>(level.width) * level.height, EmptyNode);
    level.cells.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    auto open = [&](Cell c) { level.cells[static_cast<std::size_t>(c.x) * rows_ + c.y] = 1; };
    open(places[0]);
    for (const auto& move : best_)
      for (const Cell c : move.cells) open(c);
    const auto kinds = KindsAlong(places);
    for (std::size_t i = 0; i < places.size(); ++i)
      level.kinds[(places[i].x / 2) * level.height + places[i].y / 2] = kinds[i];
    level.tripleGoal = static_cast<int32_t>(
        std::count_if(kinds.begin(), kinds.end(), [](uint8_t k) { return k != EmptyNode; }) / 3);
    // Comes last because each decoy is tested by solving the level, which needs its start, kinds,
    // goal and path in place.
    OpenDecoys(level);
    return level;
  }

  // The kind of each place along the path: EmptyNodes at random places after
  // the start, the diamonds in threes of one kind, every kind used.
  std::vector<uint8_t> KindsAlong(const std::vector<Cell>& places) {
    const int count = static_cast<int>(places.size());
    std::vector<uint8_t> kinds(count, 0);
    // Starts at index 1, so the start never becomes an EmptyNode. Make has left at least three
    // diamonds, so emptyNodes fits within this list.
    std::vector<int> later(count - 1);
    for (int i = 0; i < count - 1; ++i) later[i] = i + 1;
    Shuffle(later);
    for (int i = 0; i < options_.emptyNodes; ++i) kinds[later[i]] = EmptyNode;
    std::vector<uint8_t> palette{0, 1, 2, 3, 4, 5, 6};
    Shuffle(palette);
    const int threes = (count - options_.emptyNodes) / 3;
    std::vector<uint8_t> order;
    // The first threes take different kinds and the rest draw among those: 5 threes with 3 kinds
    // use each kind once, then pick twice at random. With fewer threes than kinds, some kinds go
    // unused.
    for (int t = 0; t < threes; ++t)
      order.push_back(palette[t < options_.kinds ? t : Below(options_.kinds)]);
    Shuffle(order);
    // The three each place belongs to, or -1 for an EmptyNode. EmptyNodes are skipped in the
    // count: with one at index 2, places 0, 1 and 3 form the first three.
    std::vector<int> threeOf(count, -1);
    int diamond = 0;
    for (int i = 0; i < count; ++i)
      if (kinds[i] != EmptyNode) threeOf[i] = diamond++ / 3;
    for (int t = 0; t < threes; ++t)
      if (Below(100) < options_.interleave) Interleave(places, threeOf, t, order);
    for (int i = 0; i < count; ++i)
      if (threeOf[i] >= 0) kinds[i] = order[threeOf[i]];
    return kinds;
  }

  // Gives three `t` the kind of a three beside it on the field that is not
  // next to it along the path, when its own kind is used by another three too.
  void Interleave(const std::vector<Cell>& places, const std::vector<int>& threeOf, int t,
                  std::vector<uint8_t>& order) {
    // Changing the only three of a kind would remove that kind from the level. A change recolours
    // a whole three, so the path still meets its diamonds in complete threes.
    if (std::count(order.begin(), order.end(), order[t]) < 2) return;
    std::vector<uint8_t> beside;
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (threeOf[i] != t) continue;
      for (std::size_t j = 0; j < places.size(); ++j) {
        const int other = threeOf[j];
        const int distance =
            std::abs(places[i].x - places[j].x) + std::abs(places[i].y - places[j].y);
        // Diamond coordinates are even, so a distance of 2 means direct neighbours in a row or
        // column. A kind is added once per touching pair, so one that touches more often is
        // likelier to be drawn.
        if (other >= 0 && std::abs(other - t) > 1 && distance == 2) beside.push_back(order[other]);
      }
    }
    if (!beside.empty()) order[t] = beside[Below(static_cast<int>(beside.size()))];
  }

  // Opens closed links between two open places, and closed junctions beside
  // two open links when the level has junctions; keeps only the decoys that
  // leave the winning paths within the band.
  void OpenDecoys(LevelData& level) {
    auto isOpen = [&](Cell c) { return Inside(c) && level.Cell(c.x, c.y) == Open; };
    std::vector<Cell> candidates;
    for (int x = 0; x < columns_; ++x) {
      for (int y = 0; y < rows_; ++y) {
        const Cell c{x, y};
        if (IsDiamond(c) || isOpen(c)) continue;
        const bool junction = x % 2 == 1 && y % 2 == 1;
        // A link joins the places at its ends; a junction the links around it.
        const Cell along = x % 2 == 1 ? Cell{1, 0} : Cell{0, 1};
        int openSides = 0;
        for (const Direction& direction : kDirections) {
          const Cell step{direction.dx, direction.dy};
          if (junction || step == along || step == Cell{-along.x, -along.y})
            openSides += isOpen(Plus(c, step)) ? 1 : 0;
        }
        // A link needs both ends open, so no decoy leads into a hole. Candidates are gathered
        // before any decoy opens, so a junction counts only the links of the laid path.
        if (junction ? options_.junctions > 0 && openSides >= 2 : openSides == 2)
          candidates.push_back(c);
      }
    }
    Shuffle(candidates);
    // Links between diamonds of one kind move to the front, and the stable partition keeps the
    // shuffled order within both groups.
    if (options_.interleave > 0)
      std::stable_partition(candidates.begin(), candidates.end(),
                            [&](Cell c) { return JoinsOneKind(level, c); });
    int opened = 0;
    for (auto c = candidates.begin(); c != candidates.end() && opened < options_.decoys; ++c) {
      auto& cell = level.cells[static_cast<std::size_t>(c->x) * rows_ + c->y];
      // Opened on trial, because the checks read the level itself, and closed again on failure. If
      // the laid path already exceeds maxCluster, every decoy is refused, since opening cells
      // never shrinks a cluster.
      cell = 1;
      if (FewEnoughPaths(level) &&
          (options_.maxCluster == 0 || LargestCluster(level) <= options_.maxCluster))
        ++opened;
      else
        cell = 0;
    }
  }

  // Whether a link joins two diamonds of one kind.
  bool JoinsOneKind(const LevelData& level, Cell link) const {
    if (link.x % 2 == 1 && link.y % 2 == 1) return false;
    const Cell along = link.x % 2 == 1 ? Cell{1, 0} : Cell{0, 1};
    const Cell a = Plus(link, {-along.x, -along.y}), b = Plus(link, along);
    const int ka = level.Kind(a.x / 2, a.y / 2), kb = level.Kind(b.x / 2, b.y / 2);
    return ka == kb && ka != EmptyNode;
  }

  bool FewEnoughPaths(const LevelData& level) const {
    const auto result = SolveLevel(level, BandSearch(options_));
    return result.decided && result.paths <= options_.maxPaths;
  }

  // Held by reference, so the options must outlive the generator.
  const GeneratorOptions& options_;
  std::mt19937_64 rng_;
  // Must stay declared before used_, whose size the constructor computes from them; members are
  // initialised in declaration order.
  const int columns_, rows_;
  std::vector<uint8_t> used_;
  std::vector<Move> walk_, best_;
  int budget_ = 0;
};

// Default stream formatting gives 0.5 as "0.5", where std::to_string gives "0.500000"; it keeps
// six significant digits.
std::string Decimal(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// Sizes of at least 1 keep Below from dividing by zero, and 7 is the length of the palette in
// KindsAlong. Too many holes or EmptyNodes pass here, but then each try fails in Make.
bool Valid(const GeneratorOptions& o) {
  return o.width >= 1 && o.height >= 1 && o.width <= kMaxLevelWidth &&
         o.height <= kMaxLevelHeight && o.kinds >= 1 && o.kinds <= 7 && o.emptyNodes >= 0 &&
         o.junctions >= 0 && o.decoys >= 0 && o.holes >= 0 && o.maxPaths >= 1;
}

// An undecided result fails whatever its counts. The bounds are inclusive at both ends.
bool InBand(const SolveResult& result, const GeneratorOptions& options) {
  return result.decided && result.solvable && result.nodes >= options.minNodes &&
         result.nodes <= options.maxNodes && result.paths >= options.minPaths &&
         result.paths <= options.maxPaths && result.wrongTurns >= options.minWrongTurns &&
         result.longestTrap <= options.maxTrap;
}

// The player's figures, from the cheapest: clusters, the elements needed and
// avoided, the groupings, and last the difficulty.
bool ShapedAsAsked(const LevelData& level, const SolveResult& result,
                   const GeneratorOptions& options) {
  if (options.maxCluster > 0 && LargestCluster(level) > options.maxCluster) return false;
  const ElementUses uses = ElementsOf(level, result);
  // The two tests differ in strength: a wanted element must be needed, while an unwanted one fails
  // by merely being present.
  for (int e = 0; e < kElementCount; ++e)
    if ((options.need[e] && !uses[e].needed) || (options.avoid[e] && uses[e].present)) return false;
  if (options.minGroupings > 1) {
    // A separate search, because the band's search sets no groupingCap. Counting up to
    // minGroupings is enough to settle the test.
    SolveOptions grouping;
    grouping.groupingCap = options.minGroupings;
    if (SolveLevel(level, grouping).groupings < options.minGroupings) return false;
  }
  const MeasureOptions measure;
  const double difficulty =
      Difficulty(SensibleWinChance(level, measure.weightedPlayouts, measure.seed));
  return difficulty >= options.minDifficulty && difficulty <= options.maxDifficulty;
}

}  // namespace

std::optional<GeneratedLevel> GenerateLevel(const GeneratorOptions& options) {
  if (!Valid(options)) return std::nullopt;
  std::mt19937_64 seeds(options.seed);
  const SolveOptions solve = BandSearch(options);
  for (int attempt = 1; attempt <= options.tries; ++attempt) {
    // One seed is drawn per try, even when the try fails, so the level of a given attempt depends
    // only on the options.
    const auto level = Generator(options, seeds()).Make();
    if (!level) continue;
    const auto result = SolveLevel(*level, solve);
    if (InBand(result, options) && ShapedAsAsked(*level, result, options))
      return GeneratedLevel{*level, result, attempt};
  }
  return std::nullopt;
}

// Every option is written with a value, defaults included, because CliArgs takes the argument
// after a name as its value.
std::string DescribeOptions(const GeneratorOptions& o) {
  auto n = [](auto value) { return std::to_string(value); };
  return "--size " + n(o.width) + "x" + n(o.height) + " --kinds " + n(o.kinds) + " --empty " +
         n(o.emptyNodes) + " --junctions " + n(o.junctions) + " --decoys " + n(o.decoys) +
         " --holes " + n(o.holes) + " --seed " + n(o.seed) + " --min-nodes " + n(o.minNodes) +
         " --max-nodes " + n(o.maxNodes) + " --min-paths " + n(o.minPaths) + " --max-paths " +
         n(o.maxPaths) + " --min-wrong " + n(o.minWrongTurns) + " --max-trap " + n(o.maxTrap) +
         " --interleave " + n(o.interleave) + " --max-cluster " + n(o.maxCluster) +
         " --min-groupings " + n(o.minGroupings) + " --min-difficulty " + Decimal(o.minDifficulty) +
         " --max-difficulty " + Decimal(o.maxDifficulty) + " --need " + ElementList(o.need) +
         " --avoid " + ElementList(o.avoid) + " --tries " + n(o.tries);
}

// Clears the set first, then skips empty items and "none", so the output of ElementList reads back
// to the same set. On an unknown name, the elements read before it stay set.
bool ReadElements(const std::string& names, std::array<bool, kElementCount>& elements) {
  elements = {};
  std::istringstream list(names);
  for (std::string name; std::getline(list, name, ',');) {
    if (name.empty() || name == "none") continue;
    int e = 0;
    while (e < kElementCount && name != ElementKey(static_cast<Element>(e))) ++e;
    if (e == kElementCount) return false;
    elements[e] = true;
  }
  return true;
}

std::string ElementList(const std::array<bool, kElementCount>& elements) {
  std::string list;
  for (int e = 0; e < kElementCount; ++e) {
    if (!elements[e]) continue;
    if (!list.empty()) list += ',';
    list += ElementKey(static_cast<Element>(e));
  }
  return list.empty() ? "none" : list;
}

// Collects the open junctions and EmptyNodes, leaving out the start, then flood-fills from each
// mark not yet in a group. Membership passes along the chain: junctions at (1,1), (3,1) and (5,1)
// form a group of 3 although the outer two are 4 apart. Without marks the result is 0.
int LargestCluster(const LevelData& level) {
  std::vector<Cell> marks;
  for (int x = 0; x < level.CellColumns(); ++x)
    for (int y = 0; y < level.CellRows(); ++y) {
      const bool junction = x % 2 == 1 && y % 2 == 1;
      const bool diamondCell = x % 2 == 0 && y % 2 == 0;
      const bool start = x == 2 * level.startColumn && y == 2 * level.startRow;
      const bool empty = diamondCell && !start && level.Kind(x / 2, y / 2) == EmptyNode;
      if ((junction || empty) && level.Cell(x, y) == Open) marks.push_back({x, y});
    }
  std::vector<int> group(marks.size(), -1);
  int largest = 0;
  for (std::size_t first = 0; first < marks.size(); ++first) {
    if (group[first] >= 0) continue;
    std::vector<std::size_t> queue{first};
    group[first] = static_cast<int>(first);
    // Goes by index because the queue grows during the loop, and push_back may invalidate
    // iterators.
    for (std::size_t at = 0; at < queue.size(); ++at)
      for (std::size_t other = 0; other < marks.size(); ++other)
        if (group[other] < 0 && std::abs(marks[other].x - marks[queue[at]].x) +
                                        std::abs(marks[other].y - marks[queue[at]].y) <=
                                    2) {
          group[other] = static_cast<int>(first);
          queue.push_back(other);
        }
    largest = std::max(largest, static_cast<int>(queue.size()));
  }
  return largest;
}
