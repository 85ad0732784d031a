#include "puzzle/level_file.h"

#include <algorithm>

namespace {

constexpr std::size_t kHeaderSize = 18;

int32_t ReadInt32(std::span<const uint8_t> bytes, std::size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return static_cast<int32_t>(value);
}

void AppendInt32(std::vector<uint8_t>& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

}  // namespace

std::size_t LevelFileSize(int width, int height) {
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
  if (bytes.size() < LevelFileSize(level.width, level.height)) return std::nullopt;

  const std::size_t kindCount = static_cast<std::size_t>(level.width) * level.height;
  const std::size_t cellCount = static_cast<std::size_t>(level.CellColumns()) * level.CellRows();
  auto at = bytes.begin() + 22;
  level.kinds.assign(at, at + kindCount);
  at += kindCount;
  level.cells.assign(at, at + cellCount);
  level.tripleGoal = ReadInt32(bytes, 22 + kindCount + cellCount);
  return level;
}

std::vector<uint8_t> SerializeLevel(const LevelData& level) {
  std::vector<uint8_t> out(level.header.begin(), level.header.end());
  out.insert(out.end(), {level.startColumn, level.startRow, level.width, level.height});
  out.insert(out.end(), level.kinds.begin(), level.kinds.end());
  out.insert(out.end(), level.cells.begin(), level.cells.end());
  AppendInt32(out, level.tripleGoal);
  return out;
}
