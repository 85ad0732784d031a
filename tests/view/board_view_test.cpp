/*
 * Draws small hand-set boards and compares the text lines the fake engine records, so position,
 * size, frame, opacity and order are checked together. The tests write the shared board, clear the
 * recorded calls where earlier ones would mix in, draw, then read the calls back by prefix or from
 * the end. The expected board coordinates share one layout: the board is centred on (608, 448),
 * and grid cell (x, y) has its centre 32 + 32 * x and 32 + 32 * y pixels from the origin.
 */
#include "view/board_view.h"

#include <gtest/gtest.h>

#include "puzzle/level_fixture.h"
#include "view/game_HUD.h"
#include "view_fixture.h"

namespace {

using view_test::LastCalls;
using view_test::SetBoard;
using Lines = std::vector<std::string>;

class BoardView : public view_test::ViewTest {};

Lines Joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A 1 x 1 level right after its load, mid-animation: originX 576, originY 416.
void SetOneByOne() {
  // The animation values all differ, so a drawing that read the wrong field would show: ufoFrame 5
  // is the UFO's frame, glowAlpha 100 its glow's opacity and ringSize 10 the ring's width.
  SetBoard(1, 1, 3);
  board.diamonds.at(0, 0).state = Picked;
  board.links.at(0, 0).state = Used;
  board.pickCount = 1;
  board.picks[0] = {0, 0};
  board.laserFrame = 7;
  board.glowAlpha = 100;
  board.ringSize = 10;
  board.ufoFrame = 5;
  board.litFrame = 30;
}

TEST_F(BoardView, OneByOneBoardDrawsItsDiamondGlowsRingAndUfoWithHoverUnderTheCursor) {
  struct Case {
    int32_t x, y;
    bool hovered;
  };
  // The hover rectangle is (592, 431) to (623, 462): one pixel above the cell's square.
  const Case cases[] = {{608, 448, true},  {592, 431, true},  {623, 462, true},  {591, 448, false},
                        {624, 448, false}, {608, 430, false}, {608, 463, false}, {0, 0, false}};
  const Lines diamond = {"FX_SetColorMix 0xa0a0a0", "ASprite_Draw sm_gem3 584 424 48 48 1 255 0 1",
                         "FX_SetBlendMode 1", "ASprite_Draw ecircle 584 424 48 48 2 255 0 1",
                         "FX_SetBlendMode 0"};
  // The hover glow lies one pixel higher than the diamond, and its opacity is what glowAlpha
  // leaves of 255: 255 - 100 = 155.
  const Lines hover = {"FX_SetBlendMode 1", "ASprite_Draw ecircle 584 423 48 48 2 155 0 1",
                       "FX_SetBlendMode 0"};
  // The ring is centred on the cell's centre (608, 448), so size 10 puts its corner at 608 - 5 =
  // 603 and 448 - 5 = 443. Its opacity is 256 - 2 * 10 = 236.
  const Lines ufo = {"FX_SetBlendMode 1", "ASprite_Draw ecircle 584 424 48 48 2 100 0 1",
                     "ASprite_Draw ecircle 603 443 10 10 2 236 0 1", "FX_SetBlendMode 0",
                     "ASprite_Draw UFO 592 432 32 32 5 255 0 1"};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "cursor " << c.x << ", " << c.y);
    SetOneByOne();
    cursorX = c.x;
    cursorY = c.y;
    fake::ClearCalls();
    DrawBoard();
    const Lines expected = c.hovered ? Joined({diamond, hover, ufo}) : Joined({diamond, ufo});
    // Only the end of the recording is compared; the checks below also cover glows, markers and
    // beams drawn earlier.
    EXPECT_EQ(LastCalls(expected.size()), expected);
    EXPECT_EQ(fake::Calls("ASprite_Draw ecircle").size(), c.hovered ? 4u : 3u);
    EXPECT_TRUE(fake::Calls("SSprite_Draw maker").empty());
    EXPECT_TRUE(fake::Calls("SSprite_Draw laser").empty());
  }
}

