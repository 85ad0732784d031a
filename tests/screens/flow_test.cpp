#include <gtest/gtest.h>

#include "audio/music.h"
#include "puzzle/game_LEVEL.h"
#include "records/player_INFO.h"
#include "screens/gui_BUTTONS.h"
#include "screens_fixture.h"
#include "start/uRes.h"

namespace screens_test {
namespace {

using Flow = ScreensTest;

TEST_F(Flow, StartScreenEntersTheMainMenuOnItsTenthTick) {
  player.lives = -1;
  Ticks(9);
  EXPECT_EQ(currentScreen, ScreenId::Start);
  Tick();
  EXPECT_EQ(currentScreen, ScreenId::MainMenu);
  EXPECT_EQ(player.lives, 3);
  EXPECT_EQ(background, back[0]);
  EXPECT_EQ(screenTicks, 0);
}

TEST_F(Flow, EnterFiresTheIdOneButtonOnlyAfterNineTicks) {
  struct Case {
    ScreenId screen, after;
  };
  const Case cases[] = {
      {ScreenId::MainMenu, ScreenId::LevelMap},  // "Adventure"
      {ScreenId::LevelMap, ScreenId::Play},      // "Play"
      {ScreenId::Play, ScreenId::MenuQuestion},  // "Menu"
  };
  for (const Case& c : cases) {
    EnterScreen(c.screen);
    fake::PressKey(OE_KeyEnter);
    Ticks(9);
    EXPECT_EQ(currentScreen, c.screen);
    Tick();
    EXPECT_EQ(currentScreen, c.after);
    fake::ReleaseKey(OE_KeyEnter);
  }
}

TEST_F(Flow, NoOnAQuestionResumesPlayAtOnceWithTheFocusWrappedToMenu) {
  for (const ScreenId question : {ScreenId::RestartQuestion, ScreenId::MenuQuestion}) {
    EnterAndSettle(ScreenId::Play);
    player.score = 650;
    player.levelStartScore = 400;
    EnterAndSettle(question);
    ClickAt(640, 460);  // "no"
    EXPECT_EQ(currentScreen, ScreenId::Play);
    EXPECT_EQ(screenTicks, 10);
    EXPECT_EQ(focusId, 8);
    Tick();  // handled at once: no nine-tick pause
    EXPECT_EQ(focusId, 1);
    EXPECT_EQ(player.score, 650);
    EXPECT_EQ(player.lives, 3);
  }
}

TEST_F(Flow, EscapeIsTheMenuButtonsKeyOnThePlayScreenOnly) {
  EnterAndSettle(ScreenId::Play);
  fake::PressKey(OE_KeyEscape);
  Tick();
  EXPECT_EQ(currentScreen, ScreenId::MenuQuestion);
  fake::ReleaseKey(OE_KeyEscape);
  for (const ScreenId other : {ScreenId::MainMenu, ScreenId::LevelMap, ScreenId::RestartQuestion}) {
    EnterAndSettle(other);
    fake::PressKey(OE_KeyEscape);
    Tick();
    EXPECT_EQ(currentScreen, other);
    fake::ReleaseKey(OE_KeyEscape);
  }
}

TEST_F(Flow, LosingTheLastLifeShowsGameOverThenTheMainMenuWithAFreshGame) {
  player.level = 5;
  player.score = 900;
  player.levelStartScore = 400;
  player.lives = 0;
  EnterAndSettle(ScreenId::Play);
  EnterAndSettle(ScreenId::RestartQuestion);
  ClickAt(380, 460);  // "Yes"
  EXPECT_EQ(currentScreen, ScreenId::GameOver);
  EXPECT_EQ(messageText, "Game Over");

  Ticks(20);  // the dialog holds the game over screen
  EXPECT_EQ(currentScreen, ScreenId::GameOver);
  PressEnter();
  EXPECT_EQ(messageText, "");
  Tick();
  EXPECT_EQ(currentScreen, ScreenId::MainMenu);
  EXPECT_EQ(player.lives, 3);
  EXPECT_EQ(player.level, 1);
  EXPECT_EQ(player.score, 0);
  EXPECT_EQ(player.levelStartScore, 0);
}

TEST_F(Flow, RestartWithALifeLeftReplaysTheLevelFromItsStartScore) {
  player.score = 900;
  player.levelStartScore = 400;
  player.levelScore = 500;
  player.lives = 2;
  EnterAndSettle(ScreenId::RestartQuestion);
  ClickAt(380, 460);
  EXPECT_EQ(currentScreen, ScreenId::Play);
  EXPECT_EQ(screenTicks, 0);
  EXPECT_EQ(player.lives, 1);
  EXPECT_EQ(player.score, 400);
  EXPECT_EQ(player.shownScore, 400);
  EXPECT_EQ(player.levelScore, 0);
}

TEST_F(Flow, LeavingALevelThroughTheMenuQuestionDropsItsPoints) {
  player.score = 650;
  player.levelStartScore = 400;
  EnterAndSettle(ScreenId::MenuQuestion);
  ClickAt(380, 460);
  EXPECT_EQ(currentScreen, ScreenId::MainMenu);
  EXPECT_EQ(player.score, 400);
}

TEST_F(Flow, LevelTwentyTwoGreetsOnTheMapWithPlayDisabled) {
  player.level = 22;
  EnterScreen(ScreenId::LevelMap);
  EXPECT_EQ(messageText, "Congrutulate!\rYou have finished the game!");
  Ticks(9);
  PressEnter();  // closes the message
  EXPECT_EQ(messageText, "");

  EXPECT_EQ(DrawFrameCalls("SSprite_Draw Button_"),
            (std::vector<std::string>{"SSprite_Draw Button_Disabled 784 696 224 64 255 0 1",
                                      "SSprite_Draw Button_Simple 16 696 224 64 255 0 1"}));
  PressEnter();  // the focus is on "Play", which is not handled
  ClickAt(800, 720);
  EXPECT_EQ(currentScreen, ScreenId::LevelMap);
}

TEST_F(Flow, ResultsForceTheFocusToOkWithOneHoverSound) {
  player.score = 1200;
  EnterScreen(ScreenId::Results);
  EXPECT_EQ(focusId, 5);
  PlaceCursor(80, 540);  // over the play screen's "Menu" behind
  for (int i = 0; i < 15; ++i) {
    DrawScreen();
    Tick();
  }
  EXPECT_EQ(focusId, 7);
  EXPECT_EQ(CountCalls("Snd_Play button2"), 1);
}

TEST_F(Flow, OkOnTheResultsLeadsThroughTheIntroToTheNextLevel) {
  player.level = 2;
  player.score = 1200;
  player.levelScore = 800;
  player.moveScore = 90;
  levelName = "level02";
  EnterAndSettle(ScreenId::Results);
  PressEnter();
  EXPECT_EQ(currentScreen, ScreenId::LevelIntro);
  EXPECT_EQ(player.level, 3);
  EXPECT_EQ(player.levelStartScore, 1200);
  EXPECT_EQ(player.levelScore, 0);
  EXPECT_EQ(player.moveScore, 0);
  EXPECT_EQ(introCountdown, 100);

  Ticks(9 + 49);
  EXPECT_EQ(introCountdown, 51);
  EXPECT_EQ(levelName, "level02");  // the old board still shows
  Tick();
  EXPECT_EQ(levelName, "level03");  // loaded under the black
  Ticks(49);
  EXPECT_EQ(currentScreen, ScreenId::LevelIntro);
  Tick();
  EXPECT_EQ(currentScreen, ScreenId::Play);
}

TEST_F(Flow, OkAfterTheLastLevelReturnsToTheMapWithTheCongratulation) {
  player.level = 22;
  EnterAndSettle(ScreenId::Results);
  PressEnter();
  EXPECT_EQ(currentScreen, ScreenId::LevelMap);
  EXPECT_EQ(player.level, 22);
  EXPECT_EQ(messageText, "Congrutulate!\rYou have finished the game!");
}

TEST_F(Flow, CancelStepsBackOnlyWithMoreThanOneSnapshot) {
  for (const int32_t snapshots : {1, 2}) {
    board.historyCount = snapshots;
    EnterAndSettle(ScreenId::Play);
    fake::ClearCalls();
    ClickAt(80, 700);  // "Cancel"
    EXPECT_EQ(CountCalls("Snd_Play button "), snapshots > 1 ? 1 : 0) << snapshots;
    EXPECT_EQ(currentScreen, ScreenId::Play);
  }
}

TEST_F(Flow, PlayWrapsTheFocusIntoItsThreeButtons) {
  struct Case {
    int32_t before, after;
  };
  for (const Case c : {Case{0, 3}, Case{4, 1}, Case{2, 2}}) {
    EnterAndSettle(ScreenId::Play);
    focusId = c.before;
    Tick();
    EXPECT_EQ(focusId, c.after) << c.before;
  }
}

TEST_F(Flow, LogoGlowRisesToTwoHundredFiftyAndFallsBackToFive) {
  EnterAndSettle(ScreenId::MainMenu);
  struct Step {
    int32_t x, y;
    int ticks;
    int glow;
  };
  const Step steps[] = {
      {900, 740, 1, 5},   {900, 740, 49, 250},
      {900, 740, 5, 250}, {809, 740, 1, 245},  // X 809 is not above 809
      {500, 300, 60, 5},
  };
  for (const Step& s : steps) {
    PlaceCursor(s.x, s.y);
    Ticks(s.ticks);
    EXPECT_EQ(logoGlow, s.glow) << s.x << " " << s.ticks;
  }
}

TEST_F(Flow, GreetingOpensTheNicknameDialogWhichFreezesTheMenu) {
  EnterAndSettle(ScreenId::MainMenu);
  ClickAt(800, 440);  // "Hello Ann!", frame 718..881
  EXPECT_EQ(nicknamePrompt, "Enter Nickname ");
  EXPECT_EQ(fake::Calls("Key_BeginReadText"), std::vector<std::string>{"Key_BeginReadText \"\""});

  // Resting on "Adventure" beneath the dialog: no focus, no hover sound.
  PlaceCursor(200, 440);
  fake::ClearCalls();
  for (int i = 0; i < 5; ++i) {
    DrawScreen();
    Tick();
  }
  EXPECT_EQ(CountCalls("Snd_Play button2"), 0);
  EXPECT_EQ(focusId, 100);
  EXPECT_EQ(currentScreen, ScreenId::MainMenu);

  fake::state().typedText = "Bob";
  PressEnter();
  EXPECT_EQ(nicknamePrompt, "");
  EXPECT_EQ(typedNickname, "Bob");
}

TEST_F(Flow, ConfirmingANicknameLoadsOrCreatesTheProfileAndGreetsANewPlayer) {
  const std::vector<uint8_t> cid = {4, 0, 0, 0, 0xE8, 3, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0};
  WriteFile("Data/PLAYERS/Cid.dat", cid);
  struct Case {
    const char* typed;
    const char* message;
    std::vector<uint8_t> profile;
    int32_t level;
  };
  const Case cases[] = {
      {"Bob", "Hello new user!", {1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0}, 1},
      {"Cid", "", cid, 4},
  };
  for (const Case& c : cases) {
    EnterAndSettle(ScreenId::MainMenu);
    ChangePlayer();
    fake::state().typedText = c.typed;
    PressEnter();
    EXPECT_EQ(messageText, c.message) << c.typed;
    EXPECT_EQ(player.name, c.typed);
    EXPECT_EQ(player.level, c.level) << c.typed;
    EXPECT_EQ(ReadFile(std::string("Data/PLAYERS/") + c.typed + ".dat"), c.profile) << c.typed;
    const auto last = ReadFile("Data/PLAYERS/Last.dat");
    EXPECT_EQ(std::string(last.begin(), last.end()), c.typed);
    messageText.clear();
  }
}

TEST_F(Flow, FrameButtonsAnswerTheMouseOnlyAndNeverTakeTheFocus) {
  EnterAndSettle(ScreenId::MainMenu);
  PlaceCursor(800, 440);  // on the greeting
  DrawScreen();
  EXPECT_EQ(focusId, 1);
  PressEnter();  // still "Adventure"
  EXPECT_EQ(nicknamePrompt, "");
  EXPECT_EQ(currentScreen, ScreenId::LevelMap);
}

TEST_F(Flow, MainMenuButtonsLeadToTheirScreens) {
  struct Case {
    int32_t x, y;
    ScreenId to;
  };
  const Case cases[] = {
      {100, 570, ScreenId::Options},
      {400, 570, ScreenId::Help},
      {200, 700, ScreenId::QuitQuestion},
  };
  for (const Case& c : cases) {
    EnterAndSettle(ScreenId::MainMenu);
    ClickAt(c.x, c.y);
    EXPECT_EQ(currentScreen, c.to);
  }
  EXPECT_EQ(fake::Calls("INI_LoadFromFile"),
            std::vector<std::string>{"INI_LoadFromFile \"settings.ini\""});
}

TEST_F(Flow, EnteringAScreenSwitchesTheMusicOnlyWhenTheModeDiffers) {
  const std::vector<std::string> menuMusic = {"Media_Play \"DATA\\\\SND\\\\menu.mid\" 1",
                                              "Media_SetVolume 0"};
  struct Case {
    ScreenId screen;
    int32_t modeBefore, modeAfter;
    std::vector<std::string> media;
  };
  const Case cases[] = {
      {ScreenId::MainMenu, 0, 1, menuMusic},
      {ScreenId::MainMenu, 2, 1, menuMusic},
      {ScreenId::MainMenu, 1, 1, {}},
      {ScreenId::Play, 1, 2, {"Media_Stop"}},
      {ScreenId::Play, 2, 2, {}},
      {ScreenId::LevelMap, 1, 1, {}},
  };
  for (const Case& c : cases) {
    MusicMode = c.modeBefore;
    fake::ClearCalls();
    EnterScreen(c.screen);
    EXPECT_EQ(fake::Calls("Media_"), c.media) << static_cast<int>(c.screen) << " " << c.modeBefore;
    EXPECT_EQ(MusicMode, c.modeAfter);
  }
}

TEST_F(Flow, TheIntroSwitchesToThePlayMusicHalfWay) {
  MusicMode = 1;
  EnterAndSettle(ScreenId::LevelIntro);
  fake::ClearCalls();
  Ticks(49);
  EXPECT_EQ(fake::Calls("Media_"), std::vector<std::string>{});
  Tick();
  EXPECT_EQ(fake::Calls("Media_"), std::vector<std::string>{"Media_Stop"});
  EXPECT_EQ(MusicMode, 2);
}

TEST_F(Flow, QuitSavesThePlayerAndEndsTheLoop) {
  EnterAndSettle(ScreenId::QuitQuestion);
  ClickAt(380, 460);
  EXPECT_TRUE(fake::state().quitCalled);
}

}  // namespace
}  // namespace screens_test
