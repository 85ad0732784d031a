// The fixture of the start-up tests: the recording fake engine bound, the
// program's state as at start with the default settings, no asset loaded, and
// a scratch working folder.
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
#include "start/program_state.h"
#include "start/settings.h"
#include "start/uRes.h"

class StartTest : public testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    ResetProgramState();
    settings = kDefaultSettings;
    folder.Write("Data/LEVELS/Radivezad.map", "");
    std::filesystem::create_directories(folder.path / "Data/PLAYERS");
  }

  // The settings file as the fake engine's INI reader sees it.
  void SetIni(const std::string& key, const std::string& value) {
    fake::state().ini["Settings"][key] = value;
  }

  testing_support::ScratchFolder folder;
};
