/*
 * Checks the loading steps of the program's start through the recorded engine calls and the
 * globals they fill. The catalogue tests run LoadCatalogueAndMap and compare its calls, in order,
 * with the tables below; the sound part is added only while soundReady is still false. The map
 * tests write a text file into the test's folder and let ReadMapPoints turn it into mapPoints. Bad
 * text or a missing file ends the process there, so those cases run as death tests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "start/start_test.h"

namespace {

class Assets : public StartTest {
 protected:
  // The calls of one LoadCatalogueAndMap after the loading screen.
  static std::vector<std::string> CatalogueCalls() {
    // LoadingScreen leaves textureFlags at 266, the number that recurs in the table of loads. Its
    // own calls are cleared next, so the result holds the catalogue's alone.
    LoadingScreen();
    fake::ClearCalls();
    LoadCatalogueAndMap();
    return fake::Calls();
  }
};

// The catalogue as the engine sees it, in loading order.
const std::vector<std::string> kTexturesAndFonts = {
    R"(Text_LoadFontFromFile "Data\\GFX\\GUI\\font_gmenu.tga" "Data\\GFX\\GUI\\font_cmenu.ofi" -1 266)",
    R"(Text_LoadFontFromFile "Data\\GFX\\GUI\\font_ymenu.tga" "Data\\GFX\\GUI\\font_cmenu.ofi" -1 266)",
    R"(Text_LoadFontFromFile "Data\\GFX\\GUI\\font_game.tga" "Data\\GFX\\GUI\\font_game.ofi" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\logo.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\zentrapo_b.tga" -1 266)",
    R"(Text_LoadFontFromFile "Data\\GFX\\GUI\\font_console.gif" "Data\\GFX\\GUI\\font_console.ofi" 0 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\cursor.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\Backgrounds\\Map.jpg" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\Bar.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\BarP.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\Button_Disabled.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\Button_Simple.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\Button_Pressed.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\Button_Focused.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\Button_oreol.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\Button_oreol2.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\CheckBox_Off.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\CheckBox_On.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\Spin.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\r1.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\r2.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\r3.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\rs1.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\rs2.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\GUI\\rs3.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\Backgrounds\\back00.jpg" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\Backgrounds\\back01.jpg" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\Backgrounds\\back02.jpg" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\Backgrounds\\back03.jpg" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\Backgrounds\\back04.jpg" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\Backgrounds\\back05.jpg" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\Common\\maker.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\Common\\makery.tga" -1 266)",
    R"(Tex_LoadMaskFromFile "Data\\GFX\\Common\\UFO_.gif")",
    R"(Tex_LoadFromFile "Data\\GFX\\Common\\UFO.gif" -1 330)",
    "Tex_FreeMask",
    "Tex_SetFramesSize UFO 64 64",
    R"(Tex_LoadFromFile "Data\\GFX\\FX\\ecircle.jpg" -1 266)",
    "Tex_SetFramesSize ecircle 128 128",
    R"(Tex_LoadFromFile "Data\\GFX\\FX\\laser00.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\FX\\laser01.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\FX\\laser02.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\FX\\laser03.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\FX\\laser04.tga" -1 266)",
    R"(Tex_LoadFromFile "Data\\GFX\\FX\\laser05.tga" -1 266)",
    R"(Tex_LoadMaskFromFile "Data\\GFX\\Diamonds\\Low\\sm_gem0_.gif")",
    R"(Tex_LoadFromFile "Data\\GFX\\Diamonds\\Low\\sm_gem0.gif" 0 330)",
    "Tex_FreeMask",
    R"(Tex_LoadMaskFromFile "Data\\GFX\\Diamonds\\Low\\sm_gem1_.gif")",
    R"(Tex_LoadFromFile "Data\\GFX\\Diamonds\\Low\\sm_gem1.gif" 0 330)",
    "Tex_FreeMask",
    R"(Tex_LoadMaskFromFile "Data\\GFX\\Diamonds\\Low\\sm_gem2_.gif")",
    R"(Tex_LoadFromFile "Data\\GFX\\Diamonds\\Low\\sm_gem2.gif" 0 330)",
    "Tex_FreeMask",
    R"(Tex_LoadMaskFromFile "Data\\GFX\\Diamonds\\Low\\sm_gem3_.gif")",
    R"(Tex_LoadFromFile "Data\\GFX\\Diamonds\\Low\\sm_gem3.gif" 0 330)",
    "Tex_FreeMask",
    R"(Tex_LoadMaskFromFile "Data\\GFX\\Diamonds\\Low\\sm_gem4_.gif")",
    R"(Tex_LoadFromFile "Data\\GFX\\Diamonds\\Low\\sm_gem4.gif" 0 330)",
    "Tex_FreeMask",
    R"(Tex_LoadMaskFromFile "Data\\GFX\\Diamonds\\Low\\sm_gem5_.gif")",
    R"(Tex_LoadFromFile "Data\\GFX\\Diamonds\\Low\\sm_gem5.gif" 0 330)",
    "Tex_FreeMask",
    R"(Tex_LoadMaskFromFile "Data\\GFX\\Diamonds\\Low\\sm_gem6_.gif")",
    R"(Tex_LoadFromFile "Data\\GFX\\Diamonds\\Low\\sm_gem6.gif" 0 330)",
    "Tex_FreeMask",
    "Tex_SetFramesSize sm_gem0 48 48",
    "Tex_SetFramesSize sm_gem1 48 48",
    "Tex_SetFramesSize sm_gem2 48 48",
    "Tex_SetFramesSize sm_gem3 48 48",
    "Tex_SetFramesSize sm_gem4 48 48",
    "Tex_SetFramesSize sm_gem5 48 48",
    "Tex_SetFramesSize sm_gem6 48 48",
    R"(Tex_LoadFromFile "Data\\GFX\\FX\\sparkle.tga" -1 266)",
};

// Kept apart from the textures because a load skips these once soundReady is true. The order
// matters here too, as the whole call list is compared.
const std::vector<std::string> kSounds = {
    R"(Snd_LoadFromFile "DATA\\SND\\button.wav" 2)",
    R"(Snd_LoadFromFile "DATA\\SND\\button2.wav" 2)",
    R"(Snd_LoadFromFile "DATA\\SND\\check.wav" 2)",
    R"(Snd_LoadFromFile "DATA\\SND\\electro_move.wav" 10)",
    R"(Snd_LoadFromFile "DATA\\SND\\scoreup.wav" 10)",
    R"(Snd_LoadFromFile "DATA\\SND\\score2x.wav" 10)",
};

std::vector<std::string> Concatenated(std::vector<std::string> first,
                                      const std::vector<std::string>& second) {
  // first is a copy, so the constant tables passed in stay as they are and calls can be nested.
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The numbers follow from a 1024 x 768 screen: the caption at x 462 leaves 100 px in the middle,
// as 462 + 100 + 462 = 1024, and the logo ends exactly in the bottom right corner, as 809 + 215 =
// 1024 and 705 + 63 = 768.
TEST_F(Assets, TheLoadingScreenLoadsItsTwoAssetsAndDrawsLoadingCentred) {
  LoadingScreen();
  EXPECT_EQ(
      fake::Calls(),
      (std::vector<std::string>{
          R"(Text_LoadFontFromFile "Data\\GFX\\GUI\\font_menu.tga" "Data\\GFX\\GUI\\font_menu.ofi" -1 266)",
          R"(Tex_LoadFromFile "Data\\GFX\\GUI\\zentrapo_a.tga" -1 266)",
          "Pr2D_Rect 0 0 1024 768 0x000000 255 1",
          R"(Text_Draw font_menu 462 376 "Loading..." 1 0 255 0xffffff)",
          "SSprite_Draw zentrapo_a 809 705 215 63 255 0 1",
      }));
  EXPECT_EQ(textureFlags, 266);
}

TEST_F(Assets, TheLoadingScreenScalesEveryWidthButThe1024) {
  settings.screenWidth = 800;
  LoadingScreen();
  const auto calls = fake::Calls();
  // Only the first two calls are compared: the scaling has to be set up before the first asset is
  // loaded. At width 1024, in the test above, neither call may appear.
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 2),
            (std::vector<std::string>{"OE_SetResolutionDependence 1024 768", "OE_Enable 4"}));
}

TEST_F(Assets, LoadsTheWholeCatalogueInOrderThenTheSounds) {
  // Switching the sound off does not skip loading it; it only turns the argument of Snd_Active
  // from 1 to 0.
  settings.soundOn = false;
  const auto expected =
      Concatenated(Concatenated(kTexturesAndFonts, {"Snd_Init", "Snd_Active 0"}), kSounds);
  EXPECT_EQ(CatalogueCalls(), expected);
  EXPECT_EQ(background, fake::TextureNamed("back00"));
  // The last elements of the arrays are checked, so a loading loop that stops early or assigns to
  // the wrong index shows up.
  EXPECT_EQ(sm_gem[6], fake::TextureNamed("sm_gem6"));
  EXPECT_EQ(laser[5], fake::TextureNamed("laser05"));
  EXPECT_EQ(button2, fake::SoundNamed("button2"));
  EXPECT_TRUE(soundReady);
}

TEST_F(Assets, AFailedSoundInitIsTriedAgainAtTheNextLoadUntilItWorks) {
  // Snd_Active and the sound loads are expected even when Snd_Init fails, so one list serves for
  // both the failing and the working attempt.
  const auto withSounds =
      Concatenated(Concatenated(kTexturesAndFonts, {"Snd_Init", "Snd_Active 1"}), kSounds);
  fake::state().sndInitAnswer = false;
  EXPECT_EQ(CatalogueCalls(), withSounds);
  EXPECT_FALSE(soundReady);
  // soundReady is still false after the failure, so the second load repeats the whole sound part.
  // The third succeeds and sets it, and the fourth must then record the textures and fonts only.
  EXPECT_EQ(CatalogueCalls(), withSounds);
  fake::state().sndInitAnswer = true;
  EXPECT_EQ(CatalogueCalls(), withSounds);
  EXPECT_TRUE(soundReady);
  EXPECT_EQ(CatalogueCalls(), kTexturesAndFonts);
}

TEST_F(Assets, TheCurrentBackgroundIsBack00AgainAfterAReload) {
  LoadCatalogueAndMap();
  // Points background at another texture, so the final check can pass only if the second load
  // assigns it anew. It is compared with back[0] as it stands after that load, which holds whether
  // or not a reload yields new textures.
  background = Map;
  LoadCatalogueAndMap();
  EXPECT_EQ(background, back[0]);
}

// ---- The map file ----

class MapFile : public StartTest {
 protected:
  void WriteMap(std::string_view text) { folder.Write("Data/LEVELS/Radivezad.map", text); }
};

TEST_F(MapFile, ReadsEachValueFromTheFirstWordOfItsLine) {
  struct Case {
    const char* text;
    std::vector<MapPoint> firstPoints;
  };
  // Values fill x and then y of each point in turn. In "10 20\n30\n" the 20 is the ignored rest of
  // its line, so the first point is {10, 30}. Lines without a word give no value, and a last line
  // without a line break still counts: "5" gives {5, 0}. The sixth case holds the two ends of the
  // 32-bit range, both of which are accepted.
  const Case cases[] = {
      {"10\n20\n-30\n40\n", {{10, 20}, {-30, 40}}},
      {"10\r\n20\r\n30\r\n40\r\n", {{10, 20}, {30, 40}}},
      {"  10 rest is ignored\n\t20\tx\n", {{10, 20}}},
      {"\n\n  \n10\n\n20\n", {{10, 20}}},
      {"10 20\n30\n", {{10, 30}}},
      {"+7\n-2147483648\n2147483647\n", {{7, -2147483648}, {2147483647, 0}}},
      {"5", {{5, 0}, {0, 0}}},
      {"", {{0, 0}}},
  };
  for (const auto& c : cases) {
    // mapPoints is global and keeps the values of the previous case. Filling it with -1 makes sure
    // that a 0 found below was written by ReadMapPoints and is not left over.
    mapPoints.fill({-1, -1});
    WriteMap(c.text);
    ReadMapPoints();
    for (std::size_t i = 0; i < c.firstPoints.size(); ++i) {
      EXPECT_EQ(mapPoints[i].x, c.firstPoints[i].x) << c.text << " point " << i;
      EXPECT_EQ(mapPoints[i].y, c.firstPoints[i].y) << c.text << " point " << i;
    }
    // No case comes near 200 values, so the last point has to be zeroed even when the text ends
    // early.
    EXPECT_EQ(mapPoints[99].x, 0) << c.text;
    EXPECT_EQ(mapPoints[99].y, 0) << c.text;
  }
}

TEST_F(MapFile, ReadsTwoHundredValuesAndNothingAfterThem) {
  std::string text;
  for (int value = 1; value <= 200; ++value) text += std::to_string(value) + "\n";
  // 200 values are 100 points of two, so 1 and 2 land in point 0 and 199 and 200 in point 99. The
  // extra line would be fatal if it were read, as the next test shows, so returning at all proves
  // that reading stops after the 200th value.
  WriteMap(text + "12abc\n");
  ReadMapPoints();
  EXPECT_EQ(mapPoints[0].x, 1);
  EXPECT_EQ(mapPoints[0].y, 2);
  EXPECT_EQ(mapPoints[99].x, 199);
  EXPECT_EQ(mapPoints[99].y, 200);
}

using MapFileDeathTest = MapFile;

// GoogleTest runs suites whose name ends in DeathTest before the others; the alias gives them such
// a name with the same fixture.
TEST_F(MapFileDeathTest, AWordThatIsNoDecimalIntegerIsFatal) {
  // The first text shows that a good value before the bad word does not help. The others fail on a
  // hexadecimal prefix, a sign without digits, two signs, a fraction and a number one above the
  // largest 32-bit value.
  for (const char* text : {"10\n12abc\n", "0x10\n", "-\n", "+-5\n", "1.5\n", "2147483648\n"}) {
    WriteMap(text);
    // EXPECT_EXIT runs the call in a child process and matches the message against its error
    // output, so the exit does not end the test and the loop goes on to the next text.
    EXPECT_EXIT(ReadMapPoints(), testing::ExitedWithCode(106), "Runtime error 106 at ") << text;
  }
}

TEST_F(MapFileDeathTest, AMissingFileOrFolderIsFatal) {
  // The order separates the two errors: first only the file is gone while its folder remains,
  // which gives 2, and then the folder goes as well, which gives 3. Removing a file that does not
  // exist is no error, so this line works whether or not the fixture made one.
  std::filesystem::remove(folder.path / "Data/LEVELS/Radivezad.map");
  EXPECT_EXIT(ReadMapPoints(), testing::ExitedWithCode(2), "Runtime error 2 at ");
  std::filesystem::remove_all(folder.path / "Data/LEVELS");
  EXPECT_EXIT(ReadMapPoints(), testing::ExitedWithCode(3), "Runtime error 3 at ");
}

}  // namespace
