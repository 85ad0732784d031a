// The music mode and the sound volumes, through the recording fake.
#include "audio/music.h"

#include <gtest/gtest.h>

#include "fake/fake_engine.h"
#include "puzzle/board_test_support.h"
#include "start/program_state.h"
#include "start/settings.h"
#include "test_modules.h"

using namespace test_audio;

namespace {

// A game folder holding DATA\SND\music.xm, as the working folder.
class MusicTest : public testing::Test {
 protected:
  // Taken as the fixture is built, before SetUp changes the working folder, so TearDown can go
  // back to it. The members are destroyed after TearDown, so the folder is deleted only once the
  // process has left it.
  TempDir dir;
  std::filesystem::path previous = std::filesystem::current_path();

  void SetUp() override {
    fake::Install();
    ResetProgramState();
    // The no-sound driver lets Player_Active and the song volume be read from the real library
    // without a sound card. Only the engine's calls go to the fake.
    XmPlayer::SetupWith(drv_nos, "");
    std::filesystem::create_directories(dir.path() / "Data" / "SND");
    WriteMusic("first");
    std::filesystem::current_path(dir.path());
    settings.musicOn = true;
    settings.musicVolume = 75;
    settings.soundVolume = 100;
  }
  void TearDown() override {
    std::filesystem::current_path(previous);
    XmPlayer::Shutdown();
  }

  void WriteMusic(const std::string& name) {
    xm::Module m = ToneModule(1, 16);
    m.name = name;
    WriteFile(dir.path() / "Data" / "SND" / "music.xm", Bytes(m));
  }
  static std::string LoadedName() { return XmPlayer::LoadedModule()->songname; }
  // Locked dereferences the loaded module, so call this only after a switch to mode 2 that found
  // its file.
  static int SongVolume() {
    return Locked([](const MODULE& m) { return int{m.volume}; });
  }
};

TEST_F(MusicTest, MusicOffAtStartKeepsModeZeroThroughMenusAndLevels) {
  settings.musicOn = false;
  // Goes both ways between the modes and repeats mode 2, so neither a change nor a repeated call
  // may start anything.
  for (int mode : {1, 2, 1, 2, 2, 1}) SetMusicMode(mode);
  EXPECT_EQ(MusicMode, 0);
  EXPECT_TRUE(fake::Calls("Media_").empty());
  EXPECT_EQ(XmPlayer::LoadedModule(), nullptr);
}

TEST_F(MusicTest, MenuModeStopsTheModuleAndRepeatsTheMidi) {
  SetMusicMode(2);
  ASSERT_TRUE(Player_Active());
  // Entering mode 2 has already recorded a Media_Stop; without the clearing it would stand first
  // in the list compared below.
  fake::ClearCalls();
  SetMusicMode(1);
  EXPECT_EQ(MusicMode, 1);
  EXPECT_FALSE(Player_Active());
  // The whole list is compared, so the order counts too: play, then volume. The engine value is
  // (75 - 100) * 33 = -825.
  EXPECT_EQ(
      fake::Calls("Media_"),
      (std::vector<std::string>{R"(Media_Play "DATA\\SND\\menu.mid" 1)", "Media_SetVolume -825"}));
}

TEST_F(MusicTest, PlayModeStopsTheMidiAndLoopsTheModuleAtTheMusicVolume) {
  SetMusicMode(2);
  EXPECT_EQ(MusicMode, 2);
  EXPECT_EQ(fake::Calls("Media_"), std::vector<std::string>{"Media_Stop"});
  EXPECT_TRUE(Player_Active());
  EXPECT_TRUE(XmPlayer::LoadedModule()->wrap);
  // The library's range ends at 128, so 75 % gives 75 * 128 / 100 = 96.
  EXPECT_EQ(SongVolume(), 96);
}

// The screen flow leaves a restarted level alone by not calling again while
// the mode is 2; the mode change itself always reads the file anew.
TEST_F(MusicTest, EverySwitchToPlayModeReadsTheModuleFromDisk) {
  SetMusicMode(2);
  EXPECT_EQ(LoadedName(), "first");
  // Overwrites the same path, so only the song name can tell a fresh read from a module kept in
  // memory.
  WriteMusic("second");
  SetMusicMode(1);
  EXPECT_EQ(LoadedName(), "first");  // kept, stopped
  SetMusicMode(2);
  EXPECT_EQ(LoadedName(), "second");
}

TEST_F(MusicTest, MissingModuleStillEntersPlayMode) {
  // Removed before the first switch, while no module is loaded yet; one loaded earlier could
  // otherwise still be there for the null check.
  std::filesystem::remove(dir.path() / "Data" / "SND" / "music.xm");
  SetMusicMode(2);
  EXPECT_EQ(MusicMode, 2);
  EXPECT_EQ(XmPlayer::LoadedModule(), nullptr);
}

TEST_F(MusicTest, MusicVolumeZeroPlaysTheMidiAtTheBottomAndTheModuleSilent) {
  settings.musicVolume = 0;
  SetMusicMode(1);
  EXPECT_EQ(fake::Calls("Media_SetVolume"), std::vector<std::string>{"Media_SetVolume -3300"});
  SetMusicMode(2);
  EXPECT_EQ(SongVolume(), 0);
}

// One step of the UFO on a real board, as the puzzle plays its move sound.
class MoveSoundTest : public play::BoardTest {};

TEST_F(MoveSoundTest, PlaysFortyFiveBelowTheSoundVolume) {
  // The 45 comes off the percentage before scaling: 100 becomes 55, and (55 - 100) * 33 = -1485.
  // With 40 the result would be -5, which is held at 0 and gives -3300.
  const std::pair<int32_t, std::string> cases[] = {{40, "Snd_Play electro_move 0 -3300 0 0"},
                                                   {100, "Snd_Play electro_move 0 -1485 0 0"}};
  for (const auto& [volume, call] : cases) {
    settings.soundVolume = volume;
    Load({"1-1"}, 0, 0, 9);
    play::Walk("R");
    EXPECT_EQ(fake::Calls("Snd_Play"), std::vector<std::string>{call}) << volume;
  }
}

TEST(SoundVolume, EnginesScaleRunsFromMinus3300ToZero) {
  // One percent is worth 33 engine units, counted down from 0 at full volume: 40 gives (40 - 100)
  // * 33 = -1980.
  const std::pair<int32_t, int32_t> cases[] = {{0, -3300}, {40, -1980}, {75, -825}, {100, 0}};
  for (auto [percent, engine] : cases) EXPECT_EQ(VolumeToEngine(percent), engine) << percent;
}

}  // namespace
