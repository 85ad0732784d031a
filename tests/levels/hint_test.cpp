// The hint: what it answers from a position, checked by stepping on the board
// and solving there; its cost; the glow and the click it brings.
#include "puzzle/hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "level_source.h"
#include "puzzle/board_test_support.h"
#include "view/board_view.h"

namespace {

// Three kind-0 diamonds in a row and a dead end down from the right one.
constexpr const char* kDeadEndRight = "size 3 2\nstart 2 0\ngoal 1\n0-0-0\n    |\n# # 0\n";
// The same mirrored, starting on diamond (0, 0), which the undo history never
// records.
constexpr const char* kDeadEndLeft = "size 3 2\nstart 0 0\ngoal 1\n0-0-0\n|\n0 # #\n";

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

LevelData Source(const std::string& text) {
  auto read = ReadLevelSource(text);
  EXPECT_TRUE(read.value) << read.error;
  return read.value.value_or(LevelData{});
}

LevelData ShippedLevel(int number) {
  return Source(
      ReadText(std::filesystem::path(SOURCE_DIR) / "levels" / (LevelName(number) + ".txt")));
}

bool Winnable(const HintPosition& position) {
  SolveOptions onePath;
  onePath.pathCap = 1;
  return SolveFrom(position.field, position.used, position.at, onePath).solvable;
}

bool BoardWinnable() { return Winnable(PositionOf(CurrentPosition(), board.tripleGoal)); }

HintAnswer HintHere() { return FindHint(QuestionOfBoard(), {}); }

char KeyToward(int x, int y) {
  for (const Direction& direction : kDirections)
    if (board.ufoX + direction.dx == x && board.ufoY + direction.dy == y) return direction.key;
  return 0;
}

std::vector<char> OpenWays() {
  std::vector<char> ways;
  for (const Direction& direction : kDirections) {
    const int x = board.ufoX + direction.dx, y = board.ufoY + direction.dy;
    if (x >= 0 && y >= 0 && x < board.links.columns && y < board.links.rows &&
        board.links.at(x, y).state == Open)
      ways.push_back(direction.key);
  }
  return ways;
}

class Hint : public play::BoardTest {
 protected:
  // Loads the level and lets the first tick record the start.
  void Play(const LevelData& level) {
    fixture::WriteLevel("level01", level);
    LoadLevel("level01");
    currentScreen = ScreenId::Play;
    play::Tick();
  }

