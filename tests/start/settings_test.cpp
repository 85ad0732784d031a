/*
 * Checks how the options travel between settings.ini, the settings global and the engine's screen
 * mode. LoadSettings reads the file, corrects what is out of range and sets the mode. The arrow
 * and volume rules change the values in memory, and ApplyOptions writes them all, switches the
 * mode and reloads fonts and pictures. ToggleFullScreen is narrower: it switches the running mode
 * and saves that one choice. Most results are read from the fake engine's record, where the order
 * of calls counts, and table tests install a fresh fake for each row that needs one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "start/start_test.h"

namespace {

class SettingsTest : public StartTest {
 protected:
  // The numbers and the music switch differ from the defaults, so a key that was not read would
  // show.
  void SetFullIni() {
    SetIni("Width", "800");
    SetIni("Height", "600");
    SetIni("BPP", "16");
    SetIni("FullScreen", "false");
    SetIni("VSync", "true");
    SetIni("Sound", "true");
    SetIni("Music", "false");
    SetIni("Sound Volume", "45");
    SetIni("Music Volume", "30");
  }

  // A 1280 x 1024 window on a 1280 x 1024 desktop.
  void LoadDesktopSizedMode() {
    // The desktop size has to be known before LoadSettings, which compares the mode with it to
    // decide on full screen.
    fake::state().options.desktopWidth = 1280;
    fake::state().options.desktopHeight = 1024;
    SetIni("Width", "1280");
    SetIni("Height", "1024");
    SetIni("FullScreen", "false");
    LoadSettings();
  }
};

TEST_F(SettingsTest, LoadSettingsReadsTheFileAndSetsAWindowCentredOnTheDesktop) {
  SetFullIni();
  // A cursor away from the middle shows that loading puts it back to 512, 384, the centre of the
  // 1024 x 768 virtual screen.
  cursorExactX = cursorExactY = 1;
  LoadSettings();
  // The position centres the window on the fake's 1920 x 1080 desktop: (1920 - 800) / 2 = 560 and
  // (1080 - 600) / 2 = 240. In OE_SetScreenOptions the fifth number is full screen.
  EXPECT_EQ(fake::Calls(), (std::vector<std::string>{
                               R"(INI_LoadFromFile "settings.ini")",
                               "OE_SetScreenOptions 800 600 16 0 0 1",
                               "OE_SetScreenOptions 800 600 16 0 0 1",
                               "OE_Disable 1",
                               "OE_Disable 2",
                               "OE_SetWndPosition 560 240",
                           }));
  // The braces list width, height, depth, full screen, vertical sync, sound, music, sound volume
  // and music volume, as do the other Settings lists here.
  EXPECT_EQ(settings, (Settings{800, 600, 16, false, true, true, false, 45, 30}));
  EXPECT_EQ(cursorExactX, 512);
  EXPECT_EQ(cursorExactY, 384);
}

TEST_F(SettingsTest, OnlyTheExactTextTrueReadsAsTrue) {
  struct Case {
    const char* text;
    bool fullScreen;
  };
  // The text is compared as it stands, so case and a trailing space matter. Any other text means
  // false, while a missing key takes its default, which can be true.
  const Case cases[] = {{"true", true}, {"TRUE", false}, {"True", false},
                        {"1", false},   {"yes", false},  {"true ", false}};
  for (const auto& c : cases) {
    fake::Install();
    SetFullIni();
    SetIni("FullScreen", c.text);
    LoadSettings();
    EXPECT_EQ(settings.fullScreen, c.fullScreen) << '"' << c.text << '"';
  }
}

TEST_F(SettingsTest, AMissingFileOrKeyTakesTheDefaults) {
  // Emptied first, so that the values below can only come from LoadSettings and not from an
  // earlier state.
  settings = Settings{};
  LoadSettings();
  EXPECT_EQ(settings, (Settings{1024, 768, 32, false, true, true, true, 80, 60}));
  // (1920 - 1024) / 2 = 448 and (1080 - 768) / 2 = 156.
  EXPECT_EQ(fake::Calls("OE_SetWndPosition"),
            (std::vector<std::string>{"OE_SetWndPosition 448 156"}));

  fake::Install();
  SetFullIni();
  fake::state().ini["Settings"].erase("Sound");
  // The default width of 1024 now meets the file's height of 600. Width and height are judged as a
  // pair, so the height is replaced as well.
  fake::state().ini["Settings"].erase("Width");
  LoadSettings();
  EXPECT_TRUE(settings.soundOn);
  EXPECT_EQ(settings.screenWidth, 1024);
  EXPECT_EQ(settings.screenHeight, 768);  // 1024 x 600 is off the cycle
  EXPECT_FALSE(settings.musicOn);
}

// Values the options screen cannot set come into its ranges as they are read.
TEST_F(SettingsTest, ValuesOutOfRangeAreBroughtIntoItAsTheyAreRead) {
  struct Case {
    const char* key;
    const char* text;
    // A pointer to the member lets one table check different fields with the same loop.
    int32_t Settings::*field;
    int32_t read;
  };
  // Volumes move to the nearer end of 0 to 100. A size or depth that cannot be chosen falls back
  // to its default instead of the nearest choice, so a depth of -16 gives 32.
  const Case cases[] = {
      {"Sound Volume", "1000", &Settings::soundVolume, 100},
      {"Sound Volume", "-5", &Settings::soundVolume, 0},
      {"Music Volume", "2147483647", &Settings::musicVolume, 100},
      {"Music Volume", "100", &Settings::musicVolume, 100},
      {"Music Volume", "0", &Settings::musicVolume, 0},
      {"Width", "100000", &Settings::screenWidth, 1024},
      {"Width", "2147483647", &Settings::screenWidth, 1024},
      {"Width", "0", &Settings::screenWidth, 1024},
      {"Width", "-640", &Settings::screenWidth, 1024},
      {"Width", "1280", &Settings::screenWidth, 1024},  // 1280 x 600 is no mode of the cycle
      {"BPP", "24", &Settings::bitsPerPixel, 32},
      {"BPP", "-16", &Settings::bitsPerPixel, 32},
  };
  for (const auto& c : cases) {
    fake::Install();
    SetFullIni();
    SetIni(c.key, c.text);
    LoadSettings();
    EXPECT_EQ(settings.*c.field, c.read) << c.key << '=' << c.text;
    // SetFullIni leaves the height at 600, so 768 here shows that a bad width replaces the whole
    // mode.
    if (c.field == &Settings::screenWidth) {
      EXPECT_EQ(settings.screenHeight, 768) << c.text;
    }
  }
}

TEST_F(SettingsTest, AModeAsLargeAsTheDesktopRunsFullScreen) {
  LoadDesktopSizedMode();
  EXPECT_TRUE(settings.fullScreen);
  // The first call still carries the file's windowed choice and the second the forced full screen.
  // The depth is 32 because the helper sets no BPP.
  EXPECT_EQ(fake::Calls("OE_SetScreenOptions"),
            (std::vector<std::string>{"OE_SetScreenOptions 1280 1024 32 0 0 1",
                                      "OE_SetScreenOptions 1280 1024 32 0 1 1"}));
  // A full-screen mode has no window to place.
  EXPECT_TRUE(fake::Calls("OE_SetWndPosition").empty());
  EXPECT_TRUE(fake::Calls("INI_Write").empty());  // the file is left as it was
}

// The command line's mode holds for this run, even over a desktop-sized
// mode, and the file keeps its own value.
TEST_F(SettingsTest, TheRunsScreenModeWinsOverTheFileWithoutWritingIt) {
  struct Case {
    const char* file;
    bool desktopSized;
    bool run;
  };
  // The first two rows turn the file's value round in each direction. In the third the mode fills
  // the desktop, which alone would force full screen, and the run's choice still keeps it in a
  // window.
  const Case cases[] = {{"false", false, true}, {"true", false, false}, {"false", true, false}};
  for (const auto& c : cases) {
    fake::Install();
    fullScreenForThisRun = c.run;
    if (c.desktopSized) {
      fake::state().options.desktopWidth = 1024;
      fake::state().options.desktopHeight = 768;
    }
    SetIni("FullScreen", c.file);
    LoadSettings();
    EXPECT_EQ(settings.fullScreen, c.run) << c.file;
    EXPECT_EQ(fake::Calls("OE_SetScreenOptions").back(),
              std::string("OE_SetScreenOptions 1024 768 32 0 ") + (c.run ? "1" : "0") + " 1");
    EXPECT_EQ(fake::Calls("OE_SetWndPosition").size(), c.run ? 0u : 1u);
    // Reading single keys leaves no entry in the record, so the one INI_ call is the loading of
    // the file, and a write would make it two.
    EXPECT_TRUE(fake::Calls("INI_").size() == 1) << "only the read";
    EXPECT_EQ(fake::state().ini["Settings"]["FullScreen"], c.file);
  }
}

TEST_F(SettingsTest, AWindowTallerThanTheDesktopGetsANegativePosition) {
  // The mode is higher than this desktop but narrower, 1280 against 1366, and that does not force
  // full screen.
  fake::state().options.desktopWidth = 1366;
  fake::state().options.desktopHeight = 768;
  SetIni("Width", "1280");
  SetIni("Height", "1024");
  LoadSettings();
  EXPECT_FALSE(settings.fullScreen);
  // (1366 - 1280) / 2 = 43 and (768 - 1024) / 2 = -128, so the top of the window lies above the
  // desktop and the position is not raised to zero.
  EXPECT_EQ(fake::Calls("OE_SetWndPosition"),
            (std::vector<std::string>{"OE_SetWndPosition 43 -128"}));
}

TEST_F(SettingsTest, TheResolutionArrowsCycleByWidth) {
  struct Case {
    void (*rule)();
    int32_t width, height;
    int32_t newWidth, newHeight;
  };
  // Only the width picks the next mode: 1024 x 999 goes on to 1280 x 1024 like 1024 x 768 does.
  // The ends wrap round, and a width outside the cycle, such as 700 or 0, leaves both values
  // alone.
  const Case cases[] = {
      {NextResolution, 640, 480, 800, 600},    {NextResolution, 800, 600, 1024, 768},
      {NextResolution, 1024, 768, 1280, 1024}, {NextResolution, 1280, 1024, 640, 480},
      {NextResolution, 1024, 999, 1280, 1024}, {NextResolution, 700, 500, 700, 500},
      {PrevResolution, 1280, 1024, 1024, 768}, {PrevResolution, 1024, 768, 800, 600},
      {PrevResolution, 800, 600, 640, 480},    {PrevResolution, 640, 480, 1280, 1024},
      {PrevResolution, 700, 500, 700, 500},    {PrevResolution, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    settings.screenWidth = c.width;
    settings.screenHeight = c.height;
    c.rule();
    EXPECT_EQ(settings.screenWidth, c.newWidth) << c.width;
    EXPECT_EQ(settings.screenHeight, c.newHeight) << c.width;
  }
}

TEST_F(SettingsTest, TheDepthAndVolumeRules) {
  struct Case {
    void (*rule)();
    int32_t Settings::*field;
    int32_t before, after;
  };
  // Volumes move by 5 and wrap when the step would leave 0 to 100: 95 gives 100, but 97 would give
  // 102 and becomes 0; going down, 3 would give -2 and becomes 100. The largest and smallest
  // int32_t must wrap as well, so the limit has to be tested without a step that overflows. A
  // depth of 24 is neither 16 nor 32 and stays.
  const Case cases[] = {
      {ToggleDepth, &Settings::bitsPerPixel, 16, 32},
      {ToggleDepth, &Settings::bitsPerPixel, 32, 16},
      {ToggleDepth, &Settings::bitsPerPixel, 24, 24},
      {SoundVolumeUp, &Settings::soundVolume, 50, 55},
      {SoundVolumeUp, &Settings::soundVolume, 95, 100},
      {SoundVolumeUp, &Settings::soundVolume, 100, 0},
      {SoundVolumeUp, &Settings::soundVolume, 97, 0},
      {SoundVolumeUp, &Settings::soundVolume, 2147483647, 0},
      {SoundVolumeDown, &Settings::soundVolume, 5, 0},
      {SoundVolumeDown, &Settings::soundVolume, 0, 100},
      {SoundVolumeDown, &Settings::soundVolume, 3, 100},
      {SoundVolumeDown, &Settings::soundVolume, -2147483647 - 1, 100},
      {MusicVolumeUp, &Settings::musicVolume, 100, 0},
      {MusicVolumeUp, &Settings::musicVolume, 97, 0},
      {MusicVolumeDown, &Settings::musicVolume, 0, 100},
      {MusicVolumeDown, &Settings::musicVolume, 60, 55},
  };
  for (const auto& c : cases) {
    settings.*c.field = c.before;
    c.rule();
    EXPECT_EQ(settings.*c.field, c.after) << c.before;
  }
}

TEST_F(SettingsTest, TheMusicFollowsItsVolumeAtOnce) {
  settings.musicVolume = 60;
  MusicVolumeDown();
  MusicVolumeUp();
  MusicVolumeUp();
  SoundVolumeUp();
  // Each point below 100 counts 33: volume 55 gives -1485, 60 gives -1320 and 65 gives -1155. The
  // sound volume has no entry because changing it does not touch the music.
  EXPECT_EQ(fake::Calls(),
            (std::vector<std::string>{"Media_SetVolume -1485", "Media_SetVolume -1320",
                                      "Media_SetVolume -1155"}));
}

// ---- Apply ----

class Apply : public SettingsTest {
 protected:
  // What Apply records up to and including the reload of the pictures; the
  // main menu entered after it records what the screen flow decides.
  static std::vector<std::string> CallsUpToTheReload() {
    auto calls = fake::Calls();
    const auto sparkle = std::ranges::find_if(
        calls, [](const std::string& call) { return call.find("sparkle") != std::string::npos; });
    // The sparkle picture is the last one loaded, and its call is kept as the final entry. If it
    // is not found, both ends of the range are equal and the list stays whole.
    calls.erase(sparkle == calls.end() ? sparkle : sparkle + 1, calls.end());
    return calls;
  }
};

TEST_F(Apply, WritesTheFileSwitchesTheModeAndReloadsEverythingButTheSounds) {
  settings = {800, 600, 16, false, true, true, false, 45, 30};
  // With the sounds marked as ready, Apply must neither start the sound system nor load a sound
  // again, which the two empty lists further down check.
  soundReady = true;
  ApplyOptions();
  const auto recorded = CallsUpToTheReload();
  // Taking 23 entries assumes that at least that many were recorded. The font line in the list
  // below is two literals joined into one entry.
  const std::vector<std::string> head(recorded.begin(), recorded.begin() + 23);
  // The file is loaded before its keys are written, so content the game does not know survives the
  // save. Old fonts and pictures are freed after the mode switch and before the new ones load. The
  // scaling calls come twice, once with the switch and once with the reload.
  EXPECT_EQ(head, (std::vector<std::string>{
                      R"(INI_LoadFromFile "settings.ini")",
                      R"(INI_WriteKeyInt "Settings" "Width" 800)",
                      R"(INI_WriteKeyInt "Settings" "Height" 600)",
                      R"(INI_WriteKeyInt "Settings" "BPP" 16)",
                      R"(INI_WriteKeyStr "Settings" "FullScreen" "false")",
                      R"(INI_WriteKeyStr "Settings" "VSync" "true")",
                      R"(INI_WriteKeyStr "Settings" "Sound" "true")",
                      R"(INI_WriteKeyStr "Settings" "Music" "false")",
                      R"(INI_WriteKeyInt "Settings" "Sound Volume" 45)",
                      R"(INI_WriteKeyInt "Settings" "Music Volume" 30)",
                      R"(INI_SaveToFile "settings.ini")",
                      "OE_ChangeScreenOptions 800 600 16 0 0 1",
                      "OE_SetWndPosition 560 240",
                      "OE_SetResolutionDependence 1024 768",
                      "OE_Enable 4",
                      "Snd_Active 1",
                      "Text_FreeFontAll",
                      "Tex_FreeAll",
                      "OE_SetResolutionDependence 1024 768",
                      "OE_Enable 4",
                      R"(Text_LoadFontFromFile "Data\\GFX\\GUI\\font_menu.tga" )"
                      R"("Data\\GFX\\GUI\\font_menu.ofi" -1 266)",
                      R"(Tex_LoadFromFile "Data\\GFX\\GUI\\zentrapo_a.tga" -1 266)",
                      "Pr2D_Rect 0 0 1024 768 0x000000 255 1",
                  }));
  EXPECT_TRUE(fake::Calls("Snd_Init").empty());
  EXPECT_TRUE(fake::Calls("Snd_LoadFromFile").empty());
  EXPECT_EQ(recorded.back(), R"(Tex_LoadFromFile "Data\\GFX\\FX\\sparkle.tga" -1 266)");
}

// Freed fonts are never handed out again: the console must be given the one
// loaded anew, or it draws nothing while it still takes the keys.
TEST_F(Apply, TheConsoleGetsTheReloadedConsoleFont) {
  ApplyOptions();
  const auto calls = fake::Calls();
  const auto reload = std::ranges::find_if(calls, [](const std::string& call) {
    return call.starts_with("Text_LoadFontFromFile") && call.find("font_console") != call.npos;
  });
  // The search below starts at this position, so the reload has to be found first.
  ASSERT_NE(reload, calls.end());
  // Looking from the reload onwards leaves out a Console_SetOptions made earlier with the old
  // font.
  EXPECT_NE(std::find(reload, calls.end(), "Console_SetOptions font_console 0 0 155 0xffffff 255"),
            calls.end());
}

TEST_F(Apply, ScalingIsOnForEveryWidthButThe1024) {
  struct Case {
    int32_t width, height;
    std::vector<std::string> scaling;
  };
  // Only 1024 matches the virtual screen's width and needs no scaling. At 1280 x 1024 the picture
  // is scaled up, at 640 x 480 down.
  const Case cases[] = {
      {1024, 768, {"OE_Disable 4"}},
      {640, 480, {"OE_SetResolutionDependence 1024 768", "OE_Enable 4"}},
      {1280, 1024, {"OE_SetResolutionDependence 1024 768", "OE_Enable 4"}},
  };
  for (const auto& c : cases) {
    fake::Install();
    settings.screenWidth = c.width;
    settings.screenHeight = c.height;
    ApplyOptions();
    auto calls = CallsUpToTheReload();
    // The scaling calls lie between the window's position and Snd_Active. For 640 x 480 the search
    // is for (1920 - 640) / 2 = 640 and (1080 - 480) / 2 = 300, which also checks that the window
    // is centred.
    const auto begin =
        std::ranges::find(calls, "OE_SetWndPosition " + std::to_string((1920 - c.width) / 2) + " " +
                                     std::to_string((1080 - c.height) / 2));
    ASSERT_NE(begin, calls.end());
    const auto end = std::ranges::find(calls, "Snd_Active 1");
    EXPECT_EQ(std::vector<std::string>(begin + 1, end), c.scaling) << c.width;
  }
}

TEST_F(Apply, ValuesOutOfRangeAreWrittenBackInRange) {
  SetIni("Width", "700");
  SetIni("Height", "500");
  SetIni("BPP", "8");
  SetIni("Sound Volume", "1000");
  SetIni("Music Volume", "-640");
  LoadSettings();
  // LoadSettings has corrected the values in memory by now, and Apply writes them all, so the file
  // is repaired by the save and not by the reading.
  ApplyOptions();
  const auto& saved = fake::state().savedIni.at("settings.ini").at("Settings");
  EXPECT_EQ(saved.at("Width"), "1024");
  EXPECT_EQ(saved.at("Height"), "768");
  EXPECT_EQ(saved.at("BPP"), "32");
  EXPECT_EQ(saved.at("Sound Volume"), "100");
  EXPECT_EQ(saved.at("Music Volume"), "0");
  EXPECT_EQ(fake::Calls("OE_ChangeScreenOptions"),
            (std::vector<std::string>{"OE_ChangeScreenOptions 1024 768 32 0 0 1"}));
}

TEST_F(Apply, WritesTheForcedFullScreenAndKeepsTheFilesOtherContent) {
  // A section the game never writes; it would be lost if Apply built the file from nothing.
  fake::state().ini["Other"]["Key"] = "kept";
  LoadDesktopSizedMode();
  ApplyOptions();
  const auto& saved = fake::state().savedIni.at("settings.ini");
  // Loading changed full screen only in memory. Apply is what carries the forced value into the
  // file, which said false.
  EXPECT_EQ(saved.at("Settings").at("FullScreen"), "true");
  EXPECT_EQ(saved.at("Other").at("Key"), "kept");
  EXPECT_TRUE(fake::Calls("OE_SetWndPosition").empty());
}

TEST_F(Apply, MusicSwitchedOffStopsTheMidi) {
  struct Case {
    bool musicOn;
    int32_t modeBefore, modeAfter;
    bool stops;
  };
  // Media_Stop is due only when the music is off and MusicMode was still 1. With mode 0 there is
  // nothing to stop, and with the music on the mode stays as it was.
  const Case cases[] = {{false, 1, 0, true}, {false, 0, 0, false}, {true, 1, 1, false}};
  for (const auto& c : cases) {
    fake::Install();
    settings.musicOn = c.musicOn;
    MusicMode = c.modeBefore;
    ApplyOptions();
    EXPECT_EQ(MusicMode, c.modeAfter) << c.musicOn << c.modeBefore;
    EXPECT_EQ(std::ranges::count(CallsUpToTheReload(), "Media_Stop"), c.stops ? 1 : 0)
        << c.musicOn << c.modeBefore;
  }
}

// A full disk, or a folder named settings.ini: the options hold for this run,
// and the player learns that they were not kept.
TEST_F(Apply, ASettingsFileThatCannotBeWrittenIsToldInTheMessageDialog) {
  for (const bool saved : {true, false}) {
    fake::Install();
    // This is the answer the fake gives to the save, so false plays the part of a file that cannot
    // be written.
    fake::state().iniSaveAnswer = saved;
    messageText.clear();
    settings = {800, 600, 16, false, true, true, false, 45, 30};
    ApplyOptions();
    EXPECT_EQ(messageText, saved ? "" : "Cannot save the options\rto settings.ini!");
    EXPECT_EQ(currentScreen, ScreenId::MainMenu);
    // The mode is switched and the main menu entered after a failed save too; the message is the
    // sole difference between the two passes.
    EXPECT_EQ(fake::Calls("OE_ChangeScreenOptions"),
              std::vector<std::string>{"OE_ChangeScreenOptions 800 600 16 0 0 1"});
  }
}

TEST_F(Apply, ThePlayersProgressInMemoryIsKept) {
  player = {.name = "Ann",
            .level = 7,
            .score = 2350,
            .lives = 2,
            .reserved = 1,
            .shownScore = 2350,
            .levelStartScore = 2000,
            .levelScore = 500,
            .moveScore = 150};
  folder.Write("Data/PLAYERS/Last.dat", "Ann");
  // The length is passed because the literal contains zero bytes; without it the string would end
  // at the first of them. With both files in place, a profile read again during Apply would
  // replace the progress in memory.
  folder.Write("Data/PLAYERS/Ann.dat", std::string("\x01\0\0\0\0\0\0\0\x03\0\0\0\x01\0\0\0", 16));
  // A copy taken before Apply, since player itself is the object that might change.
  const PlayerProgress before = player;
  ApplyOptions();
  EXPECT_EQ(player.name, before.name);
  EXPECT_EQ(player.level, before.level);
  EXPECT_EQ(player.score, before.score);
  EXPECT_EQ(player.lives, before.lives);
  EXPECT_EQ(player.levelStartScore, before.levelStartScore);
  EXPECT_EQ(player.levelScore, before.levelScore);
  EXPECT_EQ(player.moveScore, before.moveScore);
}

// ---- Full screen by key ----

TEST_F(SettingsTest, ToggleFullScreenSwitchesTheAppliedModeAndKeepsOnlyThatChoice) {
  SetFullIni();
  LoadSettings();
  // Chosen on the options screen but not applied: neither reaches the mode or the file.
  NextResolution();
  settings.soundVolume = 5;
  // Empties the record only. The loaded file and the engine's current mode stay, and the toggle
  // works from them.
  fake::ClearCalls();

  ToggleFullScreen();
  EXPECT_TRUE(settings.fullScreen);
  // The size is the applied 800 x 600, although NextResolution has already moved the one in memory
  // to 1024 x 768. No position follows in full screen.
  EXPECT_EQ(fake::Calls("OE_"),
            (std::vector<std::string>{"OE_ChangeScreenOptions 800 600 16 0 1 1"}));
  const auto& saved = fake::state().savedIni.at("settings.ini").at("Settings");
  EXPECT_EQ(saved.at("FullScreen"), "true");
  EXPECT_EQ(saved.at("Width"), "800");
  // The file keeps 45, not the 5 chosen in memory, because the toggle writes no option but full
  // screen.
  EXPECT_EQ(saved.at("Sound Volume"), "45");

  fake::ClearCalls();
  ToggleFullScreen();
  EXPECT_FALSE(settings.fullScreen);
  // Back in a window, the position has to be set again, centred as it was after loading.
  EXPECT_EQ(fake::Calls("OE_"), (std::vector<std::string>{"OE_ChangeScreenOptions 800 600 16 0 0 1",
                                                          "OE_SetWndPosition 560 240"}));
  EXPECT_EQ(fake::state().savedIni.at("settings.ini").at("Settings").at("FullScreen"), "false");
}

TEST_F(SettingsTest, ToggleFullScreenFollowsTheModeTheEngineRunsIn) {
  LoadSettings();
  // The options screen's check box flipped without Apply: the key still goes
  // from what is shown to its opposite.
  settings.fullScreen = true;
  // The engine runs in a window, so the key leads to full screen. Turning settings.fullScreen
  // round would give false and leave the picture as it was.
  ToggleFullScreen();
  EXPECT_EQ(fake::state().options.fullScreen, 1);
  EXPECT_TRUE(settings.fullScreen);
}

}  // namespace
