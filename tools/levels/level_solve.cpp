// level_solve [--cap N] [--limit N] [--format text|table] [--playouts N] LEVEL...
//
// Solves each level (a source .txt or a .lem) and prints whether it can be
// won, one winning path as arrow keys, the winning paths up to the cap, the
// search nodes, the wrong turns off that path and the time the search took.
// "--format table" prints one Markdown table row per level instead, with the
// player's figures besides: the groupings of the threes, the wrong turns that
// run three half-steps or more, the longest trap, the share of N sensible
// playouts (default 20000) that win, the solution's length, the difficulty,
// and the element the level brings in that the levels before it lacked. Exit
// status: 0 when every level can be won, 1 when one cannot, 2 on a usage or
// read error.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>

#include "cli_args.h"
#include "level_source.h"
#include "measures.h"
#include "puzzle/level_file.h"
#include "puzzle/solver.h"

namespace {

struct Solved {
  std::string name;
  LevelData level;
  SolveResult result;
  double milliseconds = 0;
};

std::size_t KindCount(const LevelData& level) {
  std::set<uint8_t> kinds(level.kinds.begin(), level.kinds.end());
  kinds.erase(EmptyNode);
  return kinds.size();
}

void PrintText(const Solved& s) {
  const auto& r = s.result;
  const char* verdict = r.solvable ? "solvable" : r.decided ? "unsolvable" : "undecided";
  std::printf("%s: %s\n  keys %s\n  paths %lld\n  nodes %lld\n  wrong turns %lld\n  time %.1f ms\n",
              s.name.c_str(), verdict, r.keys.c_str(), static_cast<long long>(r.paths),
              static_cast<long long>(r.nodes), static_cast<long long>(r.wrongTurns),
              s.milliseconds);
}

constexpr const char* kTableHead =
    "| level | size | kinds | triples | winning paths | search nodes | wrong turns | ms | "
    "groupings | long wrong turns | longest trap | playouts won | solution | difficulty | "
    "new element |\n"
    "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";

// The elements this level shows that none before it did, each marked when
// the level does not need it.
std::string NewElements(const ElementUses& uses, ElementUses& seen) {
  std::string text;
  for (int e = 0; e < kElementCount; ++e) {
    if (!uses[e].present || seen[e].present) continue;
    seen[e].present = true;
    text += (text.empty() ? "" : ", ") + std::string(ElementName(static_cast<Element>(e))) +
            (uses[e].needed ? "" : " (not needed)");
  }
  return text.empty() ? "-" : text;
}

void PrintRow(const Solved& s, int64_t cap, const LevelMeasures& m, const std::string& element) {
  const auto& r = s.result;
  const std::string paths = std::to_string(r.paths) + (r.paths >= cap ? "+" : "");
  const auto& g = m.solution;
  const bool groupingsCapped = !g.groupingsExact || g.groupings >= MeasureOptions{}.groupingCap;
  std::printf(
      "| %s | %d x %d | %zu | %d | %s | %lld | %lld | %.1f | %lld%s | %lld | %d | %.1f %% | %zu | "
      "%.1f | %s |\n",
      std::filesystem::path(s.name).stem().c_str(), s.level.width, s.level.height,
      KindCount(s.level), s.level.tripleGoal, r.solvable ? paths.c_str() : "none",
      static_cast<long long>(r.nodes), static_cast<long long>(r.wrongTurns), s.milliseconds,
      static_cast<long long>(g.groupings), groupingsCapped ? "+" : "",
      static_cast<long long>(g.longWrongTurns), g.longestTrap, 100.0 * m.playouts.WinFraction(),
      r.keys.size(), m.difficulty + 0.0, element.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  CliArgs args(argc, argv);
  SolveOptions options;
  options.pathCap = args.Number("cap", options.pathCap);
  options.nodeLimit = args.Number("limit", options.nodeLimit);
  const std::string format = args.Text("format", "text");
  MeasureOptions measure;
  measure.playouts = static_cast<int>(args.Number("playouts", measure.playouts));
  if (const auto error = args.Error(); !error.empty() || args.Plain().empty() ||
                                       options.pathCap < 1 || measure.playouts < 1 ||
                                       (format != "text" && format != "table")) {
    std::fprintf(stderr,
                 "%s\nusage: level_solve [--cap N] [--limit N] [--format text|table] "
                 "[--playouts N] LEVEL...\n",
                 error.c_str());
    return 2;
  }
  if (format == "table") std::printf("%s", kTableHead);
  int status = 0;
  ElementUses seen{};
  for (const auto& name : args.Plain()) {
    const auto level = ReadLevelAnyForm(name);
    if (!level.value) {
      std::fprintf(stderr, "%s\n", level.error.c_str());
      return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const Solved solved{
        name, *level.value, SolveLevel(*level.value, options),
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count()};
    if (format == "table") {
      const LevelMeasures measures = MeasureLevel(solved.level, measure);
      PrintRow(solved, options.pathCap, measures, NewElements(measures.elements, seen));
    } else
      PrintText(solved);
    if (!solved.result.solvable) status = 1;
  }
  return status;
}
