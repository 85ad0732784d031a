/*
 * Drives the program's timer, update, draw, init, close and exit procedures by hand against a fake
 * engine that holds the input state and records each call as text. A test sets globals such as
 * focusId, messageText or screenTicks, runs ticks, and then reads the globals or the record.
 * TimerProc is the whole tick with its screen delay, dialogs and keys, while UpdateTick covers the
 * cursor and the shown progress. Many results depend on screenTicks, because input and dialogs are
 * handled from the tenth tick of a screen on.
 */
#include <gtest/gtest.h>

#include <limits>

#include "start/start_test.h"

namespace {

class FrameLoop : public StartTest {
 protected:
  void SetUp() override {
    StartTest::SetUp();
    // The hover sound needs a name of its own, so that the recorded Snd_Play calls can be told
    // apart.
    button2 = fake::SoundNamed("button2");
    currentScreen = ScreenId::MainMenu;
  }

  static void Ticks(int count) {
    for (int i = 0; i < count; ++i) TimerProc();
  }
  // A pending press is separate from a held key: dropping the press leaves the key in keysDown.
  static bool EnterPending() { return fake::state().keyPresses.contains(OE_KeyEnter); }
};

// Presses made in those ticks are dropped, not kept for the tenth: the keys
// and buttons themselves stay held.
TEST_F(FrameLoop, NineTicksAfterAScreenChangeHandleNothingAndDropTheirPresses) {
  messageText = "Hello new user!";
  fake::PressKey(OE_KeyEnter);
  fake::PressMouse(OE_MouseLeft);
  for (int tick = 1; tick <= 9; ++tick) {
    TimerProc();
    EXPECT_EQ(focusId, 1) << "tick " << tick;
    EXPECT_FALSE(EnterPending()) << "tick " << tick;
    EXPECT_FALSE(fake::state().mousePresses.contains(OE_MouseLeft)) << "tick " << tick;
  }
  // The tenth tick is the first to show the dialog, which takes the focus as 100. The previous
  // focus moves with it, so the opening does not count as a hover change.
  TimerProc();
  EXPECT_EQ(focusId, 100);
  EXPECT_EQ(prevFocusId, 100);
  EXPECT_EQ(messageText, "Hello new user!") << "the held Enter does not close the dialog";
  EXPECT_TRUE(fake::state().keysDown.contains(OE_KeyEnter));
  EXPECT_TRUE(fake::state().mouseDown.contains(OE_MouseLeft));
}

TEST_F(FrameLoop, AScreenShownForAgesStillHandlesItsTicks) {
  // The first tick reaches the largest int32_t and the second must stay there. A wrapped counter
  // would be negative, below ten, and the screen would stop handling its ticks.
  screenTicks = std::numeric_limits<int32_t>::max() - 1;
  messageText = "Hello new user!";
  Ticks(2);
  EXPECT_EQ(screenTicks, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(focusId, 100);
}

TEST_F(FrameLoop, NoDialogShowsOnTheStartScreen) {
  currentScreen = ScreenId::Start;
  messageText = "Game Over";
  nicknamePrompt = "Enter Nickname ";
  fake::state().typedText = "Ann";
  // Ten ticks would open a dialog on the main menu, so it is the start screen that holds both of
  // them back.
  Ticks(10);
  EXPECT_NE(focusId, 100);
  EXPECT_EQ(typedNickname, "");
}

TEST_F(FrameLoop, TheNicknameDialogTakesTheTypedText) {
  nicknamePrompt = "Enter Nickname ";
  messageText = "waits behind the nickname";
  fake::state().typedText = "Ann";
  // The typed text is not taken during the first nine ticks either. Both dialogs use focus 100, so
  // the nickname is what shows which one came first.
  Ticks(9);
  EXPECT_EQ(typedNickname, "");
  TimerProc();
  EXPECT_EQ(typedNickname, "Ann");
  EXPECT_EQ(focusId, 100);
}

TEST_F(FrameLoop, TheHoverSoundPlaysOncePerFocusChange) {
  settings.soundVolume = 80;
  focusId = 2;
  Ticks(3);
  focusId = 3;
  Ticks(3);
  // Two changes in six ticks give two plays. Volume 80 becomes -660, which is 33 for each point
  // below 100: (80 - 100) * 33.
  EXPECT_EQ(fake::Calls("Snd_Play"), (std::vector<std::string>{"Snd_Play button2 0 -660 0 0",
                                                               "Snd_Play button2 0 -660 0 0"}));
  EXPECT_EQ(prevFocusId, 3);
}

TEST_F(FrameLoop, AnOpenDialogKeepsTheHoverSoundQuiet) {
  messageText = "Game Over";
  // When the dialog opens, the focus goes from 3 to 100, a change that would otherwise play the
  // sound. Twenty ticks reach well past that moment.
  focusId = prevFocusId = 3;
  Ticks(20);
  EXPECT_TRUE(fake::Calls("Snd_Play").empty());
}

TEST_F(FrameLoop, AltF4QuitsAndTheTickStillRuns) {
  struct Case {
    std::set<int> held;
    bool quits;
  };
  const Case cases[] = {{{OE_KeyAlt}, false}, {{OE_KeyF4}, false}, {{OE_KeyAlt, OE_KeyF4}, true}};
  for (const auto& c : cases) {
    fake::Install();
    fake::state().keysDown = c.held;
    // The counter starts at zero for each case, so the 1 afterwards shows that the tick was
    // counted even when it asked to quit.
    screenTicks = 0;
    TimerProc();
    EXPECT_EQ(fake::state().quitCalled, c.quits) << c.held.size();
    EXPECT_EQ(screenTicks, 1);
  }
}

TEST_F(FrameLoop, FullScreenCursorFollowsTheMouseAndStaysOnTheVirtualScreen) {
  struct Case {
    float startX, startY;
    int32_t deltaX, deltaY;
    int32_t cursorX, cursorY;
  };
  // The virtual screen is 1024 x 768, so positions stop at 0 and at 1023 or 767. Halves round up:
  // 100.5 gives 101 and 99.5 gives 100.
  const Case cases[] = {
      {512, 384, 10, -20, 522, 364},     {512, 384, -5000, -5000, 0, 0},
      {512, 384, 5000, 5000, 1023, 767}, {1023, 0, 1, -1, 1023, 0},
      {100.5f, 99.5f, 0, 0, 101, 100},   {0, 767, -1, 1, 0, 767},
  };
  fake::state().options.fullScreen = 1;
  for (const auto& c : cases) {
    cursorExactX = c.startX;
    cursorExactY = c.startY;
    fake::state().deltaX = c.deltaX;
    fake::state().deltaY = c.deltaY;
    // The engine's own pointer is put elsewhere, so a result can only come from the exact position
    // plus the movement.
    fake::MoveMouse(7, 7);
    UpdateTick();
    EXPECT_EQ(cursorX, c.cursorX) << c.startX << " + " << c.deltaX;
    EXPECT_EQ(cursorY, c.cursorY) << c.startY << " + " << c.deltaY;
  }
  EXPECT_EQ(fake::Calls("Mouse_Lock").size(), std::size(cases));
}

TEST_F(FrameLoop, WindowCursorIsTheEnginesAndKeepsTheExactPosition) {
  cursorExactX = 200;
  cursorExactY = 300;
  fake::MoveMouse(1000, 20);
  // In a window this movement must be ignored: the cursor is the engine's pointer, and the exact
  // position stays at 200, 300.
  fake::state().deltaX = 50;
  UpdateTick();
  EXPECT_EQ(cursorX, 1000);
  EXPECT_EQ(cursorY, 20);
  EXPECT_EQ(cursorExactX, 200);
  EXPECT_EQ(cursorExactY, 300);
  EXPECT_TRUE(fake::Calls("Mouse_Lock").empty());
}

TEST_F(FrameLoop, TheShownProgressEasesUpInFivesAndSnapsToTheProgress) {
  board.progress = 12;
  std::vector<int32_t> shown;
  for (int tick = 0; tick < 5; ++tick) {
    UpdateTick();
    shown.push_back(board.shownProgress);
  }
  board.progress = 4;
  UpdateTick();
  shown.push_back(board.shownProgress);
  // From 0 the value rises by five while it is below 12, so it passes to 15 and is then set to 12.
  // A fall to 4 is taken in one step.
  EXPECT_EQ(shown, (std::vector<int32_t>{5, 10, 15, 12, 12, 4}));
}

TEST_F(FrameLoop, SetupEngineConfiguresAndRegistersInOrder) {
  SetupEngine();
  const auto calls = fake::Calls();
  // Just the first nine calls and the last one have a fixed place here; the calls between them may
  // change without failing the test.
  const std::vector<std::string> first(calls.begin(), calls.begin() + 9);
  EXPECT_EQ(first, (std::vector<std::string>{
                       R"(OE_SetWndName "Vantrel")", R"(OE_SetWndIcon "Data\\GFX\\icon.png")",
                       "OE_Disable 16", "OE_Disable 8", "Timer_Create 16 3", "OE_RegProcedure 3",
                       "OE_RegProcedure 1", "OE_RegProcedure 0", "OE_RegProcedure 2"}));
  EXPECT_EQ(calls.back(), "OE_SetAdvancedOptions 1 1 0");
  EXPECT_EQ(fake::state().timer, &TimerProc);
  EXPECT_EQ(fake::state().procedures.at(3), &LoadingScreen);
  EXPECT_EQ(fake::state().procedures.at(1), &InitProc);
  EXPECT_EQ(fake::state().procedures.at(0), &DrawProc);
  EXPECT_EQ(fake::state().procedures.at(2), &ExitProc);
  EXPECT_EQ(fake::state().procedures.at(OE_ProcClose), &CloseProc);
}

TEST_F(FrameLoop, ClosedFromOutsideThePlayerIsSavedAsTheQuitQuestionsYesSavesIt) {
  const auto profiles = [this] {
    std::vector<std::string> files;
    // The name ".dat" is the file an empty player name would give.
    for (const char* name : {"Last.dat", "Ann.dat", ".dat"})
      files.push_back(testing_support::ReadText(folder.path / "Data/PLAYERS" / name));
    return files;
  };
  player.name = "Ann";
  player.level = 7;
  player.score = 1234;
  QuitGame();
  const auto byYes = profiles();
  // The files of the first save are removed, so the second reading can find only what CloseProc
  // wrote.
  std::filesystem::remove_all(folder.path / "Data/PLAYERS");
  std::filesystem::create_directories(folder.path / "Data/PLAYERS");
  CloseProc();
  EXPECT_EQ(profiles(), byYes);
  // Without this size check, two saves that wrote nothing would also compare equal.
  EXPECT_EQ(byYes[1].size(), 16u);
}

TEST_F(FrameLoop, ClosedBeforeANicknameWasGivenNothingIsSaved) {
  nicknamePrompt = "Enter Nickname ";
  CloseProc();
  EXPECT_TRUE(std::filesystem::is_empty(folder.path / "Data/PLAYERS"));
  // CloseProc does not ask the engine to quit.
  EXPECT_FALSE(fake::state().quitCalled);
}

TEST_F(FrameLoop, AltEnterAndF11SwitchFullScreenAndEnterFiresNoButtonWithAlt) {
  struct Case {
    std::vector<int> held;
    int pressed;
    bool switches;
  };
  const std::vector<Case> cases{
      {{OE_KeyAlt}, OE_KeyEnter, true},
      {{}, OE_KeyF11, true},
      {{OE_KeyAlt}, OE_KeyF11, true},
      {{}, OE_KeyEnter, false},  // Enter alone fires the focused button, Adventure
  };
  for (const auto& c : cases) {
    // Each case needs the main menu and a fresh fake again, since a fired button leaves the menu
    // and a switch changes the screen options.
    SetUp();
    // Twenty is past the ticks that drop presses, so the key is handled in the very next tick.
    screenTicks = 20;
    for (const int vk : c.held) fake::state().keysDown.insert(vk);
    fake::PressKey(c.pressed);
    focusId = 1;
    TimerProc();
    EXPECT_EQ(fake::Calls("OE_ChangeScreenOptions").size(), c.switches ? 1u : 0u) << c.pressed;
    EXPECT_EQ(fake::state().options.fullScreen, c.switches ? 1 : 0) << c.pressed;
    const bool buttonFired = currentScreen != ScreenId::MainMenu;
    EXPECT_EQ(buttonFired, c.pressed == OE_KeyEnter && !c.switches) << c.pressed;
  }
}

TEST_F(FrameLoop, InitProcOpensTheConsoleWithQuitAndLoad) {
  InitProc();
  EXPECT_EQ(fake::Calls().front(), "Key_MaxReadText 10");
  EXPECT_EQ(fake::Calls("Console_"),
            (std::vector<std::string>{
                "Console_Active 1", "Console_SetOptions font_console 0 0 155 0xffffff 255",
                R"(Console_RegCommand "quit")", R"(Console_RegProcedure "load")"}));
  // Running the registered command shows that "quit" is tied to the engine's quit, not just known
  // by name.
  fake::state().commands.at("quit")();
  EXPECT_TRUE(fake::state().quitCalled);
}

TEST_F(FrameLoop, DrawProcDrawsTheConsoleLast) {
  // Whatever is drawn later covers what came before, so the console has to come last to stay
  // readable.
  DrawProc();
  EXPECT_EQ(fake::Calls().back(), "Console_Draw");
}

TEST_F(FrameLoop, ExitOpensPlayUrlOnlyWhenItExists) {
  const auto record = testing_support::InstallFakeOpener(folder);
  // With no play.url in the folder, leaving the program must start nothing.
  ExitProc();
  EXPECT_FALSE(testing_support::WaitForStartedProgram());
  folder.Write("play.url", "[InternetShortcut]\r\nURL=http://www.example.com/play\r\n");
  ExitProc();
  // The record is written by the started program, so it may be read only after that program has
  // been seen to run.
  ASSERT_TRUE(testing_support::WaitForStartedProgram());
  EXPECT_EQ(testing_support::ReadText(record), "http://www.example.com/play\n");
}

}  // namespace
