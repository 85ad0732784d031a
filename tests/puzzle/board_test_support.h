// Driving the board through BoardTick with the recording fake.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake/fake_assets.h"
#include "fake/fake_engine.h"
#include "puzzle/game_LEVEL.h"
#include "puzzle/level_fixture.h"
#include "records/player_INFO.h"
#include "screens/game_SCENES.h"
#include "start/MAIN.h"
#include "start/program_state.h"
#include "start/settings.h"
#include "start/uRes.h"

namespace play {

inline int KeyFor(char direction) {
  switch (direction) {
    case 'U':
      return OE_KeyUp;
    case 'D':
      return OE_KeyDown;
    case 'L':
      return OE_KeyLeft;
    default:
      return OE_KeyRight;
  }
}

inline void Tick(int times = 1) {
  for (int i = 0; i < times; ++i) BoardTick();
}

// One half-step per letter (U, D, L, R): the key is held for the tick at rest
// that makes the step, then released while the UFO glides and comes to rest.
inline void Walk(const std::string& directions) {
  for (const char direction : directions) {
    fake::state().keysDown.insert(KeyFor(direction));
    Tick();
    fake::state().keysDown.erase(KeyFor(direction));
    Tick(8);
  }
}

// A fresh board, player and fake with a drawn level loaded as level01.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    ResetProgramState();
    fake::BindAssets();
    settings.soundVolume = 100;
    currentScreen = ScreenId::Play;
  }

  void Load(const std::vector<std::string>& rows, int startColumn, int startRow,
            int32_t tripleGoal) {
    fixture::WriteLevel("level01", fixture::DrawnLevel(rows, startColumn, startRow, tripleGoal));
    LoadLevel("level01");
    fake::ClearCalls();
  }

  // Puts the cursor on the middle of a half-step cell.
  void PointAt(int x, int y) {
    cursorX = board.originX + 32 * x + 32;
    cursorY = board.originY + 32 * y + 31;
  }

  fixture::GameFolder folder;
};

}  // namespace play