  // The answer must hold on the board itself: the hinted step keeps the level
  // winnable; stepping back less than the steps named leaves it lost, and the
  // steps named win it back.
  void CheckAnswerHere(const std::string& where) {
    const HintAnswer answer = HintHere();
    const Board before = board;
    const PlayerProgress playerBefore = player;
    switch (answer.kind) {
      case HintKind::Step: {
        ASSERT_TRUE(BoardWinnable()) << where;
        const char key = KeyToward(answer.x, answer.y);
        ASSERT_NE(key, 0) << where << ": the step is no half-step away";
        ASSERT_EQ(board.links.at(answer.x, answer.y).state, Open) << where;
        play::Walk(std::string(1, key));
        EXPECT_TRUE(BoardWinnable()) << where << " then " << key;
        break;
      }
      case HintKind::GoBack:
        ASSERT_FALSE(BoardWinnable()) << where;
        ASSERT_LT(answer.stepsBack, board.historyCount) << where;
        for (int back = 1; back <= answer.stepsBack; ++back) {
          StepBack();
          EXPECT_EQ(BoardWinnable(), back == answer.stepsBack) << where << ", " << back << " back";
        }
        break;
      case HintKind::Restart:
        ASSERT_FALSE(BoardWinnable()) << where;
        for (int back = 1; board.historyCount > 1; ++back) {
          StepBack();
          EXPECT_FALSE(BoardWinnable()) << where << ", " << back << " steps back";
        }
        break;
      case HintKind::Won:
        EXPECT_EQ(board.tripleCount, board.tripleGoal) << where;
        break;
      case HintKind::Undecided:
        ADD_FAILURE() << where << ": undecided without a node limit";
        break;
    }
    board = before;
    player = playerBefore;
  }
};

TEST_F(Hint, AnswersTheStepOrHowFarBack) {
  struct Case {
    const char* level;
    const char* walk;
    HintAnswer answer;
  };
  const Case cases[] = {
      {kDeadEndRight, "", {HintKind::Step, 3, 0}},
      {kDeadEndRight, "L", {HintKind::Step, 2, 0}},
      {kDeadEndRight, "D", {HintKind::GoBack, 0, 0, 1}},
      {kDeadEndRight, "DD", {HintKind::GoBack, 0, 0, 2}},
      {kDeadEndRight, "LLLL", {HintKind::Won}},
      {kDeadEndLeft, "", {HintKind::Step, 1, 0}},
      {kDeadEndLeft, "D", {HintKind::Restart}},
      {kDeadEndLeft, "DD", {HintKind::Restart}},
  };
  for (const Case& c : cases) {
    Play(Source(c.level));
    play::Walk(c.walk);
    EXPECT_EQ(HintHere(), c.answer) << c.level << " after " << c.walk;
  }
}

// Every position along random playouts of shipped levels, and along the
// solver's own path; the undo history's length bounds how far back it looks.
TEST_F(Hint, HoldsOnTheBoardAlongPlayoutsOfShippedLevels) {
  for (const int number : {2, 6, 11, 15, 18}) {
    const LevelData level = ShippedLevel(number);
    std::mt19937 random(static_cast<unsigned>(number));
    for (int playout = 0; playout < 2; ++playout) {
      Play(level);
      std::string walked;
      for (int step = 0; step < 40; ++step) {
        CheckAnswerHere(LevelName(number) + " after " + walked);
        if (HasFailure()) return;
        const std::vector<char> ways = OpenWays();
        if (ways.empty()) break;
        walked.push_back(ways[random() % ways.size()]);
        play::Walk(walked.substr(walked.size() - 1));
      }
    }
  }
}

TEST_F(Hint, IsUndecidedWhenTheBudgetRunsOut) {
  Play(ShippedLevel(19));
  SolveOptions tiny;
  tiny.nodeLimit = 5;
  EXPECT_EQ(FindHint(QuestionOfBoard(), tiny).kind, HintKind::Undecided);
}

TEST_F(Hint, FollowedFromTheStartWinsTheLevel) {
  for (const int number : {1, 9, 22}) {
    Play(ShippedLevel(number));
    for (int step = 0; step < 400 && currentScreen == ScreenId::Play; ++step) {
      const HintAnswer answer = HintHere();
      if (answer.kind == HintKind::Won) break;
      ASSERT_EQ(answer.kind, HintKind::Step) << LevelName(number);
      play::Walk(std::string(1, KeyToward(answer.x, answer.y)));
    }
    EXPECT_EQ(board.tripleCount, board.tripleGoal) << LevelName(number);
  }
}

// ---- In play: the key, the cost, the glow and the click ----

class HintInPlay : public Hint {
 protected:
  void SetUp() override {
    Hint::SetUp();
    Play(Source(kDeadEndRight));
  }

  // One play tick with H pressed.
  void PressH() {
    fake::PressKey(OE_KeyH);
    ScreenTick(ScreenId::Play);
    fake::ReleaseKey(OE_KeyH);
  }

  // A search that looks back runs one slice per tick: ticks until it answers.
  void PressHAndWait() {
    PressH();
    for (int tick = 0; tick < 100 && messageText.empty() && hintGlow.ticksLeft == 0; ++tick)
      ScreenTick(ScreenId::Play);
  }

