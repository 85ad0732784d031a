// The hint's search in slices, many times over, granted a slice at a time,
// some run to their answer and some dropped part way: ThreadSanitizer reports
// any race, a deadlock would keep the test from ending, and every answer is
// the one the search gives in one go.
#include "puzzle/sliced_search.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "level_source.h"
#include "puzzle/level_graph.h"

namespace {

LevelData ShippedLevel(const std::string& name) {
  std::ifstream in(std::string(SOURCE_DIR) + "/levels/" + name + ".txt");
  std::ostringstream text;
  text << in.rdbuf();
  return ReadLevelSource(text.str()).value.value_or(LevelData{});
}

// The positions of one random walk from the level's start, newest first.
std::vector<HintPosition> RandomWalk(const LevelData& level, std::mt19937& random) {
  const Graph graph = BuildGraph(level);
  HintPosition position{level, std::vector<char>(graph.next.size(), 0), StartOf(graph)};
  position.used[position.at.head] = 1;
  std::vector<HintPosition> walk{position};
  for (;;) {
    std::vector<int> ways;
    for (const int cell : graph.next[position.at.head])
      if (cell >= 0 && position.used[cell] == 0) ways.push_back(cell);
    if (ways.empty()) break;
    const int cell = ways[random() % ways.size()];
    position.used[cell] = 1;
    position.at = Arrive(graph, position.at, cell);
    walk.insert(walk.begin(), position);
  }
  return walk;
}

TEST(SlicedSearch, ManySearchesGrantedSliceBySliceAnswerAsInOneGoOrStopWhenDropped) {
  constexpr int64_t kSlice = 64, kBudget = 20'000;
  const LevelData level = ShippedLevel("level15");
  ASSERT_GT(level.width, 0);
  std::mt19937 random(7);
  for (int round = 0; round < 100; ++round) {
    const std::vector<HintPosition> walk = RandomWalk(level, random);
    const std::size_t at = random() % walk.size();
    HintQuestion question{walk[at], {walk.begin() + static_cast<long>(at) + 1, walk.end()}};
    SolveOptions inOneGo;
    inOneGo.nodeLimit = kBudget;
    const HintAnswer expected = FindHint(question, inOneGo);

    auto search = StartSlicedSearch(question, kSlice, kBudget);
    const int dropAfter = round % 3 == 0 ? static_cast<int>(random() % 5) : 1'000'000;
    std::optional<HintAnswer> answer;
    for (int slice = 0; slice < dropAfter && !answer; ++slice) answer = RunSlice(*search);
    if (dropAfter == 1'000'000) {
      ASSERT_TRUE(answer) << round;
      EXPECT_EQ(*answer, expected) << round;
    }
    search.reset();
  }
}

}  // namespace
