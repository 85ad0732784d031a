/*
 * Checks where the game looks for its libraries and data and where it writes. os::FindGameFolders
 * asks its questions through a FolderQueries, so all but the last two tests answer from a made-up
 * System without touching the disk. Portable and Installed build the two basic layouts, which
 * tests then alter by taking away a right, adding a folder or swapping the environment.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A made-up system: the folders that exist, the writable ones, the environment.
struct System {
  std::set<fs::path> folders;
  std::set<fs::path> writable;
  // HOME and the account's home folder differ, so a result shows which of them was used.
  std::map<std::string, std::string> environment{{"HOME", "/home/ann"}};
  std::optional<std::string> passwdHome = "/home/ann-passwd";

  // The queries keep a pointer to this System, so it must outlive them. Portable(true).Queries()
  // works as an argument because the temporary lives until the whole call has returned.
  os::FolderQueries Queries() const {
    return {
        .environment = [this](const char* name) -> std::optional<std::string> {
          const auto found = environment.find(name);
          // An unset variable is nullopt, not an empty string.
          if (found == environment.end()) return std::nullopt;
          return found->second;
        },
        .isFolder = [this](const fs::path& path) { return folders.contains(path); },
        .isWritable = [this](const fs::path& path) { return writable.contains(path); },
        .homeOfUser = [this] { return passwdHome; },
    };
  }
};

// Writing beside the program takes three rights: on its own folder and on both record folders.
System Portable(bool writable) {
  System system;
  system.folders = {"/games/vantrel", "/games/vantrel/Data"};
  if (writable)
    system.writable = {"/games/vantrel", "/games/vantrel/Data/PLAYERS",
                       "/games/vantrel/Data/HIGHSCORE"};
  return system;
}

System Installed() {
  System system;
  system.folders = {"/usr/bin", "/usr/share/vantrel", "/usr/share/vantrel/Data"};
  // Even a data tree its user may write (root, say) is never written.
  system.writable = {"/usr/share/vantrel", "/usr/share/vantrel/Data/PLAYERS",
                     "/usr/share/vantrel/Data/HIGHSCORE"};
  return system;
}

TEST(GameFolders, AWritablePortableFolderKeepsEverythingBesideTheProgram) {
  const auto folders = os::FindGameFolders("/games/vantrel/vantrel", Portable(true).Queries());
  EXPECT_EQ(folders.libraries, "/games/vantrel");
  EXPECT_EQ(folders.game, "/games/vantrel");
  EXPECT_FALSE(folders.perUser);
  EXPECT_TRUE(folders.userData.empty());
}

TEST(GameFolders, AnInstalledGameReadsFromShareAndLibAndWritesPerUser) {
  const auto folders = os::FindGameFolders("/usr/bin/vantrel", Installed().Queries());
  // This folder is not among the made-up ones: the path follows from the program's place, /usr/bin
  // giving /usr/lib, whether or not the folder exists.
  EXPECT_EQ(folders.libraries, "/usr/lib/vantrel");
  EXPECT_EQ(folders.game, "/usr/share/vantrel");
  EXPECT_TRUE(folders.perUser);
  EXPECT_EQ(folders.userData, "/home/ann/.local/share/vantrel");
  EXPECT_EQ(folders.userConfig, "/home/ann/.config/vantrel");
}

TEST(GameFolders, APortableFolderWithAnyRecordFolderReadOnlyWritesPerUser) {
  for (const char* readOnly :
       {"/games/vantrel", "/games/vantrel/Data/PLAYERS", "/games/vantrel/Data/HIGHSCORE"}) {
    auto system = Portable(true);
    // One missing right is enough to move the writing to the user's folders, while the data is
    // still read from beside the program.
    system.writable.erase(readOnly);
    const auto folders = os::FindGameFolders("/games/vantrel/vantrel", system.Queries());
    EXPECT_EQ(folders.game, "/games/vantrel") << readOnly;
    EXPECT_TRUE(folders.perUser) << readOnly;
    EXPECT_EQ(folders.userData, "/home/ann/.local/share/vantrel") << readOnly;
  }
}

TEST(GameFolders, TheUsersFoldersFollowTheXdgRules) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::optional<std::string> passwdHome;
    fs::path data, config;
  };
  const Case cases[] = {
      {{{"HOME", "/h"}, {"XDG_DATA_HOME", "/x/data"}, {"XDG_CONFIG_HOME", "/x/config"}},
       std::nullopt,
       "/x/data/vantrel",
       "/x/config/vantrel"},
      {{{"HOME", "/h"}, {"XDG_DATA_HOME", "/x/data"}},
       std::nullopt,
       "/x/data/vantrel",
       "/h/.config/vantrel"},
      // A relative XDG path is ignored, as the rules say.
      {{{"HOME", "/h"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "~/c"}},
       std::nullopt,
       "/h/.local/share/vantrel",
       "/h/.config/vantrel"},
      // Without HOME the account's home folder serves.
      {{}, "/home/pw", "/home/pw/.local/share/vantrel", "/home/pw/.config/vantrel"},
      {{{"HOME", "relative"}},
       "/home/pw",
       "/home/pw/.local/share/vantrel",
       "/home/pw/.config/vantrel"},
      {{}, std::nullopt, "", ""},
      {{{"XDG_DATA_HOME", "/x/data"}}, std::nullopt, "", ""},  // both or neither
  };
  for (const auto& c : cases) {
    auto system = Installed();
    // This replaces the default HOME too, so a case without HOME really has none.
    system.environment = c.environment;
    system.passwdHome = c.passwdHome;
    const auto folders = os::FindGameFolders("/usr/bin/vantrel", system.Queries());
    // It stays true even when both folders come back empty, so perUser alone does not tell that
    // there is a place to write.
    EXPECT_TRUE(folders.perUser);
    EXPECT_EQ(folders.userData, c.data) << c.data;
    EXPECT_EQ(folders.userConfig, c.config) << c.config;
  }
}

// A Data folder beside the program wins: the build's game folder inside a
// prefix that also holds an installed game is still the build's.
TEST(GameFolders, DataBesideTheProgramWinsOverAnInstalledTree) {
  auto system = Installed();
  system.folders.insert("/usr/bin/Data");
  // The program's folder now has all three rights, so it counts as portable although
  // /usr/share/vantrel/Data exists as well.
  system.writable = {"/usr/bin", "/usr/bin/Data/PLAYERS", "/usr/bin/Data/HIGHSCORE"};
  const auto folders = os::FindGameFolders("/usr/bin/vantrel", system.Queries());
  EXPECT_EQ(folders.game, "/usr/bin");
  EXPECT_FALSE(folders.perUser);
}

// The record folders are found in any case, as every path of the game is.
TEST(GameFolders, ThePortableFoldersAreFoundInAnyCase) {
  testing_support::ScratchFolder scratch;
  scratch.Write("game/data/players/.keep", "");
  scratch.Write("game/data/HighScore/.keep", "");
  const auto game = scratch.path / "game";
  // The program file itself was not created; its parent folder decides. These are the real
  // queries, so data/players has to be matched to Data/PLAYERS on the disk.
  const auto folders = os::FindGameFolders(game / "vantrel", os::SystemQueries());
  EXPECT_EQ(folders.game, game);
  EXPECT_FALSE(folders.perUser);
}

TEST(GameFolders, TheProgramFileIsTheRunningExecutable) {
  const auto file = os::ProgramFile();
  EXPECT_TRUE(file.is_absolute()) << file;
  // This is the name of the test's own executable, so renaming that build target breaks the check.
  EXPECT_EQ(file.filename(), "test_platform");
}

}  // namespace