TEST_F(BoardView, NothingIsDrawnBeforeALevelIsLoaded) {
  board = Board{};
  DrawBoard();
  EXPECT_TRUE(fake::Calls().empty());
}

// Sprite frames count from 1: a frame 0 would leave the UFO and the first
// slot's diamond out until the animation had run a few ticks.
TEST_F(BoardView, TheFirstLevelAfterTheStartShowsItsUfoAndFirstPickFromTheFirstFrame) {
  const fixture::GameFolder folder;
  fixture::WriteLevel("level01", fixture::DrawnLevel({"0-0-0"}, 0, 0, 1));
  board = Board{};
  ASSERT_TRUE(LoadLevel("level01"));
  fake::ClearCalls();
  DrawBoard();
  DrawPlayPanel();
  EXPECT_EQ(fake::Calls("ASprite_Draw UFO"), Lines{"ASprite_Draw UFO 528 432 32 32 1 255 0 1"});
  // The x of 542 picks out the panel's first slot, as the board's own diamonds use the same
  // sprite.
  EXPECT_EQ(fake::Calls("ASprite_Draw sm_gem0 542 "),
            Lines{"ASprite_Draw sm_gem0 542 28 48 48 1 255 0 1"});
}

// A 2 x 1 board (originX 544, originY 416) after one step right from (0, 0).
void SetOneStepRight() {
  SetBoard(2, 1);
  board.diamonds.at(0, 0).state = Picked;
  // The beam follows the next cell stored here. Cell (1, 0) ends the trail: it gets only its
  // state, so no beam leaves it.
  board.links.at(0, 0) = {Used, 1, 0};
  board.links.at(1, 0).state = Used;
  board.ufoX = 1;
  board.ufoPixelX = 8;
}

TEST_F(BoardView, OneStepRightDrawsATurnedBeamFromTheStartAndAUsedMarkerOnTheLink) {
  SetOneStepRight();
  DrawTrail();
  EXPECT_EQ(fake::Calls(), Lines{"SSprite_Draw laser00 576 432 32 32 255 90 1"});
  fake::ClearCalls();
  DrawLinkMarks();
  EXPECT_EQ(fake::Calls(),
            (Lines{"FX_SetColorMix 0xffff11", "SSprite_Draw maker 600 440 16 16 255 0 9"}));
}

