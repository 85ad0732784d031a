// The level source: a small text form of a level that a designer can edit.
//
//   ; comment lines start with a semicolon
//   size 4 3          width and height in diamonds
//   start 0 0         start column and row
//   goal 4            tripleGoal
//   0-0-1-1           then the half-step grid, 2*height-1 lines of 2*width-1 cells
//   |   | |
//   ...
//
// Diamond cells (even x, even y): '0'..'6' an open diamond of that kind, 'o' an
// open EmptyNode, '#' a closed EmptyNode (a hole). Link cells: '-' an open
// horizontal link (odd x, even y), '|' an open vertical link (even x, odd y),
// '+' an open junction (odd x, odd y), ' ' closed. A short line is padded with
// ' '. The 18 uninterpreted header bytes of the .lem are zeros.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/level_file.h"

// A value, or the reason there is none.
template <typename T>
struct Result {
  std::optional<T> value;
  std::string error;
};

Result<LevelData> ReadLevelSource(std::string_view text);

// The source text of a level, with `comment` (one or more lines) at the top.
// Fails for a level the source cannot express: a closed diamond of kind 0..6,
// a kind above 7, a cell byte other than 0 or 1, or a non-zero header.
Result<std::string> WriteLevelSource(const LevelData& level, std::string_view comment = {});

// Reads either form: a file whose name ends in ".lem" as a level file, any
// other as a source.
Result<LevelData> ReadLevelAnyForm(const std::filesystem::path& path);

// Writes either form by the same rule; returns the error text, empty on success.
std::string WriteLevelAnyForm(const std::filesystem::path& path, const LevelData& level,
                              std::string_view comment = {});
