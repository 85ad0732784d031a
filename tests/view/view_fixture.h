// Shared set-up of the view tests: the recording fake, the asset handles by
// their file names, and boards as a load leaves them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fake/fake_assets.h"
#include "fake/fake_engine.h"
#include "puzzle/game_LEVEL.h"
#include "records/player_INFO.h"
#include "start/MAIN.h"
#include "start/program_state.h"
#include "start/uRes.h"

namespace view_test {

// A width x height board of diamonds of one kind, all Off, every half-step
// cell Open, the UFO at rest on diamond (0, 0) with nothing picked.
inline void SetBoard(int width, int height, uint8_t kind = 0) {
  board = Board{};
  board.width = static_cast<uint8_t>(width);
  board.height = static_cast<uint8_t>(height);
  board.diamonds.Resize(width, height);
  for (auto& cell : board.diamonds.cells) cell.kind = kind;
  board.links.Resize(2 * width - 1, 2 * height - 1);
  for (auto& cell : board.links.cells) cell.state = Open;
  board.originX = 608 - 32 * width;
  board.originY = 448 - 32 * height;
}

class ViewTest : public testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    ResetProgramState();
    fake::BindAssets();
  }
};

// The last n recorded calls: what a drawing made after the frames it asks
// the widgets for, whatever those draw.
inline std::vector<std::string> LastCalls(std::size_t n) {
  const auto calls = fake::Calls();
  const std::size_t skipped = calls.size() > n ? calls.size() - n : 0;
  return {calls.begin() + static_cast<std::ptrdiff_t>(skipped), calls.end()};
}

}  // namespace view_test