// Each beam is a 32-pixel sprite between two cell centres: to the right it starts at x 608, to the
// left at 608 - 32 = 576. Horizontal beams have angle 90, vertical ones 0. The sprite's number is
// laserFrame / 5 rounded down, so 24 gives laser04 and 25 gives laser05.
TEST_F(BoardView, BeamRunsFromTheCellCentreTowardTheNextCell) {
  struct Case {
    int32_t nextX, nextY, laserFrame;
    std::string line;
  };
  // From the centre cell (2, 2) of a 3 x 3 board, centred at (608, 448).
  const Case cases[] = {{3, 2, 0, "SSprite_Draw laser00 608 432 32 32 255 90 1"},
                        {1, 2, 12, "SSprite_Draw laser02 576 432 32 32 255 90 1"},
                        {2, 3, 24, "SSprite_Draw laser04 592 448 32 32 255 0 1"},
                        {2, 1, 25, "SSprite_Draw laser05 592 416 32 32 255 0 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    SetBoard(3, 3);
    board.links.at(2, 2) = {Used, c.nextX, c.nextY};
    board.laserFrame = c.laserFrame;
    fake::ClearCalls();
    DrawTrail();
    EXPECT_EQ(fake::Calls(), Lines{c.line});
  }
}

// A marker's corner is the cell's centre less 8: cell (1, 0) is centred at (608, 416) and draws at
// (600, 408). A cell with a diamond place is marked only if its kind is EmptyNode; kind 4 hides
// the marker whether the cell is Open or Used.
TEST_F(BoardView, MarkersShowOpenAndUsedCellsThatHoldNoDiamond) {
  struct Case {
    int32_t x, y;
    uint8_t state;
    uint8_t kind;  // of the diamond at an even cell
    Lines expected;
  };
  const Lines none;
  // A 2 x 2 board, originX 544, originY 384; every other cell closed.
  const Case cases[] = {
      {1, 0, Open, 0, {"FX_SetColorMix 0x11ffff", "SSprite_Draw maker 600 408 16 16 255 0 9"}},
      {0, 1, Used, 0, {"FX_SetColorMix 0xffff11", "SSprite_Draw maker 568 440 16 16 255 0 9"}},
      {1, 1, Open, 0, {"FX_SetColorMix 0x11ffff", "SSprite_Draw maker 600 440 16 16 255 0 9"}},
      {1, 0, Closed, 0, none},
      {1, 0, 5, 0, {"FX_SetColorMix 0xffff11", "SSprite_Draw maker 600 408 16 16 255 0 9"}},
      {2,
       2,
       Open,
       EmptyNode,
       {"FX_SetColorMix 0x11ffff", "SSprite_Draw maker 632 472 16 16 255 0 9"}},
      {2, 2, Closed, EmptyNode, none},
      {2, 2, Open, 4, none},
      {2, 2, Used, 4, none}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "cell " << c.x << ", " << c.y << " state " << +c.state << " kind " << +c.kind);
    SetBoard(2, 2);
    for (auto& cell : board.links.cells) cell.state = Closed;
    board.links.at(c.x, c.y).state = c.state;
    // Two grid steps make one diamond, so cell (2, 2) maps to diamond (1, 1). For the odd cells
    // this sets diamond (0, 0), which has no bearing on their marker.
    board.diamonds.at(c.x / 2, c.y / 2).kind = c.kind;
    fake::ClearCalls();
    DrawLinkMarks();
    EXPECT_EQ(fake::Calls(), c.expected);
  }
}

