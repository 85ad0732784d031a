// The game end to end: the real program in a copy of the game folder, driven
// by scripts through the engine's headless driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "buttons.h"
#include "game_run.h"
#include "level_path.h"
#include "omega_api.h"
#include "record_bytes.h"
#include "script.h"
#include "trace.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kPanelTextY = 32;
constexpr const char* kTraceFile = "trace.txt";

// First start without Last.dat: the nickname Ann, the greeting, the map, level
// 1 won along its solver's path, the results screen. Shots are written beside
// the program.
Script FirstLevel(std::string_view path) {
  Script script;
  script.Trace(kTraceFile).Tick().Shot("start.png").Tick(kStartScreenTicks - 1);
  script.Type("Ann").Settle().Shot("nickname.png");
  script.Press(OE_KeyEnter).Shot("hello_new_user.png");
  script.Click(kDialogOk).Shot("main_menu.png");
  script.Click(kAdventure).Settle().Shot("level_map.png");
  script.Click(kMapPlay).Settle();
  const auto half = path.size() / 2;
  script.Append(PlayPath(path.substr(0, half))).Shot("play.png");
  script.Append(PlayPath(path.substr(half)));
  return script.Settle().Shot("results.png");
}

// From the results on: the intro into level 2, back to the menu through the
// menu question, a look at the options and the help, and Exit, Yes.
Script OnToLevelTwoAndQuit() {
  Script script;
  // A quarter into the intro the veil darkens level 1's board; at its end level 2 is entered.
  constexpr int kQuarter = kIntroTicks / 4;
  script.Click(kResultsOk).Settle().Tick(kQuarter - 1).Shot("level_intro.png");
  script.Tick(kIntroTicks - kQuarter).Settle().Shot("play_level2.png");
  script.Click(kPlayMenu).Settle().Shot("menu_question.png");
  script.Click(kQuestionYes).Settle();
  script.Click(kOptions).Settle().Shot("options.png").Click(kOptionsCancel).Settle();
  script.Click(kHelp).Settle().Shot("help.png").Click(kHelpOk).Settle();
  script.Click(kExit).Settle().Shot("quit_question.png");
  return script.Click(kQuestionYes).Tick();
}

std::string Record(const fs::path& folder, const std::string& file) {
  return ReadText(folder / "Data/HIGHSCORE" / file);
}

// The three best records after Ann won level 1 with `won`.
void ExpectLevelOneRecordsOf(const fs::path& folder, const LevelScores& won) {
  EXPECT_EQ(Record(folder, "hsLevel1LScore.dat"), BestRecordBytes("Ann", won.levelScore));
  EXPECT_EQ(Record(folder, "hsLevel1GScore.dat"), BestRecordBytes("Ann", won.moveScore));
  EXPECT_EQ(Record(folder, "hs.dat"), BestRecordBytes("Ann", won.score));
}

std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// The end of a Text_Draw line: Y, the text, scale 1, opaque white.
std::string TextAt(int y, std::string_view text) {
  return " " + std::to_string(y) + " \"" + std::string(text) + "\" 1 0 255 0xffffff";
}

class Journey : public testing::Test {
 protected:
  const LevelData level1 = ReadGameLevel(1);
  const LevelData level2 = ReadGameLevel(2);
  const std::string path = WinningPath(level1);
  const LevelScores won = ScoresOfPath(level1, path, 0);
};

// Every frame of it that the engine draws again only in parts is checked
// against the same frame drawn whole: a difference ends the run.
TEST_F(Journey, FirstStartWinsLevelOneEntersLevelTwoAndSavesOnQuit) {
  const GameFolder game("journey");
  const fs::path& folder = game.path();
  const RunResult run = RunScript(folder, FirstLevel(path).Append(OnToLevelTwoAndQuit()).Text(), {},
                                  kRunLimit, {"OMEGA_VERIFY_REDRAW=1"});
  KeepShots(folder, SHOT_DIR);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const fs::path players = folder / "Data/PLAYERS";
  EXPECT_EQ(FileNames(players), (std::set<std::string>{"Ann.dat", "Last.dat"}));
  EXPECT_EQ(ReadText(players / "Last.dat"), "Ann");
  // Level 2 reached with level 1's score, the three lives and the reserved 1.
  EXPECT_EQ(ReadText(players / "Ann.dat"), ProfileBytes(2, won.score, 3, 1));

  EXPECT_EQ(FileNames(folder / "Data/HIGHSCORE"),
            (std::set<std::string>{"hs.dat", "hsLevel1GScore.dat", "hsLevel1LScore.dat"}));
  ExpectLevelOneRecordsOf(folder, won);
}

