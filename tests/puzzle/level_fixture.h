// Test helpers: a fresh game folder to work in, and levels built in memory.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level_source.h"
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

// A level drawn as its half-step grid in the level source notation
// (tools/levels/level_source.h): one string per row y, one character per cell
// x, '0'..'6' a diamond, 'o' an open and '#' a closed EmptyNode, '-', '|', '+'
// open links, ' ' closed. A grid the notation rejects fails the test.
inline LevelData DrawnLevel(const std::vector<std::string>& rows, int startColumn, int startRow,
                            int32_t tripleGoal) {
  std::string source = "size " + std::to_string((rows.front().size() + 1) / 2) + " " +
                       std::to_string((rows.size() + 1) / 2) + "\nstart " +
                       std::to_string(startColumn) + " " + std::to_string(startRow) + "\ngoal " +
                       std::to_string(tripleGoal) + "\n";
  for (const std::string& row : rows) source += row + "\n";
  auto level = ReadLevelSource(source);
  if (!level.value) ADD_FAILURE() << "the drawn level: " << level.error;
  return level.value.value_or(LevelData{});
}

// Writes the level as Data/LEVELS/<name>.lem of the current folder.
inline void WriteLevel(const std::string& name, const LevelData& level) {
  WriteBytes("Data/LEVELS/" + name + ".lem", SerializeLevel(level));
}

}  // namespace fixture
