/*
 * Plays small drawn levels through Tick and Walk and checks what the ticks leave in the shared
 * globals: the UFO, picks, trail, history, score, sounds and screen. Each test loads its level
 * with Load, which also clears the recorded calls, then sets held keys or buttons in the fake. A
 * step changes the logical cell at once, while the drawn UFO follows at 4 pixels a tick, so its 32
 * pixels take 8 ticks. A goal of 9 threes is out of reach in these levels and keeps them from
 * ending midway.
 */
#include <gtest/gtest.h>

#include "puzzle/board_test_support.h"
#include "view/uParticles.h"

namespace {

using namespace play;

using BoardTickTest = BoardTest;

// The ticks (counted from 1) in which the UFO's logical cell changed.
std::vector<int> TicksWithAStep(int ticks) {
  std::vector<int> stepTicks;
  for (int tick = 1; tick <= ticks; ++tick) {
    const int x = board.ufoX, y = board.ufoY;
    Tick();
    // The cell changes in the tick that makes the step, so the glide ticks after it add nothing.
    if (board.ufoX != x || board.ufoY != y) stepTicks.push_back(tick);
  }
  return stepTicks;
}

TEST_F(BoardTickTest, HeldArrowMovesOneHalfStepEveryEightTicks) {
  Load({"1-1-1-1"}, 0, 0, 9);
  fake::state().keysDown.insert(OE_KeyRight);
  EXPECT_EQ(TicksWithAStep(40), (std::vector<int>{1, 9, 17, 25, 33}));
  EXPECT_EQ(board.ufoX, 5);
  // The fifth step falls in tick 33; ticks 34 to 40 glide 7 times 4 pixels on from cell 4, leaving
  // the UFO 4 pixels short of cell 5.
  EXPECT_EQ(board.ufoPixelX, 4 * 32 + 7 * 4);
  EXPECT_EQ(fake::Calls("Snd_Play electro_move").size(), 5u);
}

TEST_F(BoardTickTest, HeldMouseWalksTheUfoEveryNineTicks) {
  Load({"1-1-1-1"}, 0, 0, 9);
  PointAt(6, 0);
  fake::state().mouseDown.insert(OE_MouseLeft);
  // The first step comes one tick later than with an arrow key, and the next ones 9 ticks apart
  // instead of 8. Five steps end in cell 5, so the target in cell 6 is not reached within the 40
  // ticks.
  EXPECT_EQ(TicksWithAStep(40), (std::vector<int>{2, 11, 20, 29, 38}));
}

TEST_F(BoardTickTest, MouseSteersAlongTheRowFirstThenTheColumn) {
  Load({"1-1-1",  //
        "| | |", "1-1-1"},
       0, 0, 9);
  PointAt(2, 2);
  fake::state().mouseDown.insert(OE_MouseLeft);
  // Mouse steps fall in ticks 2 and 11, both along the row; ticks 20 and 29 then bring the two
  // down the column.
  Tick(2 + 9);
  EXPECT_EQ(board.ufoX, 2);
  EXPECT_EQ(board.ufoY, 0);
  Tick(18);
  EXPECT_EQ(board.ufoX, 2);
  EXPECT_EQ(board.ufoY, 2);
  Tick(18);
  EXPECT_EQ(board.ufoX, 2) << "a click on the UFO's own cell does nothing";
  EXPECT_EQ(board.ufoY, 2);
}

TEST_F(BoardTickTest, ClickBeforeTheFirstRestAimsAtTheLoadedTarget) {
  Load({"1-1-1",  //
        "| | |", "1-1-1"},
       1, 1, 9);
  board.clickToggle = 1;  // turns even on the first tick
  PointAt(4, 2);
  fake::state().mouseDown.insert(OE_MouseLeft);
  Tick();
  EXPECT_EQ(board.ufoX, 1) << "the target (0, 0) lies left of the UFO";
}

TEST_F(BoardTickTest, MoveSoundIsQuieterBy45Percent) {
  struct Case {
    int32_t soundVolume;
    const char* call;
  };
  // The expected figures fit 33 units for each percent below 100: volume 100 less 45 is 55, which
  // is 45 short, and 45 * 33 = 1485. Volume 45 gives 0, and 30 stops at 0 as well, so both play at
  // 100 * 33 = 3300.
  for (const Case& c : {Case{100, "Snd_Play electro_move 0 -1485 0 0"},
                        Case{45, "Snd_Play electro_move 0 -3300 0 0"},
                        Case{30, "Snd_Play electro_move 0 -3300 0 0"}}) {
    settings.soundVolume = c.soundVolume;
    Load({"1-1"}, 0, 0, 9);
    Walk("R");
    EXPECT_EQ(fake::Calls("Snd_Play"), std::vector<std::string>{c.call});
  }
}

TEST_F(BoardTickTest, AStepUsesTheCellAndDrawsTheTrail) {
  Load({"1-1"}, 0, 0, 9);
  Walk("R");
  EXPECT_EQ(board.links.at(1, 0).state, Used);
  // The cell left behind points to the cell entered; the UFO's own cell keeps -1 as the open end
  // of the trail.
  EXPECT_EQ(board.links.at(0, 0).nextX, 1);
  EXPECT_EQ(board.links.at(0, 0).nextY, 0);
  EXPECT_EQ(board.links.at(1, 0).nextX, -1);
}

TEST_F(BoardTickTest, ClosedAndUsedCellsRefuseTheStepSilently) {
  Load({"1 1",  //
        "|  ", "1-1"},
       0, 0, 9);
  Walk("R");
  EXPECT_EQ(board.ufoX, 0);
  Walk("DU");
  EXPECT_EQ(board.ufoY, 1) << "the start cell is used";
  EXPECT_EQ(fake::Calls("Snd_Play").size(), 1u);
}

TEST_F(BoardTickTest, JunctionBetweenFourDiamondsIsACellLikeAnyOther) {
  Load({"1-1",  //
        "|+|", "1-1"},
       0, 0, 9);
  Walk("DRR");
  EXPECT_EQ(board.ufoX, 2);
  EXPECT_EQ(board.ufoY, 1);
  EXPECT_EQ(board.links.at(1, 1).state, Used);
}

TEST_F(BoardTickTest, UpClosedAndRightOpenGoesRightInTheSameTick) {
  Load({"1-1",  //
        "   ", "1-1"},
       0, 1, 9);
  fake::state().keysDown = {OE_KeyUp, OE_KeyRight};
  Tick();
  EXPECT_EQ(board.ufoX, 1);
  EXPECT_EQ(board.ufoY, 2);
}

TEST_F(BoardTickTest, KeyOffTheEdgeBlocksTheRestOfTheTick) {
  Load({"1-1-1",  //
        "|    ", "1 # #"},
       0, 1, 9);
  Walk("UU");  // up to the top row: two positions recorded beyond the start
  Tick();
  ASSERT_EQ(board.historyCount, 3);
  const int32_t score = player.score;

  // Right is open here, so the unchanged cell shows that Up in row 0 ends the tick before the
  // other keys and the button are acted on.
  fake::state().keysDown = {OE_KeyUp, OE_KeyRight, OE_KeyBackspace, OE_KeyR};
  fake::state().mouseExDown = {OE_MouseExRight};
  Tick(20);
  EXPECT_EQ(currentScreen, ScreenId::Play) << "no restart question";
  EXPECT_EQ(board.ufoX, 0);
  EXPECT_EQ(board.ufoY, 0);
  EXPECT_EQ(board.historyCount, 3) << "no undo";
  EXPECT_EQ(player.score, score);

  fake::state().keysDown = {OE_KeyRight};
  fake::state().mouseExDown.clear();
  Tick();
  EXPECT_EQ(board.ufoX, 1);
}

TEST_F(BoardTickTest, RestartKeyAsksOnlyAtRestWithoutAStep) {
  Load({"1-1-1"}, 0, 0, 9);
  fake::state().keysDown = {OE_KeyR, OE_KeyRight};
  Tick();
  EXPECT_EQ(currentScreen, ScreenId::Play) << "the step goes first";
  EXPECT_EQ(board.ufoX, 1);
  fake::state().keysDown = {OE_KeyR};
  // Seven ticks glide 28 of the 32 pixels; the eighth brings the UFO to rest, and only then is the
  // key heard.
  Tick(7);
  EXPECT_EQ(currentScreen, ScreenId::Play) << "gliding";
  Tick();
  EXPECT_EQ(currentScreen, ScreenId::RestartQuestion);
}

TEST_F(BoardTickTest, BackspaceAndTheExtraMouseButtonEachStepBack) {
  Load({"1-1-1-1"}, 0, 0, 9);
  Walk("RRRR");  // the start (0, 0) is never recorded
  ASSERT_EQ(board.historyCount, 4);
  fake::state().keysDown = {OE_KeyBackspace};
  fake::state().mouseExDown = {OE_MouseExRight};
  // Both inputs act within this one tick, so the recorded cells 1 to 4 shrink to 1 and 2.
  Tick();
  EXPECT_EQ(board.historyCount, 2);
  EXPECT_EQ(board.ufoX, 2);
}

TEST_F(BoardTickTest, StepBackStopsAtTheOldestPosition) {
  Load({"1-1-1"}, 1, 0, 9);
  Walk("R");
  // Start column 1 is cell x = 2, which is recorded, unlike a start at (0, 0); with cell 3 that
  // makes two entries.
  ASSERT_EQ(board.historyCount, 2);
  fake::state().keysDown = {OE_KeyBackspace};
  fake::state().mouseExDown = {OE_MouseExRight};
  Tick();
  EXPECT_EQ(board.historyCount, 1);
  EXPECT_EQ(player.score, -10) << "one step back, one charge";
}

TEST_F(BoardTickTest, DroppingTwoPicksOnANewKind) {
  Load({"3-3-5"}, 0, 0, 9);
  Walk("RR");
  ASSERT_EQ(board.pickCount, 2);
  Walk("RR");
  // A diamond of another kind switches the two picks back to Off and becomes the first pick
  // itself.
  EXPECT_EQ(board.diamonds.at(0, 0).state, Off);
  EXPECT_EQ(board.diamonds.at(1, 0).state, Off);
  EXPECT_EQ(board.diamonds.at(2, 0).state, Picked);
  EXPECT_EQ(board.pickCount, 1);
  EXPECT_EQ(board.pickKind, 5);
  EXPECT_EQ(board.picks[0], (Pick{2, 0}));
}

TEST_F(BoardTickTest, EmptyNodeWhileTwoArePicked) {
  Load({"1-1-o-1"}, 0, 0, 9);
  Walk("RRRR");
  // The EmptyNode is marked Picked without being counted, so the pair of kind 1 survives it and
  // the diamond in column 3 completes the three.
  EXPECT_EQ(board.pickCount, 2);
  EXPECT_EQ(board.pickKind, 1);
  EXPECT_EQ(board.diamonds.at(2, 0).state, Picked);
  Walk("RR");
  EXPECT_EQ(board.tripleCount, 1);
  EXPECT_EQ(board.diamonds.at(2, 0).state, Picked) << "an EmptyNode is never lit";
  EXPECT_EQ(board.diamonds.at(3, 0).state, Lit);
}

TEST_F(BoardTickTest, PointsAndSoundsOfConsecutiveThrees) {
  struct Case {
    std::vector<std::string> level;
    std::vector<int32_t> levelScores;
    std::vector<std::string> sounds;
  };
  const std::vector<Case> cases{
      {{"1-1-1-1-1-1-1-1-1"}, {250, 750, 1250}, {"scoreup", "score2x", "score2x"}},
      {{"1-1-1-2-2-2-0-0-0"}, {250, 500, 750}, {"scoreup", "scoreup", "scoreup"}},
  };
  for (const Case& c : cases) {
    Load(c.level, 0, 0, 9);
    std::vector<int32_t> levelScores;
    for (int three = 0; three < 3; ++three) {
      // The start diamond is already picked, so the first three needs two more nodes, or 4
      // half-steps; each later one needs three nodes, or 6.
      Walk(three == 0 ? "RRRR" : "RRRRRR");
      levelScores.push_back(player.levelScore);
    }
    // A three earns 250, or 500 when it repeats the kind of the three before: 250, then 750, then
    // 1250.
    EXPECT_EQ(levelScores, c.levelScores);
    EXPECT_EQ(board.tripleCount, 3);
    std::vector<std::string> sounds;
    // The prefix leaves out the move sounds; the sound's name starts after the 9 characters of
    // "Snd_Play " and ends at the next space.
    for (const auto& call : fake::Calls("Snd_Play score"))
      sounds.push_back(call.substr(9, call.find(' ', 9) - 9));
    EXPECT_EQ(sounds, c.sounds);
    player = PlayerProgress{};
  }
}

TEST_F(BoardTickTest, CompletedThreeLightsItsDiamonds) {
  Load({"4-4-4-2"}, 0, 0, 9);
  Walk("RRRR");
  for (int c = 0; c < 3; ++c) EXPECT_EQ(board.diamonds.at(c, 0).state, Lit);
  EXPECT_EQ(board.pickCount, 0);
  // pickKind keeps the finished kind although no picks are left, which is why the next kind finds
  // nothing to drop.
  EXPECT_EQ(board.pickKind, 4);
  EXPECT_EQ(board.lastTripleKind, 4);
  EXPECT_EQ(board.prevTripleKind, 4);
  Walk("RR");
  EXPECT_EQ(board.pickKind, 2) << "a new kind after a three drops nothing";
  EXPECT_EQ(board.diamonds.at(0, 0).state, Lit);
}

TEST_F(BoardTickTest, CompletedThreeBurstsEightParticlesOnEachDiamond) {
  CreateParticleEngine();
  Load({"4-4-4"}, 0, 0, 9);
  Walk("RRR");
  EXPECT_EQ(particles->count, 0);
  Walk("R");
  ASSERT_EQ(particles->count, 24);
  for (int i = 0; i < 24; ++i) {
    const auto& particle = dynamic_cast<const TParticle&>(*particles->sprites[i]);
    // Particles are stored one per diamond in turn: i = 4 gives 4 % 3 = 1, the second diamond, 64
    // pixels right of the first.
    EXPECT_EQ(particle.posX, board.originX + 64 * (i % 3) + 16) << i;
    EXPECT_EQ(particle.posY, board.originY + 16) << i;
    EXPECT_EQ(particle.preset, 1);
    EXPECT_EQ(particle.color, 0xFFFFFF);
  }
  particles.reset();
}

TEST_F(BoardTickTest, StepsCostFivePointsOnlyWhileTheScoreIsAboveZero) {
  Load({"1-1-2-2"}, 0, 0, 9);
  player.score = 3;
  Walk("R");
  // The charge is not cut off at zero: 3 - 5 = -2. From there on steps are free and moveScore
  // stands still too.
  EXPECT_EQ(player.score, -2);
  EXPECT_EQ(player.moveScore, 5);
  Walk("RR");
  EXPECT_EQ(player.score, -2);
  EXPECT_EQ(player.moveScore, 5);
}

TEST_F(BoardTickTest, ProgressBarGrowsByTheRoundedShareOfEachThree) {
  // The full bar is 504: 504 / 7 = 72, 504 / 5 = 100.8 rounds to 101, and a goal of 1 fills it
  // with one three.
  for (const auto& [goal, progress] : {std::pair{7, 72}, std::pair{5, 101}, std::pair{1, 504}}) {
    Load({"1-1-1"}, 0, 0, goal);
    Walk("RRRR");
    EXPECT_EQ(board.progress, progress) << goal;
  }
}

TEST_F(BoardTickTest, AnimationCountersWrap) {
  Load({"1"}, 0, 0, 9);
  board.ufoFrame = 18;
  board.laserFrame = 25;
  board.litFrame = 60;
  board.glowAlpha = 2;
  board.ringSize = 128;
  Tick();
  EXPECT_EQ(board.ufoFrame, 1);
  EXPECT_EQ(board.laserFrame, 0);
  EXPECT_EQ(board.litFrame, 3);
  EXPECT_EQ(board.glowAlpha, 254);
  EXPECT_EQ(board.ringSize, 0);
}

TEST_F(BoardTickTest, SetLevelBackgroundByLevel) {
  // Distinct handles make a wrong index visible in the comparison below.
  for (int i = 0; i < 6; ++i) back[i] = static_cast<OE_Texture>(100 + i);
  background = OE_Texture::None;
  player.level = 0;
  SetLevelBackground();
  EXPECT_EQ(background, OE_Texture::None);
  // The pairs sit on both edges of each range: 1 to 5, 6 to 10, 11 to 14, 15 to 18, and from 19
  // on.
  const std::pair<int, int> backgroundByLevel[] = {{1, 1},  {5, 1},  {6, 2},  {10, 2},
                                                   {11, 3}, {14, 3}, {15, 4}, {18, 4},
                                                   {19, 5}, {21, 5}, {22, 5}};
  for (const auto& [level, shown] : backgroundByLevel) {
    player.level = level;
    SetLevelBackground();
    EXPECT_EQ(background, back[shown]) << level;
    EXPECT_EQ(messageText.empty(), level < 22) << level;
  }
  EXPECT_EQ(messageText, "Congrutulate!\rYou have finished the game!");
  messageText.clear();
}

}  // namespace
