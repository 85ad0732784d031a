/*
 * Checks how player profiles are found, created, saved and repaired in Data/PLAYERS. Last.dat
 * names the last player, and each player has a .dat file with the progress. LoadLastPlayer goes
 * from that name to the profile or asks for a nickname, LoadOrCreatePlayer returns true when the
 * profile is new, and SavePlayer writes both files. The global player, nicknamePrompt and
 * messageText outlive a call, so tests that loop over cases reset what they check.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fake/fake_engine.h"
#include "puzzle/level_fixture.h"
#include "records/player_INFO.h"
#include "screens/game_SCENES.h"
#include "start/program_state.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Four 32-bit numbers, lowest byte first: level 1, score 0, lives 3 and reserved 1.
const Bytes kNewProfile{1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0};

Bytes TextBytes(const std::string& text) { return {text.begin(), text.end()}; }

void EmptyPlayersFolder() {
  std::filesystem::remove_all("Data/PLAYERS");
  std::filesystem::create_directories("Data/PLAYERS");
}

std::ptrdiff_t PlayersFiles() {
  return std::distance(std::filesystem::directory_iterator("Data/PLAYERS"), {});
}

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
  // Only Last.dat: no profile is made before a nickname is given.
  EXPECT_EQ(PlayersFiles(), 1);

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
  // The profile has no field for the level score, so loading must leave this value alone, while
  // levelStartScore takes the loaded 1000 (E8 03).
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
  // An existing Last.dat without bytes is not the same as a missing one: it names a player, so a
  // profile is written at once and no nickname is asked for.
  fixture::WriteBytes("Data/PLAYERS/Last.dat", {});
  LoadLastPlayer();
  EXPECT_EQ(fixture::ReadBytes("Data/PLAYERS/.dat"), kNewProfile);
  EXPECT_EQ(nicknamePrompt, "");
}

// The name is shown and recorded as typed; only its file name is made safe.
// "Last" in any case would be Last.dat itself.
TEST_F(PlayerTest, NicknamesStayInsideThePlayersFolderAndKeepTheirLook) {
  struct Case {
    const char* nickname;
    const char* shown;
    const char* file;
  };
  // Slashes, backslashes, colons and line breaks each become one underscore in the file name, and
  // so do the dots of a name made only of dots. Line breaks are replaced in the shown name too,
  // since only the first line of Last.dat is read back. "last " with its space does not clash with
  // Last.dat and stays as it is.
  const Case cases[] = {
      {"..\\x", "..\\x", ".._x"},
      {"../y", "../y", ".._y"},
      {"A/B", "A/B", "A_B"},
      {"C:x", "C:x", "C_x"},
      {"..", "..", "__"},
      {".", ".", "_"},
      {"a\r\nb", "a__b", "a__b"},
      {"Ann.", "Ann.", "Ann."},
      {"\xC0\xED\xED\xE0", "\xC0\xED\xED\xE0", "\xC0\xED\xED\xE0"},
      {"Last", "Last", "Last (player)"},
      {"LAST", "LAST", "LAST (player)"},
      {"last ", "last ", "last "},
  };
  for (const Case& c : cases) {
    // Without this a profile left by an earlier case could be found, and the nickname would not
    // count as new.
    EmptyPlayersFolder();
    player = PlayerProgress{};
    EXPECT_TRUE(LoadOrCreatePlayer(c.nickname)) << c.file;
    SavePlayer();
    EXPECT_EQ(player.name, c.shown);
    EXPECT_EQ(fixture::ReadBytes(std::string("Data/PLAYERS/") + c.file + ".dat"), kNewProfile)
        << c.file;
    EXPECT_EQ(fixture::ReadBytes("Data/PLAYERS/Last.dat"), TextBytes(c.shown));

    // Wiped so that the name checked below can only come from Last.dat.
    player = PlayerProgress{};
    LoadLastPlayer();
    EXPECT_EQ(player.name, c.shown) << "Last.dat leads back to the same file";
    EXPECT_EQ(nicknamePrompt, "");
  }
  // Where "..\x" would land if its dots and backslash acted as a path. The loop empties only
  // PLAYERS, so one check after it covers every case.
  EXPECT_FALSE(std::filesystem::exists("Data/x.dat"));
  EXPECT_FALSE(std::filesystem::exists("Data/PLAYERS/a"));
}

// External damage: the game's own writes are whole. The start goes on with a
// new profile, and the damaged bytes stay beside it for a look.
TEST_F(PlayerTest, ADamagedProfileIsPutAsideAndANewOneStarts) {
  Bytes longer = kNewProfile;
  longer.push_back(0);
  // A profile must have exactly 16 bytes and a level that exists. The first four have 0, 15, 17
  // and 58 bytes; the last two have the right size but level 0 or 23.
  const Bytes damagedProfiles[] = {
      {},
      Bytes(15, 7),
      longer,
      Bytes(58, '0'),                                     // text: level 808464432
      {0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0},   // level 0
      {23, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0},  // past the last level
  };
  for (const Bytes& damaged : damagedProfiles) {
    EmptyPlayersFolder();
    // With .bad already taken, the damaged file must go to .bad2 and the earlier copy must keep
    // its bytes.
    fixture::WriteBytes("Data/PLAYERS/Ann.dat.bad", TextBytes("earlier"));
    fixture::WriteBytes("Data/PLAYERS/Ann.dat", damaged);
    fixture::WriteBytes("Data/PLAYERS/Last.dat", TextBytes("Ann"));
    messageText.clear();

    LoadLastPlayer();

    EXPECT_EQ(player.name, "Ann");
    EXPECT_EQ(player.level, 1);
    EXPECT_EQ(player.lives, 3);
    EXPECT_EQ(fixture::ReadBytes("Data/PLAYERS/Ann.dat"), kNewProfile);
    EXPECT_EQ(fixture::ReadBytes("Data/PLAYERS/Ann.dat.bad2"), damaged);
    EXPECT_EQ(fixture::ReadBytes("Data/PLAYERS/Ann.dat.bad"), TextBytes("earlier"));
    EXPECT_EQ(messageText,
              "Cannot read the profile!\rKept as Ann.dat.bad2,\ra new profile starts.");
  }
  EXPECT_FALSE(LoadOrCreatePlayer("Ann")) << "the new profile is read back";
}

// A name longer than the nickname dialog takes was never written by the
// game; its profile file could not even be made (a 300-character name).
TEST_F(PlayerTest, ALastDatNameLongerThanANicknameMeansNoLastPlayer) {
  struct Case {
    std::string name;
    bool prompt;
  };
  // The limit is 10 characters: the 11 of "Abcdefghijk" lead to the prompt, the 10 of "Abcdefghij"
  // are loaded as a new player. Last.dat is left as it was in both cases.
  const Case cases[] = {
      {std::string(300, 'x'), true}, {"Abcdefghijk", true}, {"Abcdefghij", false}};
  for (const Case& c : cases) {
    EmptyPlayersFolder();
    player = PlayerProgress{};
    nicknamePrompt.clear();
    fixture::WriteBytes("Data/PLAYERS/Last.dat", TextBytes(c.name));
    LoadLastPlayer();
    EXPECT_EQ(nicknamePrompt, c.prompt ? "Enter Nickname " : "") << c.name.size();
    EXPECT_EQ(player.name, c.prompt ? "" : c.name);
    EXPECT_EQ(PlayersFiles(), c.prompt ? 1 : 2) << "Last.dat and the profile, if loaded";
    EXPECT_EQ(fixture::ReadBytes("Data/PLAYERS/Last.dat"), TextBytes(c.name));
  }
}

TEST_F(PlayerTest, MissingPlayersFolderIsFatal) {
  std::filesystem::remove_all("Data/PLAYERS");
  // Each call exits in a child process of its own, so the second is still tested after the first
  // has ended.
  EXPECT_EXIT(LoadLastPlayer(), ::testing::ExitedWithCode(101), "Runtime error 101 at ");
  EXPECT_EXIT(LoadOrCreatePlayer("Ann"), ::testing::ExitedWithCode(101), "Runtime error 101");
}

TEST_F(PlayerTest, FileExistsOnlyForFiles) {
  fixture::WriteBytes("Data/PLAYERS/Ann.dat", kNewProfile);
  EXPECT_TRUE(FileExists("Data\\PLAYERS\\Ann.dat"));
  // Paths use backslashes and match whatever their case, so this finds Data/PLAYERS/Ann.dat. A
  // folder of the right name does not count as a file.
  EXPECT_TRUE(FileExists("data\\players\\ann.DAT"));
  EXPECT_FALSE(FileExists("Data\\PLAYERS"));
  EXPECT_FALSE(FileExists("Data\\PLAYERS\\Bob.dat"));
}

}  // namespace
