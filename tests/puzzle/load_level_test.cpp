/*
 * Writes level files into the temporary game folder, loads them with LoadLevel and inspects the
 * global board. Accepted files must fill the grids, place the UFO and clear what an earlier level
 * left behind. Files that are missing, cut short or out of range must leave the loaded board as it
 * was, which is checked against a copy taken before. Grids are stored column by column, and a
 * level of w by h nodes has 2w - 1 by 2h - 1 link cells.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "puzzle/board_test_support.h"

namespace {

using LoadLevelTest = play::BoardTest;

// The grids and the UFO: what a rejected load must leave alone.
void ExpectSameBoard(const Board& expected) {
  EXPECT_EQ(board.width, expected.width);
  EXPECT_EQ(board.height, expected.height);
  EXPECT_EQ(board.diamonds, expected.diamonds);
  EXPECT_EQ(board.links, expected.links);
  EXPECT_EQ(board.ufoX, expected.ufoX);
  EXPECT_EQ(board.ufoY, expected.ufoY);
  EXPECT_EQ(board.tripleGoal, expected.tripleGoal);
}

TEST_F(LoadLevelTest, FiveByFourReadsEveryFieldFromItsOffset) {
  // Every byte of the file holds its own offset, except the fields below.
  std::vector<uint8_t> bytes(109);
  // With 109 bytes the offsets fit into a byte without repeating, so a value read back names the
  // place it came from.
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  bytes[18] = 1;  // start column
  bytes[19] = 2;  // start row
  bytes[20] = 5;
  bytes[21] = 4;
  // The goal is stored lowest byte first: 0x07 + 0x01 * 256 = 0x107.
  bytes[105] = 0x07, bytes[106] = 0x01, bytes[107] = 0, bytes[108] = 0;
  fixture::WriteBytes("Data/LEVELS/level05.lem", bytes);

  LoadLevel("level05");

  // The origin centres the board on (608, 448) at 64 pixels a node: 608 - 5 * 32 = 448 and 448 - 4
  // * 32 = 320.
  EXPECT_EQ(board.originX, 448);
  EXPECT_EQ(board.originY, 320);
  // Diamonds start at offset 22 and run down each column, so (1, 0) is at 22 + 1 * 4 = 26 and the
  // last of the 20 at 41.
  EXPECT_EQ(board.diamonds.at(0, 0).kind, 22);
  EXPECT_EQ(board.diamonds.at(0, 3).kind, 25);
  EXPECT_EQ(board.diamonds.at(1, 0).kind, 26);
  EXPECT_EQ(board.diamonds.at(4, 3).kind, 41);
  EXPECT_EQ(board.links.columns, 9);
  EXPECT_EQ(board.links.rows, 7);
  // Links follow at offset 42, again by column, with 7 rows each: (1, 0) is at 42 + 7 = 49 and (8,
  // 6) at 42 + 8 * 7 + 6 = 104.
  EXPECT_EQ(board.links.at(0, 1).state, 43);
  EXPECT_EQ(board.links.at(1, 0).state, 49);
  EXPECT_EQ(board.links.at(8, 6).state, 104);
  EXPECT_EQ(board.tripleGoal, 0x107);
  // Node positions double into half-steps: start column 1 and row 2 become cell (2, 4).
  EXPECT_EQ(board.ufoX, 2);
  EXPECT_EQ(board.ufoY, 4);
}

TEST_F(LoadLevelTest, LinkBytesBecomeStatesAndTheStartCellIsUsed) {
  auto level = fixture::DrawnLevel({"1 1",  //
                                    "   ", "1-1"},
                                   0, 0, 1);
  // The index is column * rows + row in the 3 by 3 link grid.
  level.cells[1 * 3 + 2] = 9;  // (1, 2): kept as read
  fixture::WriteLevel("level01", level);

  LoadLevel("level01");

  EXPECT_EQ(board.links.at(0, 0).state, Used);
  EXPECT_EQ(board.links.at(1, 0).state, Closed);
  EXPECT_EQ(board.links.at(0, 1).state, Closed);
  EXPECT_EQ(board.links.at(2, 0).state, Open);
  EXPECT_EQ(board.links.at(1, 2).state, 9);
  EXPECT_EQ(board.links.at(0, 0).nextX, -1);
}

TEST_F(LoadLevelTest, StartDiamondIsTheFirstPick) {
  fixture::WriteLevel("level01", fixture::DrawnLevel({"1-2-3",  //
                                                      "    |", "4-5-6"},
                                                     2, 1, 2));
  // Leftovers of an earlier level, which the load must replace with -1.
  board.lastTripleKind = board.prevTripleKind = 4;

  LoadLevel("level01");

  EXPECT_EQ(board.ufoX, 4);
  EXPECT_EQ(board.ufoY, 2);
  EXPECT_EQ(board.ufoPixelX, 128);
  EXPECT_EQ(board.ufoPixelY, 64);
  EXPECT_EQ(board.pickKind, 6);
  EXPECT_EQ(board.pickCount, 1);
  EXPECT_EQ(board.picks[0], (Pick{2, 1}));
  EXPECT_EQ(board.diamonds.at(2, 1).state, Picked);
  EXPECT_EQ(board.diamonds.at(0, 0).state, Off);
  EXPECT_EQ(board.lastTripleKind, -1);
  EXPECT_EQ(board.prevTripleKind, -1);
  EXPECT_EQ(board.historyCount, 0);
  // The history entries get grids of the new size at load, before anything is recorded: 3 * 2
  // diamonds and 5 * 3 links.
  for (const TUndo& entry : board.history) {
    EXPECT_EQ(entry.diamonds.cells.size(), 6u);
    EXPECT_EQ(entry.links.cells.size(), 15u);
  }
}

TEST_F(LoadLevelTest, OneByOneLevel) {
  fixture::WriteLevel("level01", fixture::DrawnLevel({"0"}, 0, 0, 0));
  LoadLevel("level01");
  EXPECT_EQ(board.originX, 576);
  EXPECT_EQ(board.originY, 416);
  EXPECT_EQ(board.links.cells.size(), 1u);
  EXPECT_TRUE(board.Loaded());
}

TEST_F(LoadLevelTest, ReloadOfASameSizeLevelLeavesNothingOfTheOldOne) {
  fixture::WriteLevel("level01", fixture::DrawnLevel({"1-1-1"}, 0, 0, 1));
  fixture::WriteLevel("level02", fixture::DrawnLevel({"2-2-2"}, 2, 0, 1));
  LoadLevel("level01");
  // The sizes of both levels match, so only these altered states, trail links and counters can
  // show that the load starts afresh.
  for (auto& diamond : board.diamonds.cells) diamond.state = Lit;
  for (auto& link : board.links.cells) link = {Used, 1, 0};
  board.tripleCount = 1;
  board.progress = 504;

  LoadLevel("level02");

  EXPECT_EQ(board.diamonds.at(0, 0).state, Off);
  EXPECT_EQ(board.diamonds.at(1, 0).state, Off);
  EXPECT_EQ(board.diamonds.at(2, 0).state, Picked);
  for (const LinkCell& link : board.links.cells) {
    EXPECT_EQ(link.nextX, -1);
    EXPECT_EQ(link.nextY, -1);
  }
  EXPECT_EQ(board.links.at(1, 0).state, Open);
  EXPECT_EQ(board.tripleCount, 0);
  EXPECT_EQ(board.progress, 0);
}

TEST_F(LoadLevelTest, FilesThatCannotBeALevelLeaveTheBoardAlone) {
  fixture::WriteLevel("level01", fixture::DrawnLevel({"1-1-1"}, 1, 0, 1));
  LoadLevel("level01");
  const Board before = board;

  // This level differs in size and start from the loaded one, so an accepted load would show up in
  // ExpectSameBoard.
  const auto good = SerializeLevel(fixture::DrawnLevel({"2-2", "| |", "2-2"}, 0, 0, 1));
  struct Case {
    const char* what;
    std::size_t at;
    uint8_t value;
  };
  // Each case changes one header byte. A start of 2 is already outside, since the two columns and
  // rows count from 0.
  for (const Case& bad : {Case{"width 0", 20, 0}, Case{"height 0", 21, 0},
                          Case{"start column outside", 18, 2}, Case{"start row outside", 19, 2},
                          Case{"wider than 13", 20, 14}, Case{"taller than 9", 21, 10}}) {
    auto bytes = good;
    bytes[bad.at] = bad.value;
    fixture::WriteBytes("Data/LEVELS/bad.lem", bytes);
    LoadLevel("bad");
    SCOPED_TRACE(bad.what);
    ExpectSameBoard(before);
  }
  // Dropping the last byte cuts into the four bytes of the goal.
  fixture::WriteBytes("Data/LEVELS/short.lem", {good.begin(), good.end() - 1});
  LoadLevel("short");
  ExpectSameBoard(before);
}

TEST_F(LoadLevelTest, MissingFileShowsTheErrorBoxAndKeepsTheBoard) {
  fixture::WriteLevel("level01", fixture::DrawnLevel({"1-1-1"}, 1, 0, 1));
  LoadLevel("level01");
  const Board before = board;

  ::testing::internal::CaptureStderr();
  LoadLevel(LevelName(7));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "ERROR!: Cannot open file: data\\levels\\level07.lem\n");
  ExpectSameBoard(before);
}

TEST_F(LoadLevelTest, NamesThatReachOutsideTheLevelFolderLoadNothing) {
  // A valid level one folder above Data/LEVELS: if a name reached it, the board would count as
  // loaded.
  fixture::WriteBytes("Data/escape.lem", SerializeLevel(fixture::DrawnLevel({"1-1-1"}, 0, 0, 1)));
  for (const char* name :
       {"", "..\\escape", "../escape", "..", "c:escape", "level\x01", "level\t01"}) {
    // A refused name still resets the kind of the last three, though it loads nothing and shows no
    // error box.
    board.lastTripleKind = 3;
    ::testing::internal::CaptureStderr();
    LoadLevel(name);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << name;
    EXPECT_FALSE(board.Loaded()) << name;
    EXPECT_EQ(board.lastTripleKind, -1) << name;
  }
}

TEST(LevelNameTest, TwoDigits) {
  // The zero is added below 10 only; 9 and 10 are the two sides of that edge.
  EXPECT_EQ(LevelName(7), "level07");
  EXPECT_EQ(LevelName(9), "level09");
  EXPECT_EQ(LevelName(10), "level10");
  EXPECT_EQ(LevelName(22), "level22");
}

}  // namespace