TEST_F(Journey, TheTraceShowsTheScreensInTheirOrder) {
  const GameFolder game("journey_trace");
  const fs::path& folder = game.path();
  const RunResult run = RunScript(folder, FirstLevel(path).Append(OnToLevelTwoAndQuit()).Text());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Trace trace(ReadText(folder / kTraceFile));

  const int nickname = trace.FirstFrameWith("Text_Draw font_menu ", TextAt(368, "Ann"));
  const int hello = trace.FirstFrameWith("Text_Draw font_menu ", TextAt(320, "Hello new user!"));
  EXPECT_GT(nickname, 0);
  EXPECT_GT(hello, nickname);
  EXPECT_EQ(trace.FirstFrameWith("Text_Draw font_menu ", TextAt(434, "Hello Ann!")), hello);

  // The best records, all Ann's own results, appear together on the results screen.
  const int results = trace.FirstFrameWith("Text_Draw font_menu 512" +
                                           TextAt(320, "Ann - " + std::to_string(won.levelScore)));
  EXPECT_GT(results, hello);
  EXPECT_EQ(trace.FirstFrameWith("Text_Draw font_menu 512" +
                                 TextAt(384, "Ann - " + std::to_string(won.moveScore))),
            results);
  EXPECT_EQ(trace.FirstFrameWith("Text_Draw font_menu 512" +
                                 TextAt(448, "Ann - " + std::to_string(won.score))),
            results);

  // Level 2's board, none of its threes done, first shows under the intro's
  // fully black veil.
  const std::string threes = "0 / " + std::to_string(level2.tripleGoal);
  const int newBoard =
      trace.FirstFrameWith("Text_Draw font_game ", TextAt(kPanelTextY, threes), results);
  EXPECT_GT(newBoard, results);
  EXPECT_EQ(trace.FirstFrameWith("Pr2D_Rect 0 0 1024 768 0x000000 255 1", results), newBoard);
}

// Ann as the last player, with her profile.
std::string SaveAnn(const fs::path& folder, int32_t level, int32_t score) {
  const fs::path players = folder / "Data/PLAYERS";
  const std::string profile = ProfileBytes(level, score, 3, 1);
  std::ofstream(players / "Last.dat", std::ios::binary) << "Ann";
  std::ofstream(players / "Ann.dat", std::ios::binary) << profile;
  return profile;
}

// Ann's profile as the journey leaves it: level 2 with level 1's score.
std::string SaveAnnOnLevelTwo(const fs::path& folder, const LevelScores& won) {
  return SaveAnn(folder, 2, won.score);
}

// A start with Last.dat: the main menu is handled at once.
Script ToTheMainMenu() {
  Script script;
  return script.Trace(kTraceFile).Tick(kStartScreenTicks).Settle();
}

