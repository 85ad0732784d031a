/*
 * Plays levels to their end with held keys and checks when the screen turns to Results. The goal
 * is acted on at rest and only if no step is made in that tick, so a held key can carry the UFO
 * past the last three.
 */
#include <gtest/gtest.h>

#include "puzzle/board_test_support.h"

namespace {

using namespace play;

using PlayLevelTest = BoardTest;

void Hold(int key, int ticks) {
  fake::state().keysDown = {key};
  Tick(ticks);
  fake::state().keysDown.clear();
}

TEST_F(PlayLevelTest, HeldKeysPlayAWholeLevel) {
  Load({"1-1-1",  //
        "    |", "2-2-2"},
       0, 0, 2);
  player.score = player.levelStartScore = 100;

  // From rest, 32 ticks make four steps, in ticks 1, 9, 17 and 25; the next Hold finishes the
  // glide in its first tick.
  Hold(OE_KeyRight, 32);
  EXPECT_EQ(board.tripleCount, 1);
  EXPECT_EQ(board.ufoX, 4);
  Hold(OE_KeyDown, 16);
  Hold(OE_KeyLeft, 32);
  EXPECT_EQ(board.tripleCount, 2);
  EXPECT_EQ(board.ufoX, 0);
  EXPECT_EQ(board.ufoY, 2);
  EXPECT_EQ(currentScreen, ScreenId::Play) << "Left held at the edge ends every tick early";

  Tick(8);
  EXPECT_EQ(currentScreen, ScreenId::Results);
  EXPECT_EQ(player.levelScore, 500);
  EXPECT_EQ(player.moveScore, 50);
  // 100 + 2 * 250 - 10 steps * 5 = 550.
  EXPECT_EQ(player.score, 550);
  for (const DiamondCell& diamond : board.diamonds.cells) EXPECT_EQ(diamond.state, Lit);
  EXPECT_EQ(board.progress, 504);
  EXPECT_EQ(fake::Calls("Snd_Play electro_move").size(), 10u);
  EXPECT_EQ(fake::Calls("Snd_Play scoreup").size(), 2u);
}

TEST_F(PlayLevelTest, GoalOfZeroEndsTheLevelAtTheFirstRest) {
  Load({"1-1"}, 0, 0, 0);
  Tick();
  EXPECT_EQ(currentScreen, ScreenId::Results);
}

TEST_F(PlayLevelTest, TheLastThreeEndsTheLevelOnlyAtRestWithoutAStep) {
  Load({"1-1-1-2"}, 0, 0, 1);
  Walk("RRR");
  fake::state().keysDown = {OE_KeyRight};
  // Tick 1 completes the three, and tick 9 comes to rest but steps on.
  Tick(9);
  EXPECT_EQ(board.ufoX, 5) << "the step after the last three";
  EXPECT_EQ(currentScreen, ScreenId::Play);
  fake::state().keysDown.clear();
  Tick(8);
  EXPECT_EQ(currentScreen, ScreenId::Results);
}

}  // namespace
