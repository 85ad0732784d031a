// level_solve [--cap N] [--limit N] LEVEL...
//
// Solves each level (a source .txt or a .lem) and prints whether it can be
// won, one winning path as arrow keys, the winning paths up to the cap, the
// search nodes and the wrong turns off that path. Exit status: 0 when every
// level can be won, 1 when one cannot, 2 on a usage or read error.
#include <cstdio>

#include "cli_args.h"
#include "level_source.h"
#include "solver.h"

namespace {

void Report(const std::string& name, const SolveResult& result) {
  const char* verdict = !result.decided ? "undecided" : result.solvable ? "solvable" : "unsolvable";
  std::printf("%s: %s\n  keys %s\n  paths %lld\n  nodes %lld\n  wrong turns %lld\n", name.c_str(),
              verdict, result.keys.c_str(), static_cast<long long>(result.paths),
              static_cast<long long>(result.nodes), static_cast<long long>(result.wrongTurns));
}

}  // namespace

int main(int argc, char** argv) {
  CliArgs args(argc, argv);
  SolveOptions options;
  options.pathCap = args.Number("cap", options.pathCap);
  options.nodeLimit = args.Number("limit", options.nodeLimit);
  if (const auto error = args.Error();
      !error.empty() || args.Plain().empty() || options.pathCap < 1) {
    std::fprintf(stderr, "%s\nusage: level_solve [--cap N] [--limit N] LEVEL...\n", error.c_str());
    return 2;
  }
  int status = 0;
  for (const auto& name : args.Plain()) {
    const auto level = ReadLevelFile(name);
    if (!level.value) {
      std::fprintf(stderr, "%s\n", level.error.c_str());
      return 2;
    }
    const auto result = SolveLevel(*level.value, options);
    Report(name, result);
    if (!result.solvable) status = 1;
  }
  return status;
}
