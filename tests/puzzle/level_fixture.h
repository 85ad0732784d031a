// Test helpers: a fresh game folder to work in, and levels built in memory.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "puzzle/level_file.h"

namespace fixture {

// Changes into a new temporary folder holding Data/PLAYERS, Data/HIGHSCORE and
// Data/LEVELS, as the game folder does (the program's "data\levels\" finds
// Data/LEVELS case-insensitively); changes back and removes it at the end.
class GameFolder {
 public:
  GameFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    for (const char* folder : {"Data/PLAYERS", "Data/HIGHSCORE", "Data/LEVELS"})
      std::filesystem::create_directories(root_ / folder);
    std::filesystem::current_path(root_);
  }
  ~GameFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A level drawn as its half-step grid: one string per row y, one character
// per cell x, all rows as long as the first.
//   on a diamond's own cell (even x, even y): '0'..'6' a diamond of that kind,
//     'e' an open EmptyNode, '#' a closed cell (kind 0, never entered);
//   on every other cell: ' ' closed, any other mark ('-', '|', '+') open.
inline LevelData DrawnLevel(const std::vector<std::string>& rows, int startColumn, int startRow,
                            int32_t tripleGoal) {
  LevelData level;
  level.width = static_cast<uint8_t>((rows.front().size() + 1) / 2);
  level.height = static_cast<uint8_t>((rows.size() + 1) / 2);
  level.startColumn = static_cast<uint8_t>(startColumn);
  level.startRow = static_cast<uint8_t>(startRow);
  level.tripleGoal = tripleGoal;
  level.kinds.assign(static_cast<std::size_t>(level.width) * level.height, 0);
  level.cells.assign(static_cast<std::size_t>(level.CellColumns()) * level.CellRows(), 0);
  for (int x = 0; x < level.CellColumns(); ++x)
    for (int y = 0; y < level.CellRows(); ++y) {
      const char mark = rows[y][x];
      const bool diamondCell = x % 2 == 0 && y % 2 == 0;
      if (diamondCell && mark >= '0' && mark <= '6')
        level.kinds[x / 2 * level.height + y / 2] = static_cast<uint8_t>(mark - '0');
      if (diamondCell && mark == 'e') level.kinds[x / 2 * level.height + y / 2] = 7;
      level.cells[x * level.CellRows() + y] = mark == ' ' || mark == '#' ? 0 : 1;
    }
  return level;
}

// Writes the level as Data/LEVELS/<name>.lem of the current folder.
inline void WriteLevel(const std::string& name, const LevelData& level) {
  WriteBytes("Data/LEVELS/" + name + ".lem", SerializeLevel(level));
}

}  // namespace fixture
