/*
 * Converts between the bytes of a level file and a LevelData. ParseLevel checks the sizes before
 * it computes a length from them, and that length before it copies a block, so its reads stay
 * inside the span. SerializeLevel writes the same fields in the same order but checks nothing, so
 * a layout change must be made in both and in LevelFileSize.
 */
#include "puzzle/level_file.h"

#include <algorithm>

#include "records/little_endian.h"

namespace {

constexpr std::size_t kHeaderSize = 18;

}  // namespace

std::size_t LevelFileSize(int width, int height) {
  // The 26 is 22 bytes before the kinds plus 4 for the goal; a 3 x 2 field takes 26 + 6 + 5 * 3 =
  // 47.
  return 26 + static_cast<std::size_t>(width) * height +
         static_cast<std::size_t>(2 * width - 1) * (2 * height - 1);
}

std::optional<LevelData> ParseLevel(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderSize + 4) return std::nullopt;
  LevelData level;
  std::copy_n(bytes.begin(), kHeaderSize, level.header.begin());
  level.startColumn = bytes[18];
  level.startRow = bytes[19];
  level.width = bytes[20];
  level.height = bytes[21];
  if (level.width == 0 || level.height == 0) return std::nullopt;
  if (level.width > kMaxLevelWidth || level.height > kMaxLevelHeight) return std::nullopt;
  if (level.startColumn >= level.width || level.startRow >= level.height) return std::nullopt;
  // Longer input passes; bytes after the goal are dropped.
  if (bytes.size() < LevelFileSize(level.width, level.height)) return std::nullopt;

  const std::size_t kindCount = static_cast<std::size_t>(level.width) * level.height;
  const std::size_t cellCount = static_cast<std::size_t>(level.CellColumns()) * level.CellRows();
  auto at = bytes.begin() + 22;
  level.kinds.assign(at, at + kindCount);
  at += kindCount;
  level.cells.assign(at, at + cellCount);
  level.tripleGoal = ReadInt32LE(bytes, 22 + kindCount + cellCount);
  return level;
}

std::vector<uint8_t> SerializeLevel(const LevelData& level) {
  std::vector<uint8_t> out(level.header.begin(), level.header.end());
  out.insert(out.end(), {level.startColumn, level.startRow, level.width, level.height});
  out.insert(out.end(), level.kinds.begin(), level.kinds.end());
  out.insert(out.end(), level.cells.begin(), level.cells.end());
  AppendInt32LE(out, level.tripleGoal);
  return out;
}
