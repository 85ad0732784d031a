// The puzzle: the one loaded level (`board`), its rules and its undo history.
//
// Diamond (c, r) sits at half-step cell (2c, 2r); one half-step is 32 pixels.
// The board is centred on (608, 448) of the virtual screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/level_file.h"
#include "puzzle/rules.h"

enum DiamondState : uint8_t { Off = 0, Picked = 1, Lit = 2 };

struct DiamondCell {
  uint8_t kind = 0;   // 0..6 a diamond, 7 EmptyNode
  uint8_t state = 0;  // DiamondState
  bool operator==(const DiamondCell&) const = default;
};

struct LinkCell {
  uint8_t state = 0;   // LinkState
  int32_t nextX = -1;  // the trail: the cell the UFO moved to from here, -1 if none
  int32_t nextY = -1;
  bool operator==(const LinkCell&) const = default;
};

// A column-major grid, indexed [x][y] as at(x, y).
template <typename Cell>
struct Grid {
  int columns = 0, rows = 0;
  std::vector<Cell> cells;

  void Resize(int newColumns, int newRows) {
    columns = newColumns;
    rows = newRows;
    cells.assign(static_cast<std::size_t>(columns) * rows, Cell{});
  }
  Cell& at(int x, int y) { return cells[static_cast<std::size_t>(x) * rows + y]; }
  const Cell& at(int x, int y) const { return cells[static_cast<std::size_t>(x) * rows + y]; }
  bool operator==(const Grid&) const = default;
};

struct Pick {
  int32_t column = 0, row = 0;
  bool operator==(const Pick&) const = default;
};

// One undo snapshot.
struct TUndo {
  Grid<DiamondCell> diamonds;
  Grid<LinkCell> links;
  int32_t ufoX = 0, ufoY = 0, ringX = 0, ringY = 0, pickCount = 0, pickKind = 0;
  std::array<Pick, kTripleSize> picks{};
  int32_t tripleCount = 0, progress = 0, score = 0, levelScore = 0, moveScore = 0;
};

constexpr int kHistorySize = 33;

struct Board {
  uint8_t width = 0, height = 0;
  Grid<DiamondCell> diamonds;  // width x height
  Grid<LinkCell> links;        // (2*width-1) x (2*height-1)
  int32_t tripleGoal = 0;
  int32_t originX = 0, originY = 0;
  int32_t ufoX = 0, ufoY = 0;
  int32_t ufoPixelX = 0, ufoPixelY = 0;
  int32_t pickKind = 0, pickCount = 0;
  std::array<Pick, kTripleSize> picks{};
  int32_t tripleCount = 0, progress = 0, shownProgress = 0;
  int32_t lastTripleKind = 0, prevTripleKind = 0;
  int32_t targetX = 0, targetY = 0;
  uint8_t stepUp = 0, stepDown = 0, stepLeft = 0, stepRight = 0;
  uint8_t clickToggle = 0;
  int32_t ringX = 0, ringY = 0;
  // The animations start on their first frames, so a board is fully drawn
  // from its first frame on (sprite frames count from 1).
  int32_t ufoFrame = 1, laserFrame = 0, litFrame = 3;
  uint8_t glowAlpha = 0, ringSize = 0;
  std::array<TUndo, kHistorySize> history{};
  int32_t historyCount = 0;

  // A level counts as loaded once the diamond grid has a column.
  bool Loaded() const { return diamonds.columns > 0; }
};

extern Board board;

// The arrow key that plays a letter of a path ('U', 'D', 'L', 'R'); right for
// any other letter.
int ArrowKeyCode(char key);

// "level" + the number in two digits: level07, level12.
std::string LevelName(int level);

// Refreshes the best records, forgets the last threes' kinds, then loads
// data\levels\<name>.lem into `board`. The name is a plain file name: an
// empty one, or one holding a separator, "..", a colon or a control character,
// loads nothing. A file that cannot be opened shows "Cannot open file: "; one
// that ParseLevel rejects leaves the board as it was. True when the level was
// loaded.
bool LoadLevel(const std::string& name);

// One update tick of the play screen's board: snapshot, animation and glide,
// then at rest the mouse and the keys, at most one half-step, the restart and
// undo keys, the level end and the arrival rules.
void BoardTick();

// The play background by level number; the congratulation past level 21.
void SetLevelBackground();

// Undo history: entries 1..31 hold the positions reached, the newest at
// `historyCount`. PushSnapshot records the position when the UFO's cell has
// changed; StepBack costs every recorded score 10 points and restores the
// previous entry (never below entry 1, nothing without any entry).
void PushSnapshot();
void StepBack();
// The position now, as PushSnapshot would record it.
TUndo CurrentPosition();
void CopySnapshot(int destination, int source);