TEST_F(Journey, TheNextStartContinuesTheSavedPlayerWithoutAsking) {
  const GameFolder game("next_start");
  const fs::path& folder = game.path();
  const std::string profile = SaveAnnOnLevelTwo(folder, won);

  Script script = ToTheMainMenu();
  script.Click(kAdventure).Settle().Click(kLevelMapMenu).Settle();
  script.Click(kExit).Settle().Click(kQuestionYes).Tick();
  const RunResult run = RunScript(folder, script.Text());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const Trace trace(ReadText(folder / kTraceFile));
  EXPECT_EQ(trace.FirstFrameWith("Text_Draw font_menu ", TextAt(320, "Enter Nickname ")), 0);
  EXPECT_EQ(trace.FirstFrameWith("Text_Draw font_menu ", TextAt(320, "Hello new user!")), 0);
  const int menu = trace.FirstFrameWith("Text_Draw font_menu ", TextAt(434, "Hello Ann!"));
  EXPECT_GT(menu, 0);
  const std::string box =
      "Player Ann\\rLevel: 2\\rScore: " + std::to_string(won.score) + "\\rLifes: 3\\r";
  EXPECT_GT(trace.FirstFrameWith("Text_Draw font_menu 288" + TextAt(600, box)), menu);
  // Quitting saves the profile as it was loaded.
  EXPECT_EQ(ReadText(folder / "Data/PLAYERS/Ann.dat"), profile);
  EXPECT_EQ(ReadText(folder / "Data/PLAYERS/Last.dat"), "Ann");
}

TEST_F(Journey, EndingOtherwiseThanByTheQuitQuestionKeepsTheSavedProfile) {
  constexpr int kAlt = 0x12, kF4 = 0x73;
  struct Ending {
    const char* name;
    Script script;
  };
  const Ending endings[] = {
      {"console", Script().Console("quit")},
      {"alt_f4", Script().KeyDown(kAlt).KeyDown(kF4)},
  };
  const std::string twoStepsPaid = "Score: " + std::to_string(won.score - 10);
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    const GameFolder game(ending.name);
    const fs::path& folder = game.path();
    const std::string profile = SaveAnnOnLevelTwo(folder, won);

    Script script = ToTheMainMenu();
    script.Click(kAdventure).Settle().Click(kMapPlay).Settle();
    script.Append(PlayPath(WinningPath(level2).substr(0, 2)));
    const int lastFrame = script.Ticks();
    script.Append(ending.script).Tick(kStartScreenTicks);
    const RunResult run = RunScript(folder, script.Text());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The game ended there, and the 10 points its last two half-steps cost were never saved.
    const Trace trace(ReadText(folder / kTraceFile));
    EXPECT_EQ(trace.FirstFrameWith("frame " + std::to_string(lastFrame)), lastFrame);
    EXPECT_EQ(trace.FirstFrameWith("frame " + std::to_string(lastFrame + 1)), 0);
    EXPECT_GT(trace.FirstFrameWith("Text_Draw font_game ", TextAt(kPanelTextY, twoStepsPaid)), 0);
    EXPECT_EQ(ReadText(folder / "Data/PLAYERS/Ann.dat"), profile);
  }
}

// The whole end of the game: levels 21 and 22 won, the map's "Menu", Exit,
// Yes. Both levels' points reach the profile, as they reach hs.dat. The run
// draws thousands of frames of the largest boards, so it keeps no trace.
TEST_F(Journey, TheLastTwoLevelsWonReachTheSavedProfile) {
  constexpr int32_t kStartScore = 5000;
  const LevelData level21 = ReadGameLevel(21), level22 = ReadGameLevel(22);
  const std::string path21 = WinningPath(level21), path22 = WinningPath(level22);
  const LevelScores won21 = ScoresOfPath(level21, path21, kStartScore);
  const LevelScores won22 = ScoresOfPath(level22, path22, won21.score);
  const GameFolder game("last_levels");
  const fs::path& folder = game.path();
  SaveAnn(folder, 21, kStartScore);

  Script script;
  script.Tick(kStartScreenTicks).Settle().Click(kAdventure).Settle().Click(kMapPlay).Settle();
  script.Append(PlayPath(path21)).Settle();
  // The congratulation opens at the intro's middle and once more on entering level 22.
  script.Click(kResultsOk).Settle().Tick(kIntroTicks / 2 - 1).Click(kDialogOk);
  script.Tick(kIntroTicks / 2).Settle().Click(kDialogOk);
  script.Append(PlayPath(path22)).Settle();
  script.Click(kResultsOk).Settle().Click(kDialogOk);  // the map's congratulation
  script.Click(kLevelMapMenu).Settle().Click(kExit).Settle().Click(kQuestionYes).Tick();
  const RunResult run = RunScript(folder, script.Text());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  EXPECT_EQ(Record(folder, "hsLevel22LScore.dat"), BestRecordBytes("Ann", won22.levelScore));
  EXPECT_EQ(Record(folder, "hs.dat"), BestRecordBytes("Ann", won22.score));
  EXPECT_EQ(ReadText(folder / "Data/PLAYERS/Ann.dat"), ProfileBytes(22, won22.score, 3, 1));
}

