/*
 * Checks what each screen draws, by comparing the calls a fake engine records during one frame
 * with lines written out here. A test sets the globals behind a screen, places the cursor and
 * calls DrawFrameCalls, which returns that frame's calls in order, or just those that begin with a
 * given prefix. The order matters, because later calls lie on top of earlier ones. Widgets on the
 * options screen handle clicks while they are drawn, so there the frame changes the settings as
 * well. Text positions follow from the fake's fixed width of 10 pixels a character.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "puzzle/game_LEVEL.h"
#include "puzzle/level_file.h"
#include "records/highscore.h"
#include "records/player_INFO.h"
#include "screens/gui_BUTTONS.h"
#include "screens_fixture.h"
#include "start/random.h"
#include "start/settings.h"
#include "start/uRes.h"

namespace screens_test {
namespace {

using Layouts = ScreensTest;
using Lines = std::vector<std::string>;

// Matches whole lines, so a picture in the right place but with another size or opacity does not
// count.
bool Contains(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Builds the line the fake records for a text. The tail is fixed, so texts drawn with another
// colour or opacity do not match. The text goes in as it is: quotes, carriage returns and bytes
// beyond ASCII must be passed in the escaped form the fake writes, such as \\r.
std::string TextLine(const char* font, int32_t x, int32_t y, const std::string& text,
                     const char* scale = "1") {
  return std::string("Text_Draw ") + font + " " + std::to_string(x) + " " + std::to_string(y) +
         " \"" + text + "\" " + scale + " 0 255 0xffffff";
}

TEST_F(Layouts, StartIsPlainBlackWithoutCursor) {
  // The whole list is compared, so a cursor or any other extra call would fail here.
  EXPECT_EQ(DrawFrameCalls(), Lines{"Pr2D_Rect 0 0 1024 768 0x000000 255 1"});
}

TEST_F(Layouts, MainMenuDrawsLogoGlowHalosAndButtonsInOrder) {
  EnterScreen(ScreenId::MainMenu);
  // An arbitrary value that turns up again below as the opacity of zentrapo_b, drawn over
  // zentrapo_a.
  logoGlow = 120;
  // Away from all buttons, so the focus stays on id 1 and the cursor's own line is easy to tell.
  PlaceCursor(5, 5);
  const Lines calls = DrawFrameCalls();
  // Halos come before the buttons they surround. A halo reaches 32 pixels beyond the large buttons
  // (160 - 32 = 128) and 24 beyond the small ones (32 - 24 = 8), with opacity 255 under the focus
  // and 155 elsewhere. Captions are centred: "Adventure" is 90 pixels wide, so it starts at 160 +
  // 128 - 45 = 243.
  const Lines head = {
      "SSprite_Draw back00 0 0 1024 768 255 0 1",
      "SSprite_Draw logo 0 0 1024 317 255 0 1",
      "SSprite_Draw zentrapo_a 809 705 215 63 255 0 1",
      "FX_SetBlendMode 1",
      "SSprite_Draw zentrapo_b 809 705 215 63 120 0 1",
      "FX_SetBlendMode 0",
      "SSprite_Draw Button_oreol 128 384 320 128 255 0 1",
      "SSprite_Draw Button_oreol 8 520 272 112 155 0 1",
      "SSprite_Draw Button_oreol 296 520 272 112 155 0 1",
      "SSprite_Draw Button_oreol 128 640 320 128 155 0 1",
      "SSprite_Draw Button_Focused 160 416 256 64 255 0 1",  // id 1 has the focus
      TextLine("font_gmenu", 243, 438, "Adventure"),
      "SSprite_Draw Button_Simple 32 544 224 64 255 0 1",
      TextLine("font_menu", 109, 566, "Options"),
      "SSprite_Draw Button_Simple 320 544 224 64 255 0 1",
      TextLine("font_menu", 412, 566, "Help"),
      "SSprite_Draw Button_Simple 160 672 256 64 255 0 1",
      TextLine("font_menu", 268, 694, "Exit"),
  };
  // Keeps the iterator arithmetic in the next line inside the list when the frame draws too
  // little.
  ASSERT_GE(calls.size(), head.size());
  // Compares the beginning of the frame. The frame buttons that follow have their own test below.
  EXPECT_EQ(Lines(calls.begin(), calls.begin() + static_cast<long>(head.size())), head);
  EXPECT_EQ(calls.back(), "SSprite_Draw cursor 5 5 32 32 255 0 1");
}

// Widths in the fake: 10 px a character, so "More Games" is 100 and
// "Tell A Friend" 130.
TEST_F(Layouts, MainMenuFrameButtonsFollowTheMeasuredTexts) {
  EnterScreen(ScreenId::MainMenu);
  DrawFrameCalls();
  // Each rectangle is its text plus 24 pixels on either side: 100 + 48 = 148 and 130 + 48 = 178.
  // The last one does not follow its own text but spans the two above it, from 600 to 796 + 178 =
  // 974, which gives 374.
  EXPECT_EQ(fake::Calls("Pr2D_Rect"), (Lines{"Pr2D_Rect 726 424 148 48 0x000000 155 1",
                                             "Pr2D_Rect 600 516 148 48 0x000000 155 1",
                                             "Pr2D_Rect 796 516 178 48 0x000000 155 1",
                                             "Pr2D_Rect 600 608 374 48 0x000000 155 1"}));
  const Lines texts = fake::Calls("Text_Draw");
  // Four captions of ordinary buttons come first, then the four texts compared here.
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(Lines(texts.begin() + 4, texts.end()),
            (Lines{TextLine("font_menu", 750, 434, "Hello Ann!"),
                   TextLine("font_menu", 624, 526, "More Games"),
                   TextLine("font_menu", 820, 526, "Tell A Friend"),
                   TextLine("font_menu", 624, 618, "Subscribe: New games announcements")}));
}

TEST_F(Layouts, GreetingFrameIsCentredOnEightHundredForAnyName) {
  struct Case {
    const char* name;
    int32_t x, w;
  };
  // The frame is the greeting's width plus 64, centred on 800. "Hello Bartholomew!" has 18
  // characters, so 180 + 64 = 244 and 800 - 122 = 678.
  const Case cases[] = {{"Ann", 718, 164}, {"Bartholomew", 678, 244}, {"Jo", 723, 154}};
  for (const Case& c : cases) {
    player.name = c.name;
    EnterScreen(ScreenId::MainMenu);
    DrawFrameCalls();
    // The same corner picture serves both sides. The last number tells them apart: 0 on the left,
    // 3 on the right.
    const std::string corner = "SSprite_Draw r1 " + std::to_string(c.x) + " 416 32 32 255 0 1";
    const std::string rightCorner =
        "SSprite_Draw r1 " + std::to_string(c.x + c.w - 32) + " 416 32 32 255 0 3";
    EXPECT_TRUE(Contains(fake::Calls(), corner)) << c.name;
    EXPECT_TRUE(Contains(fake::Calls(), rightCorner)) << c.name;
    // Checks the numbers in the table themselves, with one pixel left for rounding.
    EXPECT_LE(std::abs(c.x + c.w / 2 - 800), 1) << c.name;
  }
}

TEST_F(Layouts, FrameButtonTextLightsUpWhileTheCursorIsOnItsFrame) {
  struct Case {
    int32_t x, y;
    std::string lit;
  };
  const Case cases[] = {
      {595, 530, TextLine("font_ymenu", 624, 526, "More Games")},  // its frame starts at 592
      {800, 440, TextLine("font_ymenu", 750, 434, "Hello Ann!")},
      {900, 620, TextLine("font_ymenu", 624, 618, "Subscribe: New games announcements")},
  };
  for (const Case& c : cases) {
    EnterScreen(ScreenId::MainMenu);
    PlaceCursor(c.x, c.y);
    const Lines lit = DrawFrameCalls("Text_Draw font_ymenu");
    // Exactly one lit text, so a cursor on one frame must not light its neighbours too.
    EXPECT_EQ(lit, Lines{c.lit}) << c.x << " " << c.y;
  }
}

TEST_F(Layouts, MainMenuBehindOptionsShowsDisabledButtonsAndNoHover) {
  EnterScreen(ScreenId::Options);
  PlaceCursor(800, 440);  // on the greeting behind
  DrawFrameCalls();
  EXPECT_EQ(static_cast<int>(fake::Calls("SSprite_Draw Button_Disabled").size()), 4);
  // X 750 picks out the greeting, the text under the cursor. On the open menu it would be lit.
  EXPECT_EQ(CountCalls("Text_Draw font_ymenu 750"), 0);
}

TEST_F(Layouts, OptionsShowTheValuesBetweenTheirArrows) {
  settings.soundVolume = 75;
  settings.musicVolume = 40;
  settings.vSync = true;
  settings.fullScreen = false;
  EnterScreen(ScreenId::Options);
  DrawFrameCalls();
  const Lines calls = fake::Calls();
  // Values are centred on X 640, the middle between the two arrows: "1024x768" is 80 pixels wide
  // and starts at 600, "75%" is 30 wide and starts at 625.
  for (const auto& [y, value, x] : {std::tuple{224, "1024x768", 600},
                                    {272, "32 Bit", 610},
                                    {416, "75%", 625},
                                    {464, "40%", 625}}) {
    EXPECT_TRUE(Contains(calls, TextLine("font_menu", x, y, value))) << value;
    // The arrows share one picture, and its last number tells left from right: 11 at X 528 and 9
    // at X 720.
    const std::string row = " " + std::to_string(y) + " 32 32 255 0 ";
    EXPECT_TRUE(Contains(calls, "SSprite_Draw Spin 720" + row + "9")) << y;
    EXPECT_TRUE(Contains(calls, "SSprite_Draw Spin 528" + row + "11")) << y;
  }
  // The title's scale counts in its width: 7 characters make 70 * 1.5 = 105 pixels, centred on
  // 512, so it starts at 459.
  EXPECT_TRUE(Contains(calls, TextLine("font_ymenu", 459, 144, "Options", "1.5")));
  // The first two boxes follow fullScreen and vSync, set to different values above so that swapped
  // boxes would show. The lower two, beside the volumes, are for sound and music.
  EXPECT_EQ(fake::Calls("SSprite_Draw CheckBox"),
            (Lines{"SSprite_Draw CheckBox_Off 620 312 40 40 255 0 1",
                   "SSprite_Draw CheckBox_On 620 360 40 40 255 0 1",
                   "SSprite_Draw CheckBox_On 480 408 40 40 255 0 1",
                   "SSprite_Draw CheckBox_On 480 456 40 40 255 0 1"}));
}

TEST_F(Layouts, OptionsCheckBoxesAndArrowsReactToClicksInTheDrawing) {
  EnterScreen(ScreenId::Options);
  PlaceCursor(630, 330);  // the full screen box
  fake::PressMouse(OE_MouseLeft);
  // The press is taken up by the drawing itself. No tick runs between the click and the check.
  DrawFrameCalls();
  EXPECT_TRUE(settings.fullScreen);
  EXPECT_EQ(fake::Calls("Snd_Play"), Lines{"Snd_Play check 0 0 0 0"});

  PlaceCursor(730, 430);  // the sound volume's right arrow
  fake::PressMouse(OE_MouseLeft);
  DrawFrameCalls();
  // Just one sound, though the earlier frame played "check": the list covers the latest frame
  // alone.
  EXPECT_EQ(fake::Calls("Snd_Play"), Lines{"Snd_Play button 0 0 0 0"});
  // Under the cursor the right arrow is drawn with 1 in place of 9.
  EXPECT_TRUE(Contains(fake::Calls(), "SSprite_Draw Spin 720 416 32 32 255 0 1"));
}

TEST_F(Layouts, OptionsArrowsStepTheirValues) {
  struct Case {
    int32_t x, y;  // a click on one arrow
    Settings after;
  };
  // The starting values lie inside their ranges, so that every arrow has room to move both ways.
  const Settings before{.screenWidth = 1024,
                        .screenHeight = 768,
                        .bitsPerPixel = 32,
                        .soundVolume = 75,
                        .musicVolume = 40};
  // Copies the starting settings and applies one change, so each case names just what its arrow
  // should alter and all else must stay the same.
  auto changed = [&](auto change) {
    Settings s = before;
    change(s);
    return s;
  };
  // Volumes move by 5. There are two colour depths, so both arrows lead from 32 to 16, while the
  // resolution arrows go to different neighbours.
  const Case cases[] = {
      {730, 230, changed([](Settings& s) { s.screenWidth = 1280, s.screenHeight = 1024; })},
      {540, 230, changed([](Settings& s) { s.screenWidth = 800, s.screenHeight = 600; })},
      {730, 280, changed([](Settings& s) { s.bitsPerPixel = 16; })},
      {540, 280, changed([](Settings& s) { s.bitsPerPixel = 16; })},
      {730, 420, changed([](Settings& s) { s.soundVolume = 80; })},
      {540, 420, changed([](Settings& s) { s.soundVolume = 70; })},
      {730, 470, changed([](Settings& s) { s.musicVolume = 45; })},
      {540, 470, changed([](Settings& s) { s.musicVolume = 35; })},
      {600, 230, before},  // on the value between the arrows
  };
  for (const Case& c : cases) {
    // Clicks change the global settings, so each case has to start from the same values again.
    settings = before;
    EnterScreen(ScreenId::Options);
    PlaceCursor(c.x, c.y);
    fake::PressMouse(OE_MouseLeft);
    DrawFrameCalls();
    // Compares the five values that have arrows. The check boxes are not part of this check.
    EXPECT_EQ(std::tie(settings.screenWidth, settings.screenHeight, settings.bitsPerPixel,
                       settings.soundVolume, settings.musicVolume),
              std::tie(c.after.screenWidth, c.after.screenHeight, c.after.bitsPerPixel,
                       c.after.soundVolume, c.after.musicVolume))
        << c.x << " " << c.y;
  }
}

TEST_F(Layouts, AClickNoWidgetTookIsGoneByTheNextFrame) {
  EnterScreen(ScreenId::Options);
  PlaceCursor(300, 150);  // empty space in the frame
  fake::PressMouse(OE_MouseLeft);
  // This frame sees the click, and no widget lies under it. The click has to end with the frame.
  DrawFrameCalls();
  PlaceCursor(630, 330);  // onto the full screen box without clicking
  // If the click were still waiting, the full screen box would take it now, switch over and play
  // its sound.
  DrawFrameCalls();
  EXPECT_FALSE(settings.fullScreen);
  EXPECT_EQ(CountCalls("Snd_Play"), 0);
}

TEST_F(Layouts, HelpShowsItsLinesAndOk) {
  EnterScreen(ScreenId::Help);
  const Lines texts = DrawFrameCalls("Text_Draw");
  EXPECT_TRUE(Contains(texts, TextLine("font_ymenu", 482, 144, "Help", "1.5")));
  // The game's text has plain quotes. The fake records each with a backslash before it, hence the
  // doubled escapes.
  EXPECT_TRUE(Contains(texts, TextLine("font_menu", 272, 272,
                                       "To complete the level you must \\\"turn on\\\" each")));
  EXPECT_TRUE(Contains(
      texts, TextLine("font_menu", 272, 496, "you don't know how to make the right step.")));
  EXPECT_TRUE(Contains(
      texts, TextLine("font_menu", 272, 544, "Press \\\"H\\\" for a hint, at the cost of 20 points.")));
  // The caption of OK is two bytes beyond ASCII, recorded as hex escapes. It still counts as two
  // characters, so 20 pixels centred on 512 start at 502.
  EXPECT_TRUE(Contains(texts, TextLine("font_menu", 502, 598, "\\xce\\xea")));
}

TEST_F(Layouts, IntroVeilFadesInToFiftyAndOutAfter) {
  struct Case {
    int32_t countdown, alpha;
  };
  // Countdown 100 is the start, with the play screen fully visible. At 50 the veil is opaque,
  // which hides the change of level made on that tick, and by 1 it has almost gone. 49 checks that
  // the fade turns round at once.
  for (const Case c : {Case{100, 0}, Case{50, 255}, Case{49, 251}, Case{1, 6}}) {
    EnterScreen(ScreenId::LevelIntro);
    introCountdown = c.countdown;
    const Lines calls = DrawFrameCalls();
    const std::string veil = "Pr2D_Rect 0 0 1024 768 0x000000 " + std::to_string(c.alpha) + " 1";
    // Guards the index size - 2, which would wrap round to a huge number for a shorter list.
    ASSERT_GE(calls.size(), 2u);
    // Second from the end: everything of the play screen is covered, and a single call comes after
    // the veil.
    EXPECT_EQ(calls[calls.size() - 2], veil) << c.countdown;  // over the play screen
    EXPECT_TRUE(Contains(calls, "SSprite_Draw Button_oreol2 -8 504 192 88 255 0 1"));
  }
}

TEST_F(Layouts, QuestionsAreCentredOnTheMiddle) {
  struct Case {
    ScreenId screen;
    std::string line;
  };
  // The text is centred on 512, so its X depends on its length: 26 characters are 260 pixels and
  // start at 382, 29 are 290 and start at 367.
  const Case cases[] = {
      {ScreenId::QuitQuestion, TextLine("font_menu", 382, 320, "Do you realy want to quit?")},
      {ScreenId::RestartQuestion, TextLine("font_menu", 367, 320, "Do you realy want to restart?")},
      // Two lines of 18 characters: centred by the wider line.
      {ScreenId::MenuQuestion,
       TextLine("font_menu", 422, 320, "Do you realy want \\rexit to main menu?")},
  };
  for (const Case& c : cases) {
    EnterScreen(c.screen);
    const Lines calls = DrawFrameCalls();
    EXPECT_TRUE(Contains(calls, c.line)) << c.line;
    // The two buttons keep their places, however long the question is.
    EXPECT_TRUE(Contains(calls, "SSprite_Draw Button_Simple 308 432 160 64 255 0 1"));
    EXPECT_TRUE(Contains(calls, "SSprite_Draw Button_Simple 560 432 160 64 255 0 1"));
  }
}

TEST_F(Layouts, PlayScreenHalosAndButtonsWithCancelOnlyWithHistory) {
  for (const int32_t snapshots : {1, 2}) {
    board.historyCount = snapshots;
    // Set directly, so none of the work done on entering Play runs and the snapshot count given
    // above stands.
    currentScreen = ScreenId::Play;
    DrawFrameCalls();
    // Each halo reaches 16 pixels beyond its button, which puts its left edge at 8 - 16 = -8, off
    // the screen. "Cancel" keeps its halo even while it is disabled.
    EXPECT_EQ(fake::Calls("SSprite_Draw Button_oreol2"),
              (Lines{"SSprite_Draw Button_oreol2 -8 504 192 88 255 0 1",
                     "SSprite_Draw Button_oreol2 -8 584 192 88 255 0 1",
                     "SSprite_Draw Button_oreol2 -8 664 192 88 255 0 1"}));
    // One snapshot leaves nothing to step back to, so "Cancel" is available from the second one
    // on.
    const char* cancel = snapshots > 1 ? "SSprite_Draw Button_Simple 8 680 160 56 255 0 1"
                                       : "SSprite_Draw Button_Disabled 8 680 160 56 255 0 1";
    EXPECT_TRUE(Contains(fake::Calls(), cancel)) << snapshots;
  }
}

TEST_F(Layouts, PlayDrawsTheBoardOnlyWhileALevelIsLoaded) {
  currentScreen = ScreenId::Play;
  DrawFrameCalls();
  // rs1 is the corner of the board's frame, so a count of zero means that no frame was drawn.
  EXPECT_EQ(CountCalls("SSprite_Draw rs1"), 0);

  // The link grid has a cell for every diamond and one between each two neighbours, so n diamonds
  // a side need 2n - 1 cells: 3 for 2.
  board.width = board.height = 2;
  board.diamonds.Resize(2, 2);
  board.links.Resize(3, 3);
  board.originX = 544;
  board.originY = 384;
  const Lines calls = DrawFrameCalls();
  EXPECT_EQ(fake::Calls("SSprite_Draw rs1")[0], "SSprite_Draw rs1 544 384 32 32 255 0 1");
  // Over the panel and the buttons.
  const auto boardFrame =
      std::find(calls.begin(), calls.end(), "SSprite_Draw rs1 544 384 32 32 255 0 1");
  const auto menu =
      std::find(calls.begin(), calls.end(), "SSprite_Draw Button_Focused 8 520 160 56 255 0 1");
  // A later place in the list means drawn later, and so on top.
  EXPECT_LT(menu, boardFrame);
}

TEST_F(Layouts, MapMarksTheLevelsReached) {
  // Gives every point its own place, so the lines below identify the first and the thirtieth.
  // Marks are 16 pixels wide and centred on their point: (100, 200) is drawn at (92, 192), and the
  // last, (390, 345), at (382, 337).
  for (std::size_t i = 0; i < mapPoints.size(); ++i)
    mapPoints[i] = {static_cast<int32_t>(100 + 10 * i), static_cast<int32_t>(200 + 5 * i)};
  struct Case {
    int32_t level;
    int reached;
  };
  for (const Case c : {Case{1, 1}, Case{22, 22}}) {
    player.level = c.level;
    EnterScreen(ScreenId::LevelMap);
    // At level 22 the map opens with the congratulation, whose dialog has no place in this test.
    messageText.clear();
    DrawFrameCalls();
    // The space after the name separates the two pictures, as "maker" is also the beginning of
    // "makery". Without the space, as further down, the prefix finds both.
    EXPECT_EQ(CountCalls("SSprite_Draw makery "), c.reached) << c.level;
    EXPECT_EQ(CountCalls("SSprite_Draw maker "), 30 - c.reached) << c.level;
    EXPECT_EQ(fake::Calls("SSprite_Draw maker")[0], "SSprite_Draw makery 92 192 16 16 255 0 1");
    const std::string last = "SSprite_Draw maker 382 337 16 16 255 0 1";  // the 30th point
    EXPECT_EQ(fake::Calls("SSprite_Draw maker").back(), last);
  }
}

TEST_F(Layouts, MapSummarisesThePlayer) {
  player = PlayerProgress{.name = "Ann", .level = 4, .score = 1250, .lives = 2};
  EnterScreen(ScreenId::LevelMap);
  const Lines texts = DrawFrameCalls("Text_Draw");
  // The summary is one text with carriage returns in it, not four separate calls.
  EXPECT_TRUE(Contains(
      texts, TextLine("font_menu", 288, 600, "Player Ann\\rLevel: 4\\rScore: 1250\\rLifes: 2\\r")));
}

TEST_F(Layouts, PreviewOfAnEightByEightBoardSitsAt612And602) {
  // The board is filled by hand, and no level file is written here that could replace it when the
  // map opens.
  board.width = board.height = 8;
  board.diamonds.Resize(8, 8);
  board.links.Resize(15, 15);
  EnterScreen(ScreenId::LevelMap);
  DrawFrameCalls();
  // The frame's side is 12 pixels a diamond plus 24, so 8 * 12 + 24 = 120. Centred on (672, 662)
  // it starts at (612, 602), and the far corners, 32 wide, sit at 612 + 120 - 32 = 700.
  EXPECT_EQ(
      fake::Calls("SSprite_Draw rs1"),
      (Lines{"SSprite_Draw rs1 612 602 32 32 255 0 1", "SSprite_Draw rs1 612 690 32 32 255 0 5",
             "SSprite_Draw rs1 700 602 32 32 255 0 3", "SSprite_Draw rs1 700 690 32 32 255 0 7"}));
  EXPECT_TRUE(Contains(fake::Calls(), "Pr2D_Rect 620 610 104 104 0x000000 155 1"));
  EXPECT_EQ(fake::Calls("ASprite_Draw")[0], "ASprite_Draw sm_gem0 626 618 9 9 1 255 0 1");
  EXPECT_EQ(CountCalls("ASprite_Draw"), 64);
  // The link grid has 225 cells. The 64 under diamonds get no dot, which leaves 161, since none of
  // the links is closed.
  EXPECT_EQ(CountCalls("Pr2D_Pixel"), 15 * 15 - 64);
}

// A 2 x 2 board with diamonds only in column 0: a frame below 64 pixels and
// dots wherever a link is not closed and no diamond covers the cell.
TEST_F(Layouts, PreviewDrawsDiamondsAndTheLinksThatAreNotClosed) {
  board.width = board.height = 2;
  board.diamonds.Resize(2, 2);
  // The first index is the column. Diamond (x, y) lies on link cell (2x, 2y), so these two cover
  // the cells (0, 0) and (0, 2).
  board.diamonds.at(0, 0).kind = 1;
  board.diamonds.at(0, 1).kind = 3;
  board.diamonds.at(1, 0).kind = EmptyNode;
  board.diamonds.at(1, 1).kind = EmptyNode;
  board.links.Resize(3, 3);
  // Two closed links get no dot. The open one at (2, 1) does, like those left in their initial
  // state, so closed is the state that hides a dot.
  board.links.at(1, 0).state = Closed;
  board.links.at(2, 2).state = Closed;
  board.links.at(2, 1).state = Open;
  EnterScreen(ScreenId::LevelMap);
  DrawFrameCalls();
  // The frame is 2 * 12 + 24 = 48 pixels high, less than its two corners of 32 together. The side
  // strips between them are therefore drawn with height 0, not 48 - 64 = -16.
  EXPECT_EQ(fake::Calls("SSprite_Draw rs2"), (Lines{"SSprite_Draw rs2 648 670 32 0 255 0 1",
                                                    "SSprite_Draw rs2 664 670 32 0 255 0 3"}));
  EXPECT_EQ(fake::Calls("ASprite_Draw"), (Lines{"ASprite_Draw sm_gem1 662 654 9 9 1 255 0 1",
                                                "ASprite_Draw sm_gem3 662 666 9 9 1 255 0 1"}));
  // Cell (x, y) is drawn at (666 + 6x, 658 + 6y). Nine cells less two under diamonds and two
  // closed leave five, listed column by column. Cell (2, 0) belongs to an empty node and still
  // gets its dot.
  EXPECT_EQ(fake::Calls("Pr2D_Pixel"),
            (Lines{"Pr2D_Pixel 666 664 0x00ffff 255", "Pr2D_Pixel 672 664 0x00ffff 255",
                   "Pr2D_Pixel 672 670 0x00ffff 255", "Pr2D_Pixel 678 658 0x00ffff 255",
                   "Pr2D_Pixel 678 664 0x00ffff 255"}));
}

TEST_F(Layouts, PreviewStaysInsideItsGridsWhenTheyDisagree) {
  // One diamond goes with one link cell, but the link grid is given three by three, so neither
  // grid's size can be worked out from the other.
  board.diamonds.Resize(1, 1);
  board.diamonds.at(0, 0).kind = 9;  // no such picture
  board.links.Resize(3, 3);
  EnterScreen(ScreenId::LevelMap);
  DrawFrameCalls();
  EXPECT_EQ(CountCalls("ASprite_Draw"), 0);
  // A diamond whose kind has no picture is not drawn, yet it still covers its cell: 9 - 1 = 8.
  EXPECT_EQ(CountCalls("Pr2D_Pixel"), 8);  // every cell but the one under the diamond
}

TEST_F(Layouts, MapPreviewsTheLevelThatPlayWillStart) {
  LevelData level;
  level.width = level.height = 2;
  // Each column holds a diamond above an empty node, so both diamonds are in the top row. Read row
  // by row, the second would appear below the first, at (662, 666), instead of beside it.
  level.kinds = {1, EmptyNode, 3, EmptyNode};  // column by column
  level.cells.assign(9, 1);
  level.tripleGoal = 1;
  WriteFile("Data/LEVELS/level02.lem", SerializeLevel(level));
  // The map has to pick the file by the player's level. The board itself is not filled here, so
  // the diamonds below can come from nowhere but level02.lem.
  player.level = 2;
  EnterScreen(ScreenId::LevelMap);
  DrawFrameCalls();
  EXPECT_EQ(fake::Calls("ASprite_Draw"), (Lines{"ASprite_Draw sm_gem1 662 654 9 9 1 255 0 1",
                                                "ASprite_Draw sm_gem3 674 654 9 9 1 255 0 1"}));
}

TEST_F(Layouts, NoPreviewWhileNoLevelIsLoaded) {
  EnterScreen(ScreenId::LevelMap);
  DrawFrameCalls();
  EXPECT_EQ(CountCalls("SSprite_Draw rs1"), 0);
}

// Builds a record file of 29 bytes: the length of the name, the name from byte 1 on, and the value
// in bytes 25 to 28. A name may have up to 24 characters, as a longer one would run into the
// value.
std::vector<uint8_t> RecordFile(const std::string& holder, int32_t value) {
  std::vector<uint8_t> bytes(29, 0);
  bytes[0] = static_cast<uint8_t>(holder.size());
  std::copy(holder.begin(), holder.end(), bytes.begin() + 1);
  // Lowest byte first: 1200 = 0x4B0 is stored as B0 04 00 00. The cast to unsigned keeps the shift
  // free of sign bits.
  for (int i = 0; i < 4; ++i)
    bytes[25 + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
  return bytes;
}

// Ann finishes level 3 with a level score of 750, a move score of 120 (lower
// is better) and a total of 730.
TEST_F(Layouts, ResultsShowTheRowsBesideTheBestRecords) {
  struct Case {
    const char* held;  // the records on file before, all held by Bob
    int32_t level, moves, total;
    std::string bestLevel, bestMoves, bestTotal;
  };
  // "none" has to come first, because the record files written for the later cases are not removed
  // again.
  const Case cases[] = {
      {"none", 0, 0, 0, "Ann - 750", "Ann - 120", "Ann - 730"},
      {"better", 1200, 50, 5000, "Bob - 1200", "Bob - 50", "Bob - 5000"},
      {"worse", 500, 300, 100, "Ann - 750", "Ann - 120", "Ann - 730"},
  };
  for (const Case& c : cases) {
    // A level score of 0 stands for no files at all, not for records of zero.
    if (c.level != 0) {
      WriteFile("Data/HIGHSCORE/hsLevel3LScore.dat", RecordFile("Bob", c.level));
      // This file feeds the "Move score" row, where the lower number wins: Bob's 50 holds against
      // Ann's 120, but his 300 does not.
      WriteFile("Data/HIGHSCORE/hsLevel3GScore.dat", RecordFile("Bob", c.moves));
      WriteFile("Data/HIGHSCORE/hs.dat", RecordFile("Bob", c.total));
    }
    player = PlayerProgress{
        .name = "Ann", .level = 3, .score = 730, .lives = 3, .levelScore = 750, .moveScore = 120};
    // The records must be in memory before the results are entered, as that is what Ann's scores
    // are compared with.
    LoadBestRecords();  // as loading the level did
    EnterScreen(ScreenId::Results);
    const Lines texts = DrawFrameCalls("Text_Draw");
    const Lines expected = {
        TextLine("font_ymenu", 472, 160, "Level: 3"),
        TextLine("font_menu", 432, 224, "Your results Ann"),
        TextLine("font_menu", 288, 288, "Level score "),
        TextLine("font_ymenu", 288, 320, "750"),
        TextLine("font_gmenu", 696, 288, "Best "),
        TextLine("font_menu", 512, 320, c.bestLevel),
        TextLine("font_menu", 288, 352, "Move score"),
        TextLine("font_ymenu", 288, 384, "120"),
        TextLine("font_gmenu", 696, 352, "Best "),
        TextLine("font_menu", 512, 384, c.bestMoves),
        TextLine("font_menu", 288, 416, "Scores "),
        TextLine("font_ymenu", 288, 448, "730"),
        TextLine("font_gmenu", 696, 416, "Best "),
        TextLine("font_menu", 512, 448, c.bestTotal),
        // The focus moves to it with the first handled tick.
        TextLine("font_menu", 502, 566, "\\xce\\xea"),
    };
    // Makes sure that stepping back from the end stays inside the list.
    ASSERT_GE(texts.size(), expected.size());
    // The play screen's texts come first, then the results.
    EXPECT_EQ(Lines(texts.end() - static_cast<long>(expected.size()), texts.end()), expected)
        << c.held;
  }
}

TEST_F(Layouts, NicknameDialogCentresTheTextWithAFlickeringCaret) {
  struct Case {
    std::string typed;
    int32_t textX, caretX;
  };
  // The typed text is centred on 512 and the caret stands at its right end: "Bob" is 30 pixels
  // wide, so it runs from 497 to 527. With nothing typed both are at 512.
  for (const Case& c : {Case{"", 512, 512}, Case{"Bob", 497, 527}}) {
    EnterScreen(ScreenId::MainMenu);
    nicknamePrompt = "Enter Nickname ";
    typedNickname = c.typed;
    // The flicker draws on the game's random numbers. A fixed seed gives the same 20 frames on
    // each run, so both states of the caret are sure to turn up or not at all.
    SeedRandom(7);
    // A set keeps each different caret line once, however often it was drawn.
    std::set<std::string> carets;
    for (int frame = 0; frame < 20; ++frame) {
      const Lines calls = DrawFrameCalls();
      EXPECT_TRUE(Contains(calls, TextLine("font_menu", 437, 320, "Enter Nickname ")));
      EXPECT_TRUE(Contains(calls, TextLine("font_menu", c.textX, 368, c.typed)));
      for (const std::string& line : fake::Calls("Pr2D_Line")) carets.insert(line);
    }
    const std::string at = "Pr2D_Line " + std::to_string(c.caretX) + " 374 " +
                           std::to_string(c.caretX) + " 394 0xffffff ";
    // Two entries and no more: the caret is either invisible or opaque, and it stays in one place
    // through all the frames.
    EXPECT_EQ(carets, (std::set<std::string>{at + "0 0", at + "255 0"})) << c.typed;
  }
}

TEST_F(Layouts, MessageDialogLiesOverTheScreenAndUnderTheCursor) {
  struct Case {
    std::string message;
    int32_t x;
  };
  // Centred by the widest line: "You have finished the game!" has 27 characters, so it starts at
  // 512 - 135 = 377.
  for (const Case& c :
       {Case{"Game Over", 467}, Case{"Congrutulate!\rYou have finished the game!", 377}}) {
    EnterScreen(ScreenId::GameOver);
    messageText = c.message;
    // The id of the dialog's own button, which is why that button is expected as focused below.
    focusId = 100;
    PlaceCursor(600, 100);
    const Lines calls = DrawFrameCalls();
    std::string shown = c.message;
    // The message holds a real carriage return, but the recorded line shows it as a backslash and
    // an r. Replacing the first one is enough, as neither message has more.
    if (const auto cr = shown.find('\r'); cr != std::string::npos) shown.replace(cr, 1, "\\r");
    EXPECT_TRUE(Contains(calls, TextLine("font_menu", c.x, 320, shown))) << c.x;
    ASSERT_GE(calls.size(), 3u);
    // The dialog's button is the third call from the end. After it comes one more call and then
    // the cursor, so nothing of the screen behind is drawn over the dialog.
    EXPECT_EQ(calls[calls.size() - 3], "SSprite_Draw Button_Focused 432 432 160 64 255 0 1");
    EXPECT_EQ(calls.back(), "SSprite_Draw cursor 600 100 32 32 255 0 1");
  }
}

TEST_F(Layouts, ButtonsBeneathADialogTakeNoFocus) {
  EnterScreen(ScreenId::MainMenu);
  messageText = "Hello new user!";
  focusId = prevFocusId = 100;
  // Without the dialog, a cursor here would give "Adventure" the focus.
  PlaceCursor(200, 440);  // on "Adventure"
  const Lines calls = DrawFrameCalls();
  EXPECT_EQ(focusId, 100);
  // Still drawn, and in its ordinary look: the button is neither focused nor disabled beneath the
  // dialog.
  EXPECT_TRUE(Contains(calls, "SSprite_Draw Button_Simple 160 416 256 64 255 0 1"));
}

}  // namespace
}  // namespace screens_test
