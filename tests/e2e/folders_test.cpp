// The build's game folder started from an unrelated working folder: it plays
// from its own folder and keeps the player there, as when started inside it.
#include <gtest/gtest.h>

#include "game_run.h"
#include "omega_api.h"
#include "script.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

TEST(GameFolder, StartedFromElsewhereItReadsAndWritesItsOwnFolder) {
  const GameFolder game("elsewhere");
  // A folder without the game's files, removed with the game folder.
  const fs::path elsewhere = game.path() / "elsewhere";
  fs::create_directories(elsewhere);

  Script script;
  script.Tick(10).Type("Ann").Settle().Press(OE_KeyEnter).Settle().Shot("greeting.png").Close();
  const RunResult run = RunScript(game.path(), script.Text(), elsewhere);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  EXPECT_EQ(ReadText(game.path() / "Data/PLAYERS/Last.dat"), "Ann");
  EXPECT_TRUE(fs::is_regular_file(game.path() / "Data/PLAYERS/Ann.dat"));
  // The script's relative shot is taken in the working folder, and nothing else lands there.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(elsewhere))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"greeting.png"});
}

}  // namespace
}  // namespace e2e