  // As play::Walk, through the play screen's tick.
  void WalkInPlay(const std::string& keys) {
    for (const char key : keys) {
      fake::state().keysDown.insert(ArrowKeyCode(key));
      ScreenTick(ScreenId::Play);
      fake::state().keysDown.erase(ArrowKeyCode(key));
      for (int tick = 0; tick < 8; ++tick) ScreenTick(ScreenId::Play);
    }
  }
};

TEST_F(HintInPlay, CostsTwentyPointsNeverBelowZeroAndUndoKeepsTheCost) {
  struct Case {
    int32_t score, scoreAfter, moveScoreAfter;
  };
  for (const Case& c : {Case{100, 80, 20}, Case{15, 0, 15}, Case{0, 0, 0}, Case{-5, -5, 0}}) {
    Play(Source(kDeadEndRight));
    player.score = c.score;
    player.moveScore = 0;
    board.history[board.historyCount].score = c.score;
    board.history[board.historyCount].moveScore = 0;
    PressH();
    EXPECT_EQ(player.score, c.scoreAfter) << c.score;
    EXPECT_EQ(player.moveScore, c.moveScoreAfter) << c.score;
    EXPECT_EQ(hintGlow.ticksLeft, kHintGlowTicks) << c.score;
    // The recorded start bears the cost too: a step there and back keeps it.
    WalkInPlay("L");
    StepBack();
    EXPECT_EQ(player.moveScore, c.moveScoreAfter) << c.score;
  }
}

TEST_F(HintInPlay, GlowsOnTheNextStepWithAClickAndShowsItAgainForFree) {
  player.score = 100;
  fake::ClearCalls();
  PressH();
  ASSERT_EQ(fake::Calls("Snd_Play").size(), 1u);
  EXPECT_EQ(fake::Calls("Snd_Play button ").size(), 1u);
  fake::ClearCalls();
  DrawBoard();
  const int32_t left = board.originX + 32 * 3 + 16 - 8, top = board.originY + 16 - 9;
  const std::string glow =
      "ASprite_Draw ecircle " + std::to_string(left) + " " + std::to_string(top) + " 48 48 " +
      std::to_string(board.laserFrame / 5 + 1) + " " + std::to_string(HintGlowAlpha()) + " 0 1";
  EXPECT_EQ(std::ranges::count(fake::Calls(), glow), 1) << "the glow on cell (3, 0)";

  // A second H before the step shows the same step and costs nothing.
  PressH();
  EXPECT_EQ(player.score, 80);
  EXPECT_EQ(hintGlow.x, 3);
  // The glow lasts about a second and a half, pulsing.
  std::set<int32_t> alphas;
  for (int tick = 0; tick < kHintGlowTicks; ++tick) {
    alphas.insert(HintGlowAlpha());
    ScreenTick(ScreenId::Play);
  }
  EXPECT_EQ(hintGlow.ticksLeft, 0);
  EXPECT_GT(alphas.size(), 10u);

  // Once the step is taken, H shows the one after.
  PressH();
  WalkInPlay("L");
  EXPECT_EQ(hintGlow.ticksLeft, 0) << "the glow goes with the step";
  PressH();
  EXPECT_EQ(hintGlow.x, 2);
  EXPECT_EQ(player.score, 55) << "80, less 5 for the step and 20 for the new hint";
}

TEST_F(HintInPlay, ADeadPositionSaysHowFarBack) {
  play::Walk("DD");
  PressHAndWait();
  EXPECT_EQ(messageText, "No way on from here.\rGo back 2 steps.");
  EXPECT_EQ(hintGlow.ticksLeft, 0);
  messageText.clear();
  StepBack();
  PressHAndWait();
  EXPECT_EQ(messageText, "No way on from here.\rGo back 1 step.");
}

// The way back is searched over several ticks; a step back meanwhile leaves
// the position it was asked for, and the search with it.
TEST_F(HintInPlay, ASearchForAPositionLeftIsDropped) {
  play::Walk("DD");
  PressH();
  ASSERT_TRUE(messageText.empty()) << "answered in one tick: nothing left to drop";
  StepBack();
  for (int tick = 0; tick < 20; ++tick) ScreenTick(ScreenId::Play);
  EXPECT_EQ(messageText, "");
  EXPECT_EQ(hintGlow.ticksLeft, 0);
}

}  // namespace
