#include <gtest/gtest.h>

#include <filesystem>

#include "fake/fake_engine.h"
#include "puzzle/level_fixture.h"
#include "records/player_INFO.h"
#include "screens/game_SCENES.h"
#include "start/program_state.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kNewProfile{1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0};

Bytes TextBytes(const std::string& text) { return {text.begin(), text.end()}; }

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    ResetProgramState();
  }

  fixture::GameFolder folder;
};

TEST_F(PlayerTest, FirstStartCreatesAnEmptyLastDatAndAsksForANickname) {
  LoadLastPlayer();
  EXPECT_EQ(fixture::ReadBytes("Data/PLAYERS/Last.dat"), Bytes{});
  EXPECT_EQ(nicknamePrompt, "Enter Nickname ");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Data/PLAYERS"), {}), 1);

  EXPECT_TRUE(LoadOrCreatePlayer("Ann"));
  SavePlayer();
  EXPECT_EQ(fixture::ReadBytes("Data/PLAYERS/Ann.dat"), kNewProfile);
  EXPECT_EQ(fixture::ReadBytes("Data/PLAYERS/Last.dat"), TextBytes("Ann"));
  EXPECT_EQ(player.level, 1);
  EXPECT_EQ(player.lives, 3);
  EXPECT_EQ(player.reserved, 1);
}

TEST_F(PlayerTest, NextStartContinuesWithTheFirstLineOfLastDat) {
  fixture::WriteBytes("Data/PLAYERS/Last.dat", TextBytes("Ann\r\nBob\r\n"));
  fixture::WriteBytes("Data/PLAYERS/Ann.dat",
                      {4, 0, 0, 0, 0xE8, 0x03, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0});
  player.levelScore = 30;

  LoadLastPlayer();

  EXPECT_EQ(player.name, "Ann");
  EXPECT_EQ(player.level, 4);
  EXPECT_EQ(player.score, 1000);
  EXPECT_EQ(player.levelStartScore, 1000);
  EXPECT_EQ(player.lives, 2);
  EXPECT_EQ(player.reserved, 7);
  EXPECT_EQ(player.levelScore, 30);
  EXPECT_EQ(nicknamePrompt, "");

  SavePlayer();
  EXPECT_EQ(fixture::ReadBytes("Data/PLAYERS/Last.dat"), TextBytes("Ann"));
  EXPECT_EQ(fixture::ReadBytes("Data/PLAYERS/Ann.dat"),
            (Bytes{4, 0, 0, 0, 0xE8, 0x03, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0}));
}

TEST_F(PlayerTest, ExistingProfileIsLoadedAndNotNew) {
  fixture::WriteBytes("Data/PLAYERS/Ann.dat", kNewProfile);
  EXPECT_FALSE(LoadOrCreatePlayer("Ann"));
}

TEST_F(PlayerTest, EmptyLastDatMeansTheEmptyName) {
  fixture::WriteBytes("Data/PLAYERS/Last.dat", {});
  LoadLastPlayer();
  EXPECT_EQ(fixture::ReadBytes("Data/PLAYERS/.dat"), kNewProfile);
  EXPECT_EQ(nicknamePrompt, "");
}

TEST_F(PlayerTest, NicknamesStayInsideThePlayersFolder) {
  struct Case {
    const char* nickname;
    const char* name;
  };
  for (const Case& c : {Case{"..\\x", ".._x"}, Case{"../y", ".._y"}, Case{"C:x", "C_x"},
                        Case{"..", "__"}, Case{".", "_"}, Case{"a\r\nb", "a__b"},
                        Case{"Ann.", "Ann."}, Case{"\xC0\xED\xED\xE0", "\xC0\xED\xED\xE0"}}) {
    player = PlayerProgress{};
    EXPECT_TRUE(LoadOrCreatePlayer(c.nickname)) << c.name;
    SavePlayer();
    EXPECT_EQ(player.name, c.name);
    EXPECT_EQ(fixture::ReadBytes(std::string("Data/PLAYERS/") + c.name + ".dat"), kNewProfile);
    EXPECT_EQ(fixture::ReadBytes("Data/PLAYERS/Last.dat"), TextBytes(c.name));

    player = PlayerProgress{};
    LoadLastPlayer();
    EXPECT_EQ(player.name, c.name) << "Last.dat leads back to the same file";
  }
  EXPECT_FALSE(std::filesystem::exists("Data/x.dat"));
  EXPECT_FALSE(std::filesystem::exists("Data/PLAYERS/a"));
}

TEST_F(PlayerTest, ProfileShorterThanSixteenBytesIsFatal) {
  fixture::WriteBytes("Data/PLAYERS/Ann.dat", Bytes(15, 0));
  EXPECT_EXIT(LoadOrCreatePlayer("Ann"), ::testing::ExitedWithCode(100), "Runtime error 100 at ");
}

TEST_F(PlayerTest, MissingPlayersFolderIsFatal) {
  std::filesystem::remove_all("Data/PLAYERS");
  EXPECT_EXIT(LoadLastPlayer(), ::testing::ExitedWithCode(101), "Runtime error 101 at ");
  EXPECT_EXIT(LoadOrCreatePlayer("Ann"), ::testing::ExitedWithCode(101), "Runtime error 101");
}

TEST_F(PlayerTest, FileExistsOnlyForFiles) {
  fixture::WriteBytes("Data/PLAYERS/Ann.dat", kNewProfile);
  EXPECT_TRUE(FileExists("Data\\PLAYERS\\Ann.dat"));
  EXPECT_TRUE(FileExists("data\\players\\ann.DAT"));
  EXPECT_FALSE(FileExists("Data\\PLAYERS"));
  EXPECT_FALSE(FileExists("Data\\PLAYERS\\Bob.dat"));
}

}  // namespace
