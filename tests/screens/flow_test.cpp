/*
 * Plays the screens tick by tick against a fake engine and checks which screen follows each key,
 * click or wait. The tests set globals such as player, settings and MusicMode, bring up a screen,
 * act, and read the globals, the recorded engine calls or the files under Data. A newly entered
 * screen ignores input for nine ticks. EnterScreen leaves a test at the start of that pause and
 * EnterAndSettle takes it past the pause, so the choice between them decides whether the next
 * press counts. Clicks use fixed pixel positions and depend on the button layout.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/music.h"
#include "puzzle/game_LEVEL.h"
#include "records/player_INFO.h"
#include "screens/gui_BUTTONS.h"
#include "screens_fixture.h"
#include "start/settings.h"
#include "start/uRes.h"

namespace screens_test {
namespace {

// The flow runs with a level file for every level.
class Flow : public ScreensTest {
 protected:
  // Without readable level files, Play and the intro would fall back to the map with an error
  // message, as the test of unreadable levels shows, and most paths here would end on the wrong
  // screen.
  void SetUp() override {
    ScreensTest::SetUp();
    WriteLevelFiles();
  }
};

TEST_F(Flow, StartScreenEntersTheMainMenuOnItsTenthTick) {
  // A value that no new game has, so the 3 checked below must have been set on the way into the
  // menu.
  player.lives = -1;
  Ticks(9);
  EXPECT_EQ(currentScreen, ScreenId::Start);
  Tick();
  EXPECT_EQ(currentScreen, ScreenId::MainMenu);
  EXPECT_EQ(player.lives, 3);
  EXPECT_EQ(background, back[0]);
  // The count starts again with the new screen, and the pause that ignores input is measured from
  // it.
  EXPECT_EQ(screenTicks, 0);
}

TEST_F(Flow, EnterFiresTheIdOneButtonOnlyWhenPressedAfterNineTicks) {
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
    fake::PressKey(OE_KeyEnter);  // pressed and held through the ignored ticks
    // Nine ignored ticks, then the first handled one. Enter is still down on that tick and must
    // not fire, so holding a key is not enough: the press itself has to fall on a handled tick.
    Ticks(9);
    Tick();
    EXPECT_EQ(currentScreen, c.screen) << "a press while the screen ignores input is dropped";
    // The key must go up first, or the next press would be no new press. By now the screen handles
    // input, so this one fires the button.
    fake::ReleaseKey(OE_KeyEnter);
    PressEnter();
    EXPECT_EQ(currentScreen, c.after);
  }
}

// The second click of a double click arrives while the screen its first click
// opened still ignores input; it must not act there.
TEST_F(Flow, ADoubleClickActsOnlyOnTheScreenItsFirstClickWasMadeOn) {
  // The point lies on a button of the first screen and also on a button of the screen that opens,
  // so a second click that got through would visibly lead elsewhere.
  struct Case {
    ScreenId screen;
    int32_t x, y;
    ScreenId after;
  };
  const Case cases[] = {
      {ScreenId::MainMenu, 430, 590, ScreenId::Help},          // "Help", over the help's OK
      {ScreenId::MenuQuestion, 380, 460, ScreenId::MainMenu},  // "Yes", over "Adventure"
  };
  for (const Case& c : cases) {
    EnterAndSettle(c.screen);
    ClickAt(c.x, c.y);
    ASSERT_EQ(currentScreen, c.after);
    // Two ticks keep the second click well inside the nine that ignore input.
    Ticks(2);
    ClickAt(c.x, c.y);  // the second click
    // Long enough to pass the pause, so a click that was merely put off instead of dropped would
    // show up here.
    Ticks(20);
    EXPECT_EQ(currentScreen, c.after) << static_cast<int>(c.screen);
  }
}

TEST_F(Flow, NoOnAQuestionResumesPlayAtOnceWithTheFocusWrappedToMenu) {
  for (const ScreenId question : {ScreenId::RestartQuestion, ScreenId::MenuQuestion}) {
    EnterAndSettle(ScreenId::Play);
    // The score differs from the level's start score, so falling back to 400, as "Yes" on the menu
    // question does, would be noticed.
    player.score = 650;
    player.levelStartScore = 400;
    EnterAndSettle(question);
    ClickAt(640, 460);  // "no"
    EXPECT_EQ(currentScreen, ScreenId::Play);
    // Already past the nine ignored ticks, which is why the very next tick handles input. A
    // restart sets 0 instead and goes through the pause.
    EXPECT_EQ(screenTicks, 10);
    // The focus still has the id it had on the question. Play has ids 1 to 3, so the next handled
    // tick wraps 8 round to 1.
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
  // Released before the next screen is tried, so that each screen gets a new press and not a key
  // still held from Play.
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
  // With no life left, "Yes" ends the game instead of spending one. The next test starts with 2
  // lives and goes down to 1.
  player.lives = 0;
  EnterAndSettle(ScreenId::Play);
  EnterAndSettle(ScreenId::RestartQuestion);
  ClickAt(380, 460);  // "Yes"
  EXPECT_EQ(currentScreen, ScreenId::GameOver);
  EXPECT_EQ(messageText, "Game Over");

  Ticks(20);  // the dialog holds the game over screen
  EXPECT_EQ(currentScreen, ScreenId::GameOver);
  PressEnter();
  // Enter closes the dialog and leaves the screen as it is. The change to the main menu comes with
  // the following tick.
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
  // Unlike "no" on the question, a restart counts as entering Play anew, so the pause applies
  // again.
  EXPECT_EQ(screenTicks, 0);
  EXPECT_EQ(player.lives, 1);
  EXPECT_EQ(player.score, 400);
  // The displayed score jumps back together with the real one instead of running down from 900.
  EXPECT_EQ(player.shownScore, 400);
  EXPECT_EQ(player.levelScore, 0);
}

TEST_F(Flow, LeavingALevelThroughTheMenuQuestionDropsItsPoints) {
  player.score = 650;
  player.levelStartScore = 400;
  EnterAndSettle(ScreenId::MenuQuestion);
  ClickAt(380, 460);
  EXPECT_EQ(currentScreen, ScreenId::MainMenu);
  // The 250 points gained since the level began are gone: 650 falls back to the 400 it started
  // with.
  EXPECT_EQ(player.score, 400);
}

TEST_F(Flow, LevelTwentyTwoGreetsOnTheMapWithPlayDisabled) {
  player.level = 22;
  EnterScreen(ScreenId::LevelMap);
  EXPECT_EQ(messageText, "Congrutulate!\rYou have finished the game!");
  Ticks(9);
  PressEnter();  // closes the message
  EXPECT_EQ(messageText, "");

  // "Play" is drawn disabled although it has the focus, and "Menu" is not drawn as focused in its
  // place.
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
  // On entry the focus has an id that is not the OK button's. The first handled tick forces it to
  // 7.
  EXPECT_EQ(focusId, 5);
  PlaceCursor(80, 540);  // over the play screen's "Menu" behind
  // Fifteen rounds of drawing and ticking cover the nine ignored ticks and several handled ones. A
  // focus that jumped between OK and the button under the cursor would sound more than once.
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
  // The total so far becomes the start score of the next level, the value a restart or a return to
  // the menu goes back to.
  EXPECT_EQ(player.levelStartScore, 1200);
  EXPECT_EQ(player.levelScore, 0);
  EXPECT_EQ(player.moveScore, 0);
  EXPECT_EQ(introCountdown, 100);

  // The countdown stands still for the nine ignored ticks and then drops by one a tick: 49 ticks
  // take it from 100 to 51. At 50 the next level is loaded, and 50 ticks later, at 0, Play begins.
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
  // There is no level after 22, so the number must stay and not go to 23.
  EXPECT_EQ(player.level, 22);
  EXPECT_EQ(messageText, "Congrutulate!\rYou have finished the game!");
}

TEST_F(Flow, TheLastLevelsPointsStayWhenTheMapIsLeftAndAreSavedOnQuit) {
  player.level = 22;
  player.levelStartScore = 5000;
  player.score = 5600;
  player.levelScore = 750;
  player.moveScore = 150;
  EnterAndSettle(ScreenId::Results);
  PressEnter();
  ASSERT_EQ(currentScreen, ScreenId::LevelMap);
  Ticks(9);
  PressEnter();       // closes the congratulation
  ClickAt(100, 720);  // "Menu"
  ASSERT_EQ(currentScreen, ScreenId::MainMenu);
  // The score and the start score are both 5600 by now, so going back to the start score costs
  // nothing.
  EXPECT_EQ(player.score, 5600);
  EXPECT_EQ(player.levelStartScore, 5600);
  EXPECT_EQ(player.levelScore, 0);
  EXPECT_EQ(player.moveScore, 0);

  // Each new screen needs its own nine ticks before a click on it counts.
  Ticks(9);
  ClickAt(200, 700);  // "Exit"
  Ticks(9);
  ClickAt(380, 460);  // "Yes"
  // Four little-endian 32-bit numbers. The first is level 22, the second is E0 15, that is 0x15E0
  // = 5600 points, and the third is 3 lives.
  EXPECT_EQ(ReadFile("Data/PLAYERS/Ann.dat"),
            (std::vector<uint8_t>{22, 0, 0, 0, 0xE0, 0x15, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
}

// An attempt left unfinished must not carry its points into the next one:
// the results and the best records would show more than the level holds.
TEST_F(Flow, ALevelStartsWithItsOwnCountersAtZeroAfterAnAbandonedAttempt) {
  // The steps between the two attempts are a plain function pointer. The lambdas can convert to it
  // because they capture nothing, so they may work on globals but not on the test's locals.
  struct Case {
    const char* name;
    void (*between)();
  };
  const Case cases[] = {
      {"straight back", [] {}},
      {"after a change of player",
       [] {
         ChangePlayer();
         // Set after the dialog has opened, because opening it begins a new read with an empty
         // text.
         fake::state().typedText = "Bob";
         PressEnter();
         Ticks(9);
         PressEnter();  // "Hello new user!"
       }},
  };
  for (const Case& c : cases) {
    // Reset for each case, since the second one ends with Bob as the player.
    player = PlayerProgress{.name = "Ann", .level = 1, .score = 0, .lives = 3};
    EnterAndSettle(ScreenId::Play);
    player.score = player.levelScore = 250;  // one three taken
    player.moveScore = 20;
    EnterAndSettle(ScreenId::MenuQuestion);
    ClickAt(380, 460);  // "Yes"
    Ticks(9);
    c.between();
    // Entered without settling: the counters must be zero from the first moment, before any
    // handled tick.
    EnterScreen(ScreenId::Play);
    EXPECT_EQ(player.levelScore, 0) << c.name;
    EXPECT_EQ(player.moveScore, 0) << c.name;
    EXPECT_EQ(player.score, 0) << c.name;
  }
}

// A level file the loader refuses (or one that is missing) must not leave
// the last board to be "won" and recorded as this level.
TEST_F(Flow, AnUnreadableLevelIsToldAndLeadsBackToTheMapWithNothingRecorded) {
  struct Case {
    const char* name;
    void (*damage)();
  };
  const Case cases[] = {
      {"refused", [] { WriteFile("Data/LEVELS/level02.lem", std::vector<uint8_t>(20, 1)); }},
      {"missing", [] { std::filesystem::remove("Data/LEVELS/level02.lem"); }},
  };
  for (const Case& c : cases) {
    c.damage();
    // The two ways to load a level: the intro does it half way through, the map when "Play" is
    // pressed.
    for (const ScreenId from : {ScreenId::LevelIntro, ScreenId::LevelMap}) {
      player.level = 2;
      // With both scores equal, going back to the start score changes nothing, so 750 must come
      // out whichever way is taken.
      player.score = player.levelStartScore = 750;
      // The round before put up the same text, which would satisfy the check below without a new
      // message.
      messageText.clear();
      EnterAndSettle(from);
      if (from == ScreenId::LevelIntro)
        Ticks(50);
      else
        PressEnter();  // "Play"
      EXPECT_EQ(currentScreen, ScreenId::LevelMap) << c.name;
      EXPECT_EQ(messageText, "Cannot read the level file\rlevel02.lem") << c.name;
      // Waits both before and after the message is closed, so a late change to Play or to the next
      // level would be seen.
      Ticks(30);
      PressEnter();  // closes the message
      Ticks(30);
      EXPECT_EQ(currentScreen, ScreenId::LevelMap) << c.name;
      EXPECT_EQ(player.level, 2) << c.name;
      EXPECT_EQ(player.score, 750) << c.name;
    }
  }
  // Covers all four rounds: a level that could not be loaded has left no record file.
  EXPECT_TRUE(std::filesystem::is_empty("Data/HIGHSCORE"));
}

TEST_F(Flow, CancelStepsBackOnlyWithMoreThanOneSnapshot) {
  for (const int32_t snapshots : {1, 2}) {
    EnterAndSettle(ScreenId::Play);
    board.historyCount = snapshots;
    fake::ClearCalls();
    ClickAt(80, 700);  // "Cancel"
    // The space after "button" keeps the hover sound, button2, out of the count.
    EXPECT_EQ(CountCalls("Snd_Play button "), snapshots > 1 ? 1 : 0) << snapshots;
    EXPECT_EQ(currentScreen, ScreenId::Play);
  }
}

// Ids below 1 go to the last button and ids above 3 to the first: 0 becomes 3, 4 becomes 1, and 2
// stays.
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
  // The steps build on one another, so their order matters. The glow moves by 5 a tick: 5 after
  // the first, 5 + 49 * 5 = 250 after fifty, where it stops. One tick off the logo gives 245, and
  // 60 more are enough to reach 5 and stay there.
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
  // Drops the sounds made on the way here, so that the count covers the resting cursor alone.
  fake::ClearCalls();
  for (int i = 0; i < 5; ++i) {
    DrawScreen();
    Tick();
  }
  EXPECT_EQ(CountCalls("Snd_Play button2"), 0);
  // While a dialog is open the focus has an id that belongs to none of the menu's buttons, so
  // Enter goes to the dialog.
  EXPECT_EQ(focusId, 100);
  EXPECT_EQ(currentScreen, ScreenId::MainMenu);

  fake::state().typedText = "Bob";
  PressEnter();
  EXPECT_EQ(nicknamePrompt, "");
  EXPECT_EQ(typedNickname, "Bob");
}

TEST_F(Flow, ConfirmingANicknameLoadsOrCreatesTheProfileAndGreetsANewPlayer) {
  // Level 4, 0xE8 + 3 * 256 = 1000 points and 2 lives. Loading an existing profile must leave
  // these bytes unchanged.
  const std::vector<uint8_t> cid = {4, 0, 0, 0, 0xE8, 3, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0};
  WriteFile("Data/PLAYERS/Cid.dat", cid);
  struct Case {
    const char* typed;
    const char* message;
    std::vector<uint8_t> profile;
    int32_t level;
  };
  // Four bytes instead of sixteen: the level is there but the rest is cut off, so the profile
  // counts as unreadable even though its first number is valid.
  WriteFile("Data/PLAYERS/Dan.dat", {4, 0, 0, 0});
  const std::vector<uint8_t> fresh = {1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0};
  const Case cases[] = {
      {"Bob", "Hello new user!", fresh, 1},
      {"Cid", "", cid, 4},
      {"Dan", "Cannot read the profile!\rKept as Dan.dat.bad,\ra new profile starts.", fresh, 1},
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
    // The file holds the bare name, with no length byte before it and no zero after it.
    EXPECT_EQ(std::string(last.begin(), last.end()), c.typed);
    // Cid's case expects no message at all, so the one from Bob's case must not be left over.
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
  // Checked after all three clicks, so the settings file may be read once in total, not once for
  // every button.
  EXPECT_EQ(fake::Calls("INI_LoadFromFile"),
            std::vector<std::string>{"INI_LoadFromFile \"settings.ini\""});
}

TEST_F(Flow, EnteringAScreenSwitchesTheMusicOnlyWhenTheModeDiffers) {
  // Mode 1 goes with the menu's song and mode 2 with the play music. Going to mode 1 starts the
  // song and then sets its volume, and the check fixes that order.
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
    // Each case compares the whole list of media calls, so earlier ones have to go.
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
  // The same tick that loads the next level, when the countdown reaches 50, also stops the menu's
  // song.
  EXPECT_EQ(fake::Calls("Media_"), std::vector<std::string>{"Media_Stop"});
  EXPECT_EQ(MusicMode, 2);
}

// Only Apply keeps what was changed on the options screen. A change of the
// music volume is heard at once, so Cancel sets the old one again.
TEST_F(Flow, CancelOnTheOptionsRestoresEveryOptionAndStartsNoMusic) {
  settings.musicOn = false;
  settings.musicVolume = 60;
  const Settings before = settings;
  EnterAndSettle(ScreenId::MainMenu);
  ClickAt(100, 570);  // "Options"
  ASSERT_EQ(currentScreen, ScreenId::Options);
  // Every option is changed here, some directly and some through the screen's own functions, so
  // the comparison after "Cancel" covers both ways.
  settings.musicOn = settings.fullScreen = true;
  settings.soundOn = false;
  NextResolution();
  ToggleDepth();
  SoundVolumeDown();
  MusicVolumeUp();
  Ticks(9);
  fake::ClearCalls();
  ClickAt(300, 590);  // "Cancel"
  EXPECT_EQ(currentScreen, ScreenId::MainMenu);
  EXPECT_EQ(settings, before);
  // One call, with the value that belongs to volume 60, undoes the audible step up. No Media_Play
  // may appear, even though musicOn was true for a while.
  EXPECT_EQ(fake::Calls("Media_"), std::vector<std::string>{"Media_SetVolume -1320"});
  EXPECT_EQ(MusicMode, 0);
}

TEST_F(Flow, QuitSavesThePlayerAndEndsTheLoop) {
  EnterAndSettle(ScreenId::QuitQuestion);
  ClickAt(380, 460);
  EXPECT_TRUE(fake::state().quitCalled);
}

}  // namespace
}  // namespace screens_test
