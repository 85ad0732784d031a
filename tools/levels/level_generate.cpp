// level_generate --size WxH [--kinds K] [--empty E] [--junctions J] [--decoys D]
//                [--holes H] [--seed S] [--min-nodes N] [--max-nodes N]
//                [--min-paths N] [--max-paths N] [--min-wrong N] [--max-trap N]
//                [--interleave PERCENT] [--max-cluster N] [--min-groupings N]
//                [--min-difficulty D] [--max-difficulty D] [--need ELEMENTS]
//                [--avoid ELEMENTS] [--tries N] --out FILE
//
// Makes a level that the solver proves can be won, with a difficulty inside
// the band, and writes it (a source, or a .lem by the name). Prints the
// level's figures. Exit status: 0 made, 1 no try landed in the band, 2 usage.
#include <cstdio>
#include <cstdlib>

#include "cli_args.h"
#include "generator.h"
#include "level_source.h"
#include "measures.h"

namespace {

double ReadDecimal(const std::string& text, double fallback);

std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

bool ReadSize(const std::string& text, GeneratorOptions& options) {
  return std::sscanf(text.c_str(), "%dx%d", &options.width, &options.height) == 2;
}

GeneratorOptions ReadOptions(CliArgs& args) {
  GeneratorOptions o;
  o.kinds = static_cast<int>(args.Number("kinds", o.kinds));
  o.emptyNodes = static_cast<int>(args.Number("empty", o.emptyNodes));
  o.junctions = static_cast<int>(args.Number("junctions", o.junctions));
  o.decoys = static_cast<int>(args.Number("decoys", o.decoys));
  o.holes = static_cast<int>(args.Number("holes", o.holes));
  o.seed = static_cast<uint64_t>(args.Number("seed", static_cast<long long>(o.seed)));
  o.minNodes = args.Number("min-nodes", o.minNodes);
  o.maxNodes = args.Number("max-nodes", o.maxNodes);
  o.minPaths = args.Number("min-paths", o.minPaths);
  o.maxPaths = args.Number("max-paths", o.maxPaths);
  o.minWrongTurns = args.Number("min-wrong", o.minWrongTurns);
  o.maxTrap = static_cast<int>(args.Number("max-trap", o.maxTrap));
  o.interleave = static_cast<int>(args.Number("interleave", o.interleave));
  o.maxCluster = static_cast<int>(args.Number("max-cluster", o.maxCluster));
  o.minGroupings = args.Number("min-groupings", o.minGroupings);
  o.minDifficulty = ReadDecimal(args.Text("min-difficulty", "0"), o.minDifficulty);
  o.maxDifficulty = ReadDecimal(args.Text("max-difficulty", ""), o.maxDifficulty);
  o.tries = static_cast<int>(args.Number("tries", o.tries));
  return o;
}

double ReadDecimal(const std::string& text, double fallback) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return text.empty() || *end != '\0' ? fallback : value;
}

}  // namespace

int main(int argc, char** argv) {
  CliArgs args(argc, argv);
  GeneratorOptions options = ReadOptions(args);
  const bool sized = ReadSize(args.Text("size", ""), options);
  const bool elements = ReadElements(args.Text("need", "none"), options.need) &&
                        ReadElements(args.Text("avoid", "none"), options.avoid);
  const std::string out = args.Text("out", "");
  const std::string error = args.Error();
  if (!error.empty() || !sized || !elements || out.empty()) {
    std::fprintf(stderr, "%s\nusage: level_generate --size WxH [options] --out FILE\n",
                 error.c_str());
    return 2;
  }
  const auto made = GenerateLevel(options);
  if (!made) {
    std::fprintf(stderr, "no level in the band after %d tries (or options out of range)\n",
                 options.tries);
    return 1;
  }
  const auto& s = made->solution;
  const LevelMeasures m = MeasureLevel(made->level);
  const std::string comment = "made by: level_generate " + DescribeOptions(options) + "\npaths " +
                              std::to_string(s.paths) + ", nodes " + std::to_string(s.nodes) +
                              ", wrong turns " + std::to_string(s.wrongTurns) + ", longest trap " +
                              std::to_string(s.longestTrap) + ", groupings " +
                              std::to_string(m.solution.groupings) + ", difficulty " +
                              OneDecimal(m.difficulty) + ", try " + std::to_string(made->attempt);
  if (const auto failed = WriteLevelAnyForm(out, made->level, comment); !failed.empty()) {
    std::fprintf(stderr, "%s\n", failed.c_str());
    return 2;
  }
  std::printf(
      "%s: triples %d, paths %lld, nodes %lld, wrong turns %lld, longest trap %d, "
      "groupings %lld, difficulty %.1f, try %d\n",
      out.c_str(), made->level.tripleGoal, static_cast<long long>(s.paths),
      static_cast<long long>(s.nodes), static_cast<long long>(s.wrongTurns), s.longestTrap,
      static_cast<long long>(m.solution.groupings), m.difficulty, made->attempt);
  return 0;
}
