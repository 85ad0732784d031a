// level_solve [--cap N] [--limit N] [--format text|table] LEVEL...
//
// Solves each level (a source .txt or a .lem) and prints whether it can be
// won, one winning path as arrow keys, the winning paths up to the cap, the
// search nodes, the wrong turns off that path and the time the search took.
// "--format table" prints one Markdown table row per level instead. Exit
// status: 0 when every level can be won, 1 when one cannot, 2 on a usage or
// read error.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>

#include "cli_args.h"
#include "level_source.h"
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

void PrintRow(const Solved& s, int64_t cap) {
  const auto& r = s.result;
  const std::string paths = std::to_string(r.paths) + (r.paths >= cap ? "+" : "");
  std::printf("| %s | %d x %d | %zu | %d | %s | %lld | %lld | %.1f |\n",
              std::filesystem::path(s.name).stem().c_str(), s.level.width, s.level.height,
              KindCount(s.level), s.level.tripleGoal, r.solvable ? paths.c_str() : "none",
              static_cast<long long>(r.nodes), static_cast<long long>(r.wrongTurns),
              s.milliseconds);
}

}  // namespace

int main(int argc, char** argv) {
  CliArgs args(argc, argv);
  SolveOptions options;
  options.pathCap = args.Number("cap", options.pathCap);
  options.nodeLimit = args.Number("limit", options.nodeLimit);
  const std::string format = args.Text("format", "text");
  if (const auto error = args.Error(); !error.empty() || args.Plain().empty() ||
                                       options.pathCap < 1 ||
                                       (format != "text" && format != "table")) {
    std::fprintf(stderr,
                 "%s\nusage: level_solve [--cap N] [--limit N] [--format text|table] LEVEL...\n",
                 error.c_str());
    return 2;
  }
  if (format == "table")
    std::printf(
        "| level | size | kinds | triples | winning paths | search nodes | wrong turns | ms |\n"
        "|---|---|---|---|---|---|---|---|\n");
  int status = 0;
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
    if (format == "table")
      PrintRow(solved, options.pathCap);
    else
      PrintText(solved);
    if (!solved.result.solvable) status = 1;
  }
  return status;
}