// A Lit diamond shows frame litFrame / 3 rounded down: 31 gives 10 and 60 gives 20. Off and Picked
// stay on frame 1 even at litFrame 30, and differ in the last argument, 9 against 1.
TEST_F(BoardView, DiamondLooksFollowTheirState) {
  struct Case {
    uint8_t state;
    int32_t litFrame;
    std::string line;
  };
  const Case cases[] = {{Off, 30, "ASprite_Draw sm_gem5 584 424 48 48 1 255 0 9"},
                        {Picked, 30, "ASprite_Draw sm_gem5 584 424 48 48 1 255 0 1"},
                        {Lit, 3, "ASprite_Draw sm_gem5 584 424 48 48 1 255 0 1"},
                        {Lit, 31, "ASprite_Draw sm_gem5 584 424 48 48 10 255 0 1"},
                        {Lit, 60, "ASprite_Draw sm_gem5 584 424 48 48 20 255 0 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    SetBoard(1, 1, 5);
    board.diamonds.at(0, 0).state = c.state;
    board.litFrame = c.litFrame;
    fake::ClearCalls();
    DrawDiamonds();
    EXPECT_EQ(fake::Calls(),
              (Lines{"FX_SetColorMix 0xa0a0a0", c.line, "FX_SetBlendMode 1", "FX_SetBlendMode 0"}));
  }
}

TEST_F(BoardView, CellsWithoutADiamondKindDrawNoDiamond) {
  // Either kind must be skipped without ending the drawing: the kind 2 diamond beside it still
  // appears, at 544 + 64 + 8 = 616.
  for (const uint8_t kind : {EmptyNode, uint8_t{9}}) {
    SCOPED_TRACE(+kind);
    SetBoard(2, 1, 2);
    board.diamonds.at(0, 0).kind = kind;
    fake::ClearCalls();
    DrawDiamonds();
    EXPECT_EQ(fake::Calls("ASprite_Draw sm_gem"),
              Lines{"ASprite_Draw sm_gem2 616 424 48 48 1 255 0 9"});
  }
}

TEST_F(BoardView, PicksTowardTheThreeGlowUntilItIsComplete) {
  struct Case {
    int32_t pickCount;
    uint8_t state;  // of the three diamonds
    Lines glows;
  };
  // A 3 x 1 board, originX 512, originY 416, picked from the left.
  const Case cases[] = {{1, Picked, {"ASprite_Draw ecircle 520 424 48 48 1 255 0 1"}},
                        {2,
                         Picked,
                         {"ASprite_Draw ecircle 520 424 48 48 1 255 0 1",
                          "ASprite_Draw ecircle 584 424 48 48 1 255 0 1"}},
                        {0, Lit, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pickCount);
    SetBoard(3, 1, 2);
    for (auto& cell : board.diamonds.cells) cell.state = c.state;
    board.pickCount = c.pickCount;
    // All three picks are filled in each case, so entries from pickCount on are leftovers that
    // must not glow.
    board.picks = {Pick{0, 0}, Pick{1, 0}, Pick{2, 0}};
    fake::ClearCalls();
    DrawDiamonds();
    EXPECT_EQ(fake::Calls("ASprite_Draw ecircle"), c.glows);
    // The 2 added are the blend calls around the glows, which therefore come after all diamonds.
    EXPECT_EQ(LastCalls(c.glows.size() + 2).front(), "FX_SetBlendMode 1");
    EXPECT_EQ(fake::Calls().back(), "FX_SetBlendMode 0");
  }
}

// A ring of size s has opacity 256 - 2 * s, so 2 gives 252 and 128 gives 0. Size 0 is special: the
// opacity is 0, not 256, and DrawBoard writes the UFO's cell to ringX and ringY. At larger sizes
// that stored cell stays, even though the UFO is elsewhere.
TEST_F(BoardView, RingFadesAsItGrowsAndStartsAtTheUfo) {
  struct Case {
    uint8_t size;
    std::string ring;
    int32_t ringX;
  };
  // A 2 x 1 board with the UFO on (2, 0); a growing ring began on (0, 0).
  const Case cases[] = {{0, "ASprite_Draw ecircle 640 448 0 0 1 0 0 1", 2},
                        {2, "ASprite_Draw ecircle 575 447 2 2 1 252 0 1", 0},
                        {64, "ASprite_Draw ecircle 544 416 64 64 1 128 0 1", 0},
                        {126, "ASprite_Draw ecircle 513 385 126 126 1 4 0 1", 0},
                        {128, "ASprite_Draw ecircle 512 384 128 128 1 0 0 1", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ring);
    SetBoard(2, 1);
    board.ufoX = 2;
    board.ufoPixelX = 64;
    board.ringSize = c.size;
    fake::ClearCalls();
    DrawBoard();
    EXPECT_EQ(fake::Calls("ASprite_Draw ecircle").back(), c.ring);
    EXPECT_EQ(board.ringX, c.ringX);
    EXPECT_EQ(board.ringY, 0);
  }
}

// The UFO is placed by ufoPixelX and its glow by the cell ufoX. The UFO goes from 544 + 16 + 32 =
// 592 to 624, where it is centred on the target at 640, while the glow stays at 640 - 24 = 616.
TEST_F(BoardView, GlidingUfoMovesWhileItsGlowStaysOnTheTargetCell) {
  // A 2 x 1 board, originX 544: the UFO has left the link (1, 0) for the diamond (2, 0).
  SetBoard(2, 1);
  board.ufoX = 2;
  board.glowAlpha = 40;
  board.ringSize = 20;
  for (int32_t tick = 0; tick <= 8; ++tick) {
    SCOPED_TRACE(tick);
    board.ufoPixelX = 32 + 4 * tick;
    fake::ClearCalls();
    DrawBoard();
    EXPECT_EQ(fake::Calls("ASprite_Draw UFO"),
              Lines{"ASprite_Draw UFO " + std::to_string(592 + 4 * tick) + " 432 32 32 1 255 0 1"});
    // The ring is an ecircle too, but it is drawn after the UFO's glow.
    EXPECT_EQ(fake::Calls("ASprite_Draw ecircle").front(),
              "ASprite_Draw ecircle 616 424 48 48 1 40 0 1");
  }
}

}  // namespace