// Level 1 started, its first three taken, left through the menu question, then
// played again and won: the results and the best records hold that one
// attempt alone.
TEST_F(Journey, AnAbandonedAttemptLeavesNothingInTheNextResults) {
  std::size_t firstThree = 1;
  while (ScoresOfPath(level1, path.substr(0, firstThree), 0).levelScore == 0) ++firstThree;
  const GameFolder game("abandoned");
  const fs::path& folder = game.path();
  SaveAnn(folder, 1, 0);

  Script script;
  script.Tick(kStartScreenTicks).Settle().Click(kAdventure).Settle().Click(kMapPlay).Settle();
  script.Append(PlayPath(path.substr(0, firstThree)));
  script.Click(kPlayMenu).Settle().Click(kQuestionYes).Settle();
  script.Click(kAdventure).Settle().Click(kMapPlay).Settle();
  script.Append(PlayPath(path)).Settle().Close();
  const RunResult run = RunScript(folder, script.Text());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  ExpectLevelOneRecordsOf(folder, won);
}

// Damage from outside is told, and the game goes on: a folder where
// settings.ini should be (Apply cannot save), a Last.dat naming no nickname.
TEST_F(Journey, ASettingsFolderAndAnOverlongLastDatAreToldNotFatal) {
  const GameFolder game("outside_damage");
  const fs::path& folder = game.path();
  fs::remove(folder / "settings.ini");
  fs::create_directory(folder / "settings.ini");
  std::ofstream(folder / "Data/PLAYERS/Last.dat", std::ios::binary) << std::string(300, 'x');

  Script script = ToTheMainMenu();
  script.Type("Ann").Press(OE_KeyEnter).Settle().Click(kDialogOk);  // "Hello new user!"
  script.Click(kOptions).Settle().Click(kOptionsApply).Settle().Close();
  const RunResult run = RunScript(folder, script.Text());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const Trace trace(ReadText(folder / kTraceFile));
  const int prompt = trace.FirstFrameWith("Text_Draw font_menu ", TextAt(320, "Enter Nickname "));
  EXPECT_GT(prompt, 0);
  EXPECT_GT(trace.FirstFrameWith("Text_Draw font_menu ",
                                 TextAt(320, "Cannot save the options\\rto settings.ini!"), prompt),
            prompt);
  EXPECT_EQ(ReadText(folder / "Data/PLAYERS/Last.dat"), "Ann");
  EXPECT_TRUE(fs::is_directory(folder / "settings.ini"));
}

TEST_F(Journey, OneScriptRunTwiceGivesTheSameTraceAndTheSameFrames) {
  const std::string script = FirstLevel(path).Close().Text();
  const GameFolder firstGame("same_first"), secondGame("same_second");
  const fs::path &first = firstGame.path(), &second = secondGame.path();
  for (const fs::path& folder : {first, second}) {
    const RunResult run = RunScript(folder, script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
  }
  const std::string trace = ReadText(first / kTraceFile);
  EXPECT_NE(
      trace.find("Text_Draw font_menu 512" + TextAt(448, "Ann - " + std::to_string(won.score))),
      std::string::npos);
  EXPECT_EQ(FirstDifference(trace, ReadText(second / kTraceFile)), "");

  const auto files = FileNames(first);
  ASSERT_EQ(files, FileNames(second));
  for (const auto& name : files) {
    if (fs::path(name).extension() != ".png") continue;
    EXPECT_TRUE(ReadText(first / name) == ReadText(second / name)) << name;
  }
}

}  // namespace
}  // namespace e2e
