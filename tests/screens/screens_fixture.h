// Shared set-up for the screen tests: the recording fake with every asset
// bound to its base name, a fresh game state, and a model of the frame loop's
// update tick.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake/fake_engine.h"
#include "screens/game_SCENES.h"

namespace screens_test {

class ScreensTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Puts the cursor at (x, y) for the widgets and the next ticks.
void PlaceCursor(int32_t x, int32_t y);
// One update tick of the frame loop: the hover sound, then, from the tenth
// tick after a screen change, a dialog or the screen's tick, and last the
// presses that no button took are used up.
void Tick();
void Ticks(int count);
// Enters the screen and lets its nine ignored ticks pass.
void EnterAndSettle(ScreenId screen);
// A frame drawn with the cursor at (x, y), then a tick with mouse 1 pressed.
void ClickAt(int32_t x, int32_t y);
// A tick with Enter pressed.
void PressEnter();
// One drawn frame: the calls DrawScreen made.
std::vector<std::string> DrawFrameCalls(std::string_view prefix = "");
// How many of the recorded calls start with the prefix.
int CountCalls(std::string_view prefix);
// Writes a small level, three diamonds of one kind in a row, as every level
// file level01 .. level22, so that the play screen has a level to load.
void WriteLevelFiles();
// Writes a file into the test's working folder.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFile(const std::string& path);

}  // namespace screens_test
