// The level file (.lem): a plain little-endian byte sequence.
//
//   0   18 bytes            not interpreted
//   18  start column, 19 start row, 20 width, 21 height (one byte each)
//   22  width*height        diamond kinds, column by column (0..6, 7 EmptyNode)
//   ..  (2w-1)*(2h-1)       half-step cell states, column by column (0 closed, 1 Open)
//   ..  4                   tripleGoal, signed 32-bit
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

constexpr uint8_t EmptyNode = 7;  // a diamond kind: a junction without a diamond

// A link cell's state byte. Bytes other than these are kept as read and count
// as not open.
enum LinkState : uint8_t { Used = 0, Open = 1, Closed = 2 };
// The byte a level file stores for a cell that may never be entered; the board
// reads it as Closed.
constexpr uint8_t kFileClosed = 0;

// The largest field that fits the play screen, in diamonds.
constexpr int kMaxLevelWidth = 13;
constexpr int kMaxLevelHeight = 9;

struct LevelData {
  std::array<uint8_t, 18> header{};
  uint8_t startColumn = 0, startRow = 0;
  uint8_t width = 0, height = 0;
  std::vector<uint8_t> kinds;  // [column * height + row]
  std::vector<uint8_t> cells;  // [x * (2 * height - 1) + y], raw bytes of the file
  int32_t tripleGoal = 0;

  int CellColumns() const { return 2 * width - 1; }
  int CellRows() const { return 2 * height - 1; }
  uint8_t Kind(int column, int row) const { return kinds[column * height + row]; }
  uint8_t Cell(int x, int y) const { return cells[x * CellRows() + y]; }
};

// 26 + w*h + (2w-1)*(2h-1).
std::size_t LevelFileSize(int width, int height);

// Reads a level. Rejects a file that is short, whose sizes are 0, whose start
// lies outside the grid, or whose field does not fit the play screen.
std::optional<LevelData> ParseLevel(std::span<const uint8_t> bytes);

std::vector<uint8_t> SerializeLevel(const LevelData& level);
