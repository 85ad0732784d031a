// The fixture of the start-up tests: the recording fake engine bound, every
// piece of program state the frame loop, the settings and the loader touch
// back at its start value, and a scratch working folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/music.h"
#include "fake/fake_engine.h"
#include "platform/scratch_folder.h"
#include "puzzle/game_LEVEL.h"
#include "records/player_INFO.h"
#include "screens/game_SCENES.h"
#include "screens/gui_BUTTONS.h"
#include "start/MAIN.h"
#include "start/settings.h"
#include "start/uRes.h"

class StartTest : public testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    settings = kDefaultSettings;
    fullScreenForThisRun.reset();
    currentScreen = ScreenId::Start;
    screenTicks = 0;
    focusId = prevFocusId = 1;
    messageText.clear();
    nicknamePrompt.clear();
    typedNickname.clear();
    board = Board{};
    player = PlayerProgress{};
    cursorExactX = cursorExactY = 0;
    cursorX = cursorY = 0;
    MusicMode = 0;
    soundReady = false;
    textureFlags = 0;
    // The fonts point into the engine that loaded them, which Install replaced.
    font_menu = font_gmenu = font_ymenu = font_game = font_console = nullptr;
    mapPoints = {};
    folder.Write("Data/LEVELS/Radivezad.map", "");
    std::filesystem::create_directories(folder.path / "Data/PLAYERS");
  }

  // The settings file as the fake engine's INI reader sees it.
  void SetIni(const std::string& key, const std::string& value) {
    fake::state().ini["Settings"][key] = value;
  }

  testing_support::ScratchFolder folder;
};
