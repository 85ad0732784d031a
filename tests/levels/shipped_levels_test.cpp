// The 22 shipped levels: each source builds its level file, fits the play
// screen, and is won by the solver's path played through the game's own rules;
// together they climb: fields that grow, traps bounded by the level, each new
// element needed where it first appears, and a difficulty that rises.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "level_source.h"
#include "measures.h"
#include "puzzle/board_test_support.h"
#include "puzzle/solver.h"

namespace {

constexpr int kLevelCount = 22;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path SourcePath(int number) {
  return std::filesystem::path(SOURCE_DIR) / "levels" / (LevelName(number) + ".txt");
}

std::filesystem::path BuiltPath(int number) {
  return std::filesystem::path(GAME_DIR) / "Data" / "LEVELS" / (LevelName(number) + ".lem");
}

LevelData Source(int number) {
  const auto read = ReadLevelSource(ReadText(SourcePath(number)));
  EXPECT_TRUE(read.value) << read.error;
  return read.value.value_or(LevelData{});
}

std::set<int> KindsOf(const LevelData& level) {
  std::set<int> kinds;
  for (int c = 0; c < level.width; ++c)
    for (int r = 0; r < level.height; ++r)
      if (level.Kind(c, r) != EmptyNode) kinds.insert(level.Kind(c, r));
  return kinds;
}

int DiamondCount(const LevelData& level) {
  return static_cast<int>(std::count_if(level.kinds.begin(), level.kinds.end(),
                                        [](uint8_t k) { return k != EmptyNode; }));
}

class ShippedLevel : public play::BoardTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevel, SourceBuildsItsLevelFileAndBack) {
  const LevelData level = Source(GetParam());
  const auto built = fixture::ReadBytes(BuiltPath(GetParam()));
  EXPECT_EQ(built.size(), LevelFileSize(level.width, level.height));
  EXPECT_EQ(built, SerializeLevel(level));
  const auto parsed = ParseLevel(built);
  ASSERT_TRUE(parsed);
  const auto text = WriteLevelSource(*parsed);
  ASSERT_TRUE(text.value) << text.error;
  const std::string source = ReadText(SourcePath(GetParam()));
  EXPECT_EQ(*text.value, source.substr(source.find("\nsize ") + 1))
      << "the source after its comment";
}

TEST_P(ShippedLevel, FitsThePlayScreenWithOneThreePerThreeDiamonds) {
  const LevelData level = Source(GetParam());
  EXPECT_GE(608 - 32 * level.width, 176) << "clear of the buttons";
  EXPECT_GE(448 - 32 * level.height, 144) << "clear of the play panel";
  EXPECT_EQ(3 * level.tripleGoal, DiamondCount(level));
  EXPECT_GT(level.tripleGoal, 0);
}

TEST_P(ShippedLevel, TheSolversPathWinsItThroughTheBoardTick) {
  const LevelData level = Source(GetParam());
  const SolveResult solution = SolveLevel(level);
  ASSERT_TRUE(solution.decided);
  ASSERT_TRUE(solution.solvable);

  const std::string name = LevelName(GetParam());
  std::filesystem::copy_file(BuiltPath(GetParam()), "Data/LEVELS/" + name + ".lem");
  player.level = GetParam();
  LoadLevel(name);
  play::Walk(solution.keys);

  EXPECT_EQ(board.tripleCount, board.tripleGoal);
  EXPECT_EQ(board.tripleGoal, level.tripleGoal);
  for (const DiamondCell& diamond : board.diamonds.cells) {
    if (diamond.kind != EmptyNode) {
      EXPECT_EQ(diamond.state, Lit);
    }
  }
  EXPECT_EQ(currentScreen, ScreenId::Results);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, kLevelCount + 1),
                         [](const auto& info) { return LevelName(info.param); });

// The longest trap a level may hold, in half-steps: short while the game is
// new, longer as the fields grow.
int TrapBound(int number) {
  if (number <= 8) return 10;
  if (number <= 14) return 20;
  if (number <= 18) return 40;
  return number <= 19 ? 60 : 100;
}

// Levels that may be a little easier than the one before: a rest after the
// step up to three kinds, where the first junction comes in.
const std::set<int> kBreathers{5};
constexpr double kBreatherDip = 3.0;

TEST_P(ShippedLevel, HoldsNoTrapLongerThanItsBound) {
  const SolveResult solution = SolveLevel(Source(GetParam()));
  EXPECT_LE(solution.longestTrap, TrapBound(GetParam()));
}

class ShippedLevelAfterTheFirst : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelAfterTheFirst, IsAtLeastAsHardAsTheLevelBeforeOrABreather) {
  const MeasureOptions measure;
  auto difficulty = [&](int number) {
    return Difficulty(SensibleWinChance(Source(number), measure.weightedPlayouts, measure.seed));
  };
  const double here = difficulty(GetParam()), before = difficulty(GetParam() - 1);
  EXPECT_LT(here, kUnwinnableDifficulty) << "sensible play can win it";
  if (kBreathers.contains(GetParam()))
    EXPECT_GE(here, before - kBreatherDip);
  else
    EXPECT_GE(here, before);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelAfterTheFirst, ::testing::Range(2, kLevelCount + 1),
                         [](const auto& info) { return LevelName(info.param); });

TEST(ShippedLevels, StartSmallGrowAndEndOnTheLargestFieldWithEveryKind) {
  for (int number = 1; number <= 3; ++number) {
    const LevelData level = Source(number);
    EXPECT_LE(level.width * level.height, 16) << number;
    EXPECT_LE(KindsOf(level).size(), 2u) << number;
  }
  for (int number = 2; number <= kLevelCount; ++number)
    EXPECT_GE(Source(number).width * Source(number).height,
              Source(number - 1).width * Source(number - 1).height)
        << number;
  for (int number = kLevelCount - 2; number <= kLevelCount; ++number) {
    const LevelData level = Source(number);
    EXPECT_EQ(KindsOf(level).size(), 7u) << number;
    EXPECT_EQ(level.width, kMaxLevelWidth) << number;
    EXPECT_EQ(level.height, kMaxLevelHeight) << number;
  }
}

// Decisions, a second kind, the order of kinds, junctions and empty
// junctions each come in on a level of their own, which cannot be won
// without them; the first three levels each hold a decision.
TEST(ShippedLevels, EachBringInAtMostOneElementAndNeedIt) {
  ElementUses seen{};
  for (int number = 1; number <= kLevelCount; ++number) {
    const LevelData level = Source(number);
    const ElementUses uses = ElementsOf(level, SolveLevel(level));
    int brought = 0;
    for (int e = 0; e < kElementCount; ++e) {
      if (!uses[e].present || seen[e].present) continue;
      seen[e].present = true;
      ++brought;
      EXPECT_TRUE(uses[e].needed) << number << ": " << ElementName(static_cast<Element>(e));
    }
    EXPECT_LE(brought, 1) << number;
    if (number <= 3) {
      EXPECT_TRUE(uses[static_cast<int>(Element::Decision)].present) << number;
    }
  }
  for (int e = 0; e < kElementCount; ++e)
    EXPECT_TRUE(seen[e].present) << ElementName(static_cast<Element>(e));
}

}  // namespace
