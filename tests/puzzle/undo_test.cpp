/*
 * Checks how UFO steps are taken back: a tick records a snapshot of the position reached, and
 * StepBack or a held Backspace drops the newest one and restores the one before it, for 10 points.
 * Tests load a small board, move with Walk or with keysDown and Tick, then compare the global
 * board and player with the older state. A position can be returned to only once a tick has
 * recorded it.
 */
#include <gtest/gtest.h>

#include "puzzle/board_test_support.h"

namespace {

using namespace play;

using UndoTest = BoardTest;

TEST_F(UndoTest, FirstTickRecordsTheStartAndAStepBackRestoresIt) {
  // The start is given as a diamond, but links take up cells too: diamond (1, 2) is cell (2, 4),
  // and one R ends on the link at (3, 4).
  Load({"1-1-1",  //
        "| | |", "1-1-1", "| | |", "1-1-1"},
       1, 2, 9);
  player.score = 200;
  Tick();
  EXPECT_EQ(board.historyCount, 1);
  fake::state().keysDown = {OE_KeyBackspace};
  Tick();
  EXPECT_EQ(player.score, 200) << "one snapshot: Backspace does not act";
  fake::state().keysDown.clear();

  Walk("R");
  EXPECT_EQ(board.historyCount, 2);
  StepBack();
  EXPECT_EQ(board.ufoX, 2);
  EXPECT_EQ(board.ufoY, 4);
  EXPECT_EQ(board.links.at(3, 4).state, Open);
  EXPECT_EQ(board.links.at(2, 4).nextX, -1);
  // The snapshot holds the 200 from before the step; less 10 for going back, that is 190.
  EXPECT_EQ(player.score, 190);
  EXPECT_EQ(player.moveScore, 0);
}

TEST_F(UndoTest, StartOnTheTopLeftDiamondIsNotRecorded) {
  Load({"1-1"}, 0, 0, 9);
  Tick();
  EXPECT_EQ(board.historyCount, 0);
  StepBack();
  EXPECT_EQ(board.diamonds.at(0, 0).state, Picked) << "nothing to go back to";
}

TEST_F(UndoTest, UndoingTheCompletingStep) {
  Load({"1-1-1-1-1-1"}, 0, 0, 9);
  player.score = 1000;
  Walk("RRR");
  const int32_t scoreBefore = player.score;
  Walk("R");
  ASSERT_EQ(board.tripleCount, 1);
  Tick();  // records the completed three

  StepBack();
  Tick(8);  // the UFO glides back
  EXPECT_EQ(board.ufoX, 3);
  EXPECT_EQ(board.diamonds.at(0, 0).state, Picked);
  EXPECT_EQ(board.diamonds.at(1, 0).state, Picked);
  EXPECT_EQ(board.diamonds.at(2, 0).state, Off);
  EXPECT_EQ(board.links.at(4, 0).state, Open);
  EXPECT_EQ(board.pickCount, 2);
  EXPECT_EQ(board.tripleCount, 0);
  EXPECT_EQ(board.progress, 0);
  EXPECT_EQ(player.levelScore, 0);
  EXPECT_EQ(player.score, scoreBefore - 10);

  Walk("R");
  EXPECT_EQ(player.levelScore, 500) << "the kind of the undone three still counts";
}

TEST_F(UndoTest, ThePenaltyStaysWithTheOlderPositions) {
  Load({"1-1-1-1-1"}, 1, 0, 9);
  player.score = 100;
  Walk("RRR");  // 95, 90, 85
  Tick();
  StepBack();
  // Snapshot 90 less 10. The older snapshots lose the 10 as well, so the next step back gives 95
  // less 20.
  EXPECT_EQ(player.score, 90 - 10);
  StepBack();
  EXPECT_EQ(player.score, 95 - 20);
  Tick(16);  // back at rest on the restored cell
  Walk("R");
  Tick();
  StepBack();
  EXPECT_EQ(player.score, 95 - 30) << "the new step cost 5 and was taken back";
}

TEST_F(UndoTest, FortyPositionsLeaveTheLastThirtyOne) {
  Load({"1-1-1-1-1-1-1-1-1-1-1-1-1",  //
        "                        |", "1-1-1-1-1-1-1-1-1-1-1-1-1"},
       0, 0, 99);
  Walk("R");  // the start (0, 0) is never recorded, so the start counts as this position
  std::vector<std::pair<int, int>> positions{{1, 0}};
  const std::string path = std::string(23, 'R') + "DD" + std::string(15, 'L');
  for (const char direction : path) {
    Walk(std::string(1, direction));
    positions.emplace_back(board.ufoX, board.ufoY);
  }
  ASSERT_EQ(positions.size(), 41u);
  positions.erase(positions.begin());  // 40 positions from here on
  EXPECT_EQ(board.historyCount, 31);

  fake::state().keysDown = {OE_KeyBackspace};
  for (int back = 0; back < 40; ++back) Tick(8);
  EXPECT_EQ(board.historyCount, 1);
  // The newest 31 of 40 are indexes 9 to 39, so going back ends at index 9, cell (11, 0).
  EXPECT_EQ(std::pair(board.ufoX, board.ufoY), positions[40 - 31]);
}

TEST_F(UndoTest, CancelBeforeAStepIsRecordedGoesBackPastTheCellItLeft) {
  Load({"1-1-1"}, 1, 0, 9);
  Walk("R");  // recorded: (2, 0), (3, 0)
  fake::state().keysDown = {OE_KeyRight};
  Tick();
  ASSERT_EQ(board.ufoX, 4);
  // Cell 4 is not recorded yet, so the newest snapshot is (3, 0); dropping it restores (2, 0).
  StepBack();
  EXPECT_EQ(board.ufoX, 2);
  EXPECT_EQ(board.historyCount, 1);
}

TEST_F(UndoTest, CancelWhileGlidingTurnsTheUfoBack) {
  Load({"1-1-1"}, 1, 0, 9);
  Walk("R");
  fake::state().keysDown = {OE_KeyRight};
  Tick();
  fake::state().keysDown.clear();
  ASSERT_EQ(board.ufoX, 4);
  Tick(3);
  ASSERT_EQ(board.historyCount, 3);
  // Cell 4 was recorded during the glide, so only that snapshot goes and cell 3 is restored.
  StepBack();
  EXPECT_EQ(board.ufoX, 3);
  Tick(3);
  EXPECT_EQ(board.ufoPixelX, 3 * 32);
  EXPECT_EQ(board.diamonds.at(2, 0).state, Off);
}

}  // namespace
