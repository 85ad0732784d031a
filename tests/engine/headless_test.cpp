// The script driver run in-process: the engine's real window (offscreen),
// its software renderer, its trace.
#include <SDL_image.h>

#include <cstdlib>

#include "fixtures.h"
#include "pixels.h"

namespace {

// What the procedures of one run use; procedures are plain functions.
struct Scene {
  // The fixture's folder, copied here because a plain function cannot reach the fixture.
  std::string dir;
  OE_Font font = nullptr;
  OE_Texture red{}, white{}, halves{}, blue{}, stripes{}, large{};
  OE_Sound sound{};
  int ticks = 0, exits = 0;
};
// Replaced by a fresh one at the start of Run, so counts start at zero and no handle of an earlier
// run stays.
Scene gScene;

// Declared ahead because the fixture names it as a return type before its definition further down.
class Shot;

class HeadlessTest : public fixtures::EngineTest {
 protected:
  Shot RunVerified(int ticks, OE_Proc init, OE_Proc draw);

  void TearDown() override {
    // The variable belongs to the process, so the next test would otherwise start under this
    // test's script.
    unsetenv("OMEGA_SCRIPT");
    fixtures::EngineTest::TearDown();
  }

  // Writes the script, registers the procedures and runs the main loop.
  void Run(const std::string& script, OE_Proc load, OE_Proc init, OE_Proc timer, OE_Proc draw) {
    setenv("OMEGA_SCRIPT", Write("script.txt", script).c_str(), 1);
    gScene = Scene{dir_.string()};
    // The numbers name the moments: 3 loading, 1 starting, 0 drawing, 2 leaving. Tests pass null
    // for those they do not need.
    OE_RegProcedure(3, load);
    OE_RegProcedure(1, init);
    OE_RegProcedure(0, draw);
    OE_RegProcedure(2, [] { ++gScene.exits; });
    Timer_Create(timer, 16, 3);
    OE_SetScreenOptions(1024, 768, 32, 0, false, false);
    // Runs the main loop and returns when the script is over, so a test can look at the results
    // right after Run.
    OE_Init(16, 0);
  }

  void WriteFont() const {
    WriteTga("font_menu.tga", 8, 8, std::vector<uint32_t>(64, 0xffffffff));
    // One glyph, "A", 8 x 8 pixels, with a step of 9 to the next: "AA" at x 170 covers 170 to 177
    // and 179 to 186 and leaves 178 empty.
    Write("font_menu.ofi", "ofi 1\nheight 8\nchar 65 0 0 8 8 0 0 9\n");
  }
};

// ---- the trace ----

void TraceLoad() {
  // The trace names a font or picture by its bare file name, whichever slashes the path mixes. The
  // trace test writes none of these files; the calls are traced all the same.
  const auto base = gScene.dir + "/Data\\GFX\\GUI\\font_menu";
  gScene.font = Text_LoadFontFromFile((base + ".tga").c_str(), (base + ".ofi").c_str(), -1, 266);
  // Drawn while loading, before the first tick, so the trace puts it under frame 0.
  Text_Draw(gScene.font, 448, 376, "Loading...", 1.0f, 0, 255, 0xffffff);
}

void TraceInit() {
  gScene.red = Tex_LoadFromFile((gScene.dir + "/Data\\GFX\\GUI\\cursor.tga").c_str(), -1, 266);
  gScene.sound = Snd_LoadFromFile("DATA\\SND\\button2.wav", 2);
  Key_MaxReadText(10);
}

void TraceTimer() {
  // The script presses the key once, so the sound belongs to tick 2 alone.
  if (Key_Press(13)) Snd_Play(gScene.sound, 0, -1485, 0, 0);
  FX_SetScale(1.05f, 1.05f);
}

void TraceDraw() {
  SSprite_Draw(gScene.red, 512, 384, 32, 32, 255, 0, 1);
  // Empty in frame 1, before the script types; asking does not clear the text, so frame 3 shows it
  // again.
  Text_Draw(gScene.font, 10, 20, Key_EndReadText(), 1.5f, 0, 128, 0xABCDEF);
  Console_Draw();
}

TEST_F(HeadlessTest, TracesEveryDrawingAndPlayingCallTheSameWayTwice) {
  // The typed text has two bytes above 127, a carriage return and quotes. The trace below shows
  // the bytes as lowercase hex and the quotes escaped, and the carriage return is not part of the
  // text. The tick after "trace off" must leave no "tick 4".
  const std::string script = "trace " + Path("trace.txt") +
                             "\n"
                             "tick\n"
                             "key press 13\n"
                             "text \"\\xCE\\xEA\\r\\\"q\\\"\"\n"
                             "tick 2\n"
                             "trace off\n"
                             "tick\n";
  // The second run in the same process must give the same text, so nothing of the first, such as
  // typed text or a held key, may carry over.
  for (int run = 0; run < 2; ++run) {
    // Otherwise the second round could be comparing the first one's file.
    std::filesystem::remove(Path("trace.txt"));
    Run(script, TraceLoad, TraceInit, TraceTimer, TraceDraw);
    EXPECT_EQ(gScene.exits, 1);
    EXPECT_EQ(Read("trace.txt"),
              "frame 0\n"
              "Text_Draw font_menu 448 376 \"Loading...\" 1 0 255 0xffffff\n"
              "tick 1\n"
              "FX_SetScale 1.05 1.05\n"
              "frame 1\n"
              "SSprite_Draw cursor 512 384 32 32 255 0 1\n"
              "Text_Draw font_menu 10 20 \"\" 1.5 0 128 0xabcdef\n"
              "Console_Draw\n"
              "tick 2\n"
              "Snd_Play button2 0 -1485 0 0\n"
              "FX_SetScale 1.05 1.05\n"
              "frame 2\n"
              "SSprite_Draw cursor 512 384 32 32 255 0 1\n"
              "Text_Draw font_menu 10 20 \"\\xce\\xea\\\"q\\\"\" 1.5 0 128 0xabcdef\n"
              "Console_Draw\n"
              "tick 3\n"
              "FX_SetScale 1.05 1.05\n"
              "frame 3\n"
              "SSprite_Draw cursor 512 384 32 32 255 0 1\n"
              "Text_Draw font_menu 10 20 \"\\xce\\xea\\\"q\\\"\" 1.5 0 128 0xabcdef\n"
              "Console_Draw\n");
  }
}

TEST_F(HeadlessTest, TheSeedIsFixedOnlyUnderAScript) {
  uint32_t seed = 0;
  EXPECT_FALSE(OE_FixedSeed(&seed));
  setenv("OMEGA_SCRIPT", "any", 1);
  EXPECT_TRUE(OE_FixedSeed(&seed));
  // Starts unlike `seed`, so the two cannot be equal unless the calls write them.
  uint32_t again = 1;
  EXPECT_TRUE(OE_FixedSeed(&again));
  EXPECT_EQ(seed, again);
  EXPECT_TRUE(OE_Test(16, 0));
}

TEST_F(HeadlessTest, TheConsoleRunsScriptLinesAndCloseEndsTheLoop) {
  static int quits = 0;
  // The lambdas below become plain function pointers and cannot capture, hence the static; it is
  // set again here in case the test is repeated in one process.
  quits = 0;
  // The start procedure registers "bye" before the first script line runs; the console then splits
  // "bye now" into the procedure's name and its argument.
  Run(
      "console \"bye now\"\ntick 3\nclose\ntick 5\n", nullptr,
      [] {
        Console_Active(true);
        Console_RegProcedure("bye", [](const char* argument) {
          if (std::string(argument) == "now") ++quits;
        });
      },
      nullptr, nullptr);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(gScene.exits, 1);
}

TEST_F(HeadlessTest, AScriptMovesAFullScreenCursorThatStartsInTheMiddleToTheSamePlace) {
  // The game's cursor in full screen: the middle of the screen plus the deltas.
  static SDL_Point cursor, mouse;
  // Works out only if the driver's mouse also starts at 512, 384: the first move gives deltas of
  // -412 and 316, which lead to 100, 700, and the second 923 and -700, which lead to 1023, 0.
  cursor = {512, 384};
  Run(
      "mouse move 100 700\ntick\nmouse move 1023 0\ntick\n", nullptr, nullptr,
      [] {
        cursor.x += Mouse_DeltaX();
        cursor.y += Mouse_DeltaY();
        mouse = {MouseEx_X(), MouseEx_Y()};
      },
      nullptr);
  EXPECT_EQ(cursor.x, 1023);
  EXPECT_EQ(cursor.y, 0);
  EXPECT_EQ(mouse.x, 1023);
  EXPECT_EQ(mouse.y, 0);
}

// ---- a rendered frame ----

std::vector<uint32_t> Solid(int n, uint32_t argb) { return std::vector<uint32_t>(n, argb); }

// Reads a shot back as 0xRRGGBB values.
class Shot {
 public:
  // A file that is missing or no picture leaves the frame null. Check loaded() first, as the other
  // methods use the frame unchecked.
  explicit Shot(const std::string& file) {
    const omega::SurfacePtr loaded(IMG_Load(file.c_str()));
    if (loaded) frame_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
  }
  bool loaded() const { return frame_ != nullptr; }
  int w() const { return frame_->w; }
  int h() const { return frame_->h; }
  // The fourth byte of this format carries no colour, so it is masked off.
  uint32_t rgb(int x, int y) const { return omega::PixelAt(*frame_, x, y) & 0xffffff; }

 private:
  omega::SurfacePtr frame_;
};

// Loads six pictures and a font by fixed names, so a test that uses it writes them all to its
// folder first.
void RenderInit() {
  const auto at = [](const char* name) { return gScene.dir + "/" + name; };
  gScene.red = Tex_LoadFromFile(at("red.tga").c_str(), -1, 266);
  gScene.white = Tex_LoadFromFile(at("white.tga").c_str(), -1, 266);
  gScene.halves = Tex_LoadFromFile(at("halves.tga").c_str(), -1, 266);
  gScene.blue = Tex_LoadFromFile(at("blue.tga").c_str(), -1, 266);
  gScene.stripes = Tex_LoadFromFile(at("stripes.tga").c_str(), -1, 266);
  gScene.large = Tex_LoadFromFile(at("large.tga").c_str(), -1, 266);
  gScene.font =
      Text_LoadFontFromFile(at("font_menu.tga").c_str(), at("font_menu.ofi").c_str(), -1, 266);
}

void RenderDraw() {
  SSprite_Draw(gScene.red, 10, 10, 8, 8, 255, 0, 1);
  // The mix stays set from here on, but the sprites drawn with 9 are the ones that take it; those
  // with 1, 3 or 17 keep their own colours.
  FX_SetColorMix(0x00ff00);
  SSprite_Draw(gScene.white, 30, 10, 8, 8, 255, 0, 9);
  // With 3 the picture is mirrored, so yellow comes out on the left; the next line draws the same
  // picture plain.
  SSprite_Draw(gScene.halves, 50, 10, 8, 8, 255, 0, 3);
  SSprite_Draw(gScene.halves, 70, 10, 8, 8, 255, 0, 1);
  // A grey ground for the glow: 0x404040 plus the blue 0x000080 gives 0x4040c0.
  Pr2D_Rect(90, 10, 8, 8, 0x404040, 255, 1);
  FX_SetBlendMode(1);
  SSprite_Draw(gScene.blue, 90, 10, 8, 8, 255, 0, 1);
  // Set back at once, or the sprites after it would be added to the frame too.
  FX_SetBlendMode(0);
  // An 8 x 4 picture turned about its centre, 114, 12, covers 112 to 116 across and 8 to 16 down.
  // The turn is clockwise, so the red top half ends up on the right.
  SSprite_Draw(gScene.stripes, 110, 10, 8, 4, 255, 90, 1);
  SSprite_Draw(gScene.red, 130, 10, 8, 8, 128, 0, 1);
  FX_SetScale(2, 2);
  // Scaled about its centre: 8 pixels from 150 become 16 from 146, so 147, 7 is white and 145, 5
  // is not. The scale stays set, but the text and the sprites drawn with 1 keep their size.
  SSprite_Draw(gScene.white, 150, 10, 8, 8, 255, 0, 17);
  Text_Draw(gScene.font, 170, 10, "AA", 1.0f, 0, 255, 0x0000ff);
  // A large picture tinted, then plain again.
  SSprite_Draw(gScene.large, 190, 10, 8, 8, 255, 0, 9);
  SSprite_Draw(gScene.large, 210, 10, 8, 8, 255, 0, 1);
  // Odd angles: a square turned by 45 degrees, and one stretched (turned by the renderer).
  SSprite_Draw(gScene.white, 230, 10, 8, 8, 255, 45, 1);
  // Turned by 45 degrees, the 8 x 8 square before this reaches about 5.7 pixels from its centre,
  // 234, 14, along the axes: 234, 9 is inside, while its old corner 230, 10 is left empty.
  SSprite_Draw(gScene.white, 250, 10, 16, 8, 255, 45, 1);
}

TEST_F(HeadlessTest, AFrameShowsEachSpriteWhereItBelongs) {
  WriteTga("red.tga", 8, 8, Solid(64, 0xffff0000));
  WriteTga("white.tga", 8, 8, Solid(64, 0xffffffff));
  WriteTga("blue.tga", 8, 8, Solid(64, 0xff000080));
  std::vector<uint32_t> halves;  // left half blue, right half yellow
  for (int i = 0; i < 64; ++i) halves.push_back(i % 8 < 4 ? 0xff0000ff : 0xffffff00);
  WriteTga("halves.tga", 8, 8, halves);
  std::vector<uint32_t> stripes;  // top half red, bottom half blue
  for (int i = 0; i < 32; ++i) stripes.push_back(i < 16 ? 0xffff0000 : 0xff0000ff);
  WriteTga("stripes.tga", 8, 4, stripes);
  WriteTga("large.tga", 300, 300, Solid(300 * 300, 0xffffffff));
  WriteFont();

  Run("tick\nshot " + Path("frame.png") + "\n", nullptr, RenderInit, nullptr, RenderDraw);

  const Shot shot(Path("frame.png"));
  ASSERT_TRUE(shot.loaded());
  ASSERT_EQ(shot.w(), 1024);
  ASSERT_EQ(shot.h(), 768);
  const struct {
    const char* what;
    int x, y;
    uint32_t rgb;
  } expected[] = {
      {"sprite", 12, 12, 0xff0000},
      {"beside it", 20, 12, 0x000000},
      {"tinted", 33, 13, 0x00ff00},
      {"mirrored, left", 51, 14, 0xffff00},
      {"mirrored, right", 56, 14, 0x0000ff},
      {"plain, left", 71, 14, 0x0000ff},
      {"plain, right", 76, 14, 0xffff00},
      {"additive glow", 93, 13, 0x4040c0},
      {"turned, right", 115, 10, 0xff0000},
      {"turned, left", 112, 15, 0x0000ff},
      {"turned, outside", 111, 12, 0x000000},
      {"half alpha", 133, 13, 0x800000},
      {"scaled", 147, 7, 0xffffff},
      {"scaled, outside", 145, 5, 0x000000},
      {"text", 172, 12, 0x0000ff},
      {"text, second", 181, 12, 0x0000ff},
      {"text, gap", 178, 12, 0x000000},
      {"large, tinted", 193, 13, 0x00ff00},
      {"large, plain", 213, 13, 0xffffff},
      {"45 degrees, top tip", 234, 9, 0xffffff},
      {"45 degrees, corner", 230, 10, 0x000000},
      {"45 degrees, left tip", 229, 14, 0xffffff},
      {"stretched, centre", 258, 14, 0xffffff},
      {"stretched, corner", 250, 10, 0x000000},
  };
  for (const auto& e : expected) {
    const uint32_t got = shot.rgb(e.x, e.y);
    // Compared channel by channel with a little room, since blending may round differently: 255 at
    // alpha 128 is near 0x80, not bound to be it.
    for (const int shift : {0, 8, 16})
      EXPECT_NEAR(static_cast<int>((got >> shift) & 0xff),
                  static_cast<int>((e.rgb >> shift) & 0xff), 2)
          << e.what << std::hex << " got 0x" << got;
  }
}

// Each tick moves, turns, scales or fades something over pictures that stay,
// so that most frames are drawn again only in parts.
void PartsTimer() { ++gScene.ticks; }

// `ticks` ticks of `draw`, each tick counted in gScene.ticks; every frame
// drawn in parts is checked against it drawn whole (a difference stops the
// program). Answers the last frame.
Shot HeadlessTest::RunVerified(int ticks, OE_Proc init, OE_Proc draw) {
  // Switched on for this run alone and off again below, as the environment outlives the test.
  setenv("OMEGA_VERIFY_REDRAW", "1", 1);
  const std::string file = Path("verified.png");
  Run("tick " + std::to_string(ticks) + "\nshot " + file + "\n", nullptr, init, PartsTimer, draw);
  unsetenv("OMEGA_VERIFY_REDRAW");
  return Shot(file);
}

// Drawn from gScene.ticks alone, so a frame drawn a second time for the comparison comes out the
// same.
void PartsDraw() {
  const int t = gScene.ticks;
  SSprite_Draw(gScene.stripes, 0, 0, 1024, 768, 255, 0, 1);  // opaque, over the whole frame
  SSprite_Draw(gScene.halves, 100, 100, 64, 64, 255, 0, 1);
  SSprite_Draw(gScene.halves, 200, 100, 160, 120, 200, 0, 1);    // scaled
  // Moves 9 pixels a tick but is 16 wide, so its old and new places overlap.
  SSprite_Draw(gScene.red, 90 + 9 * t, 130, 16, 16, 255, 0, 1);  // crosses both
  SSprite_Draw(gScene.white, 400, 300, 40, 12, 255, 7 * t, 1);   // turned by the renderer
  // Whole-number division: the picture stays put for three ticks, then jumps by a quarter turn.
  SSprite_Draw(gScene.halves, 500, 300, 32, 32, 255, 90 * (t / 3), 1);
  FX_SetBlendMode(1);
  // The alpha climbs by 40 and wraps round; at tick 32 it is 1280 % 256 = 0, so the sprite
  // vanishes for a frame.
  SSprite_Draw(gScene.blue, 600, 300, 48, 48, (t * 40) % 256, 0, 1);
  FX_SetBlendMode(0);
  FX_SetColorMix(t % 2 ? 0x00ff00 : 0xff00ff);
  // Overlaps the glow above, so a change in either reaches the other.
  SSprite_Draw(gScene.large, 620, 320, 100, 100, 255, 0, 9);
  Pr2D_Line(700, 500, 700 + 13 * t, 560 - 5 * t, 0xffff00, 255, 0);
  Pr2D_Rect(100 + 4 * t, 500, 30, 20, 0x00ffff, 180, t % 3 == 0);
  Pr2D_Pixel(800 + t, 100, 0xffffff, 255);
  // Shown for two ticks and gone for two, so the commands after it change their place in the list.
  if (t % 4 < 2) Text_Draw(gScene.font, 300, 600, "AAA", 2.0f, 0, 255, 0xff8000);
  SSprite_Draw(gScene.red, 1016 - t, 760, 16, 16, 255, 0, 1);  // partly off the frame
}

TEST_F(HeadlessTest, FramesDrawnAgainInPartsMatchThemDrawnWhole) {
  WriteTga("red.tga", 8, 8, Solid(64, 0xffff0000));
  WriteTga("white.tga", 8, 8, Solid(64, 0xffffffff));
  WriteTga("blue.tga", 8, 8, Solid(64, 0xff000080));
  std::vector<uint32_t> halves;
  // The yellow half is half transparent here, so drawing it twice over the same ground would show.
  for (int i = 0; i < 64; ++i) halves.push_back(i % 8 < 4 ? 0xff0000ff : 0x80ffff00);
  WriteTga("halves.tga", 8, 8, halves);
  std::vector<uint32_t> stripes;
  // Bands of 8 rows in two colours, at the size of the frame, so that a piece of background put
  // back at the wrong height can be seen.
  for (int i = 0; i < 1024 * 768; ++i)
    stripes.push_back(i / 1024 % 16 < 8 ? 0xff203040 : 0xff405060);
  WriteTga("stripes.tga", 1024, 768, stripes);
  WriteTga("large.tga", 300, 300, Solid(300 * 300, 0xffffffff));
  WriteFont();
  const Shot shot = RunVerified(40, RenderInit, PartsDraw);
  ASSERT_TRUE(shot.loaded());
  // After 40 ticks the sprite starts at 90 + 360 = 450, and the point is 8 pixels inside it.
  EXPECT_EQ(shot.rgb(90 + 9 * 40 + 8, 138), 0xff0000u);  // the moving sprite, last seen there
  // x 443 was covered at tick 39 (441 to 456) and is free at tick 40. Rows 138 and 200 lie in
  // bands of the same colour (138 % 16 = 10, 200 % 16 = 8), so both must show plain background.
  EXPECT_EQ(shot.rgb(90 + 9 * 39 + 2, 138), shot.rgb(90 + 9 * 39 + 2, 200));  // gone from before
}

void ModeInit() {
  gScene.red = Tex_LoadFromFile((gScene.dir + "/red.tga").c_str(), -1, 266);
  gScene.font = Text_LoadFontFromFile((gScene.dir + "/font_menu.tga").c_str(),
                                      (gScene.dir + "/font_menu.ofi").c_str(), -1, 266);
}

// The first tick goes full screen, the second to an 800 x 600 window scaled.
void ModeTimer() {
  if (++gScene.ticks == 1) {
    OE_ChangeScreenOptions(1024, 768, 32, 0, true, true);
    EXPECT_NE(OE_GetOptions()->fullScreen, 0);
    EXPECT_GT(OE_GetOptions()->desktopWidth, 0);
    EXPECT_GT(OE_GetOptions()->desktopHeight, 0);
  } else {
    // The virtual size is given before the window shrinks, so that the drawing calls can go on
    // using 1024 x 768 coordinates.
    OE_SetResolutionDependence(1024, 768);
    OE_Enable(4);
    OE_ChangeScreenOptions(800, 600, 32, 0, false, false);
    EXPECT_EQ(OE_GetOptions()->fullScreen, 0);
  }
}

void ModeDraw() {
  // Half of the virtual width, 512, becomes 512 * 800 / 1024 = 400 in the window; the test looks 5
  // pixels to either side of that edge.
  SSprite_Draw(gScene.red, 0, 0, 512, 768, 255, 0, 1);
  Text_Draw(gScene.font, 1016, 760, "A", 1.0f, 0, 255, 0xffffff);
}

TEST_F(HeadlessTest, ChangingTheScreenModeKeepsTexturesAndFontsAndScalesTheVirtualScreen) {
  WriteTga("red.tga", 8, 8, Solid(64, 0xffff0000));
  WriteFont();
  // The shot follows the second tick, so textures and font loaded at the start have been through
  // both mode changes.
  Run("tick 2\nshot " + Path("scaled.png") + "\n", nullptr, ModeInit, ModeTimer, ModeDraw);
  const Shot shot(Path("scaled.png"));
  ASSERT_TRUE(shot.loaded());
  ASSERT_EQ(shot.w(), 800);
  ASSERT_EQ(shot.h(), 600);
  // The left half of the virtual screen is the left half of the window.
  EXPECT_EQ(shot.rgb(10, 300), 0xff0000u);
  EXPECT_EQ(shot.rgb(395, 590), 0xff0000u);
  EXPECT_EQ(shot.rgb(405, 300), 0x000000u);
  // The glyph in the virtual screen's bottom-right corner lands in the window's.
  EXPECT_EQ(shot.rgb(796, 596), 0xffffffu);
}

void ScaledInit() {
  // The pictures are loaded before the mode changes, so they too must outlast it.
  RenderInit();
  OE_SetResolutionDependence(1024, 768);
  OE_Enable(4);
  OE_ChangeScreenOptions(800, 600, 32, 0, false, false);
}

// Two pieces that meet in the virtual screen; the first moves down a pixel a tick.
void ScaledDraw() {
  // Both pieces have an edge at 134, which scales to 134 * 800 / 1024 = 104.7. They meet if each
  // edge is scaled from its position rather than the width on its own.
  SSprite_Draw(gScene.white, 101, 100 + gScene.ticks, 33, 40, 255, 0, 1);
  SSprite_Draw(gScene.white, 134, 100, 33, 40, 255, 0, 1);
}

TEST_F(HeadlessTest, PiecesThatMeetStillMeetWhenTheVirtualScreenIsScaled) {
  WriteTga("white.tga", 8, 8, Solid(64, 0xffffffff));
  // Not drawn in this test; RenderInit loads them all the same.
  for (const auto* name : {"red.tga", "blue.tga", "halves.tga", "stripes.tga", "large.tga"})
    WriteTga(name, 8, 8, Solid(64, 0xff000000));
  WriteFont();
  // The moving piece makes parts of the scaled frame be drawn again, so the verified redraw covers
  // the scaling too.
  const Shot shot = RunVerified(3, ScaledInit, ScaledDraw);
  ASSERT_TRUE(shot.loaded());
  ASSERT_EQ(shot.w(), 800);
  // Scaled one by one, the first would end at 78 + 25 and the second begin at 104.
  for (const int x : {90, 103, 104, 120}) EXPECT_EQ(shot.rgb(x, 95), 0xffffffu) << x;
  EXPECT_EQ(shot.rgb(140, 95), 0x000000u);
}

// The first frame: an opaque picture over the whole frame, then a red
// sprite at alpha 0. The second: a picture over the whole frame with a
// transparent hole, which must show the cleared frame, not the first one.
void ClearInit() {
  gScene.white = Tex_LoadFromFile((gScene.dir + "/white.tga").c_str(), -1, 266);
  // This slot holds the picture with the hole.
  gScene.halves = Tex_LoadFromFile((gScene.dir + "/holed.tga").c_str(), -1, 266);
  gScene.red = Tex_LoadFromFile((gScene.dir + "/red.tga").c_str(), -1, 266);
}

void ClearTimer() { ++gScene.ticks; }

void ClearDraw() {
  // The shots fall after ticks 1 and 2, so the two branches are one frame each.
  if (gScene.ticks == 1) {
    SSprite_Draw(gScene.white, 0, 0, 1024, 768, 255, 0, 1);
    SSprite_Draw(gScene.red, 0, 0, 64, 64, 0, 0, 1);
    FX_SetBlendMode(1);
    SSprite_Draw(gScene.red, 64, 0, 64, 64, 0, 0, 1);
    FX_SetBlendMode(0);
  } else {
    SSprite_Draw(gScene.halves, 0, 0, 1024, 768, 255, 0, 1);
  }
}

TEST_F(HeadlessTest, TheFrameIsClearedUnderAnythingButAnOpaquePictureCoveringItAll) {
  WriteTga("white.tga", 8, 8, Solid(64, 0xffffffff));
  WriteTga("red.tga", 8, 8, Solid(64, 0xffff0000));
  std::vector<uint32_t> holed(64, 0xff00ff00);  // green, its left half transparent
  // The hole is white at alpha 0 and the first frame is white as well, so either a forgotten clear
  // or an ignored alpha would show white where black is expected.
  for (int i = 0; i < 64; ++i)
    if (i % 8 < 4) holed[static_cast<std::size_t>(i)] = 0x00ffffff;
  WriteTga("holed.tga", 8, 8, holed);
  Run("tick\nshot " + Path("first.png") + "\ntick\nshot " + Path("second.png") + "\n", nullptr,
      ClearInit, ClearTimer, ClearDraw);
  const Shot first(Path("first.png")), second(Path("second.png"));
  ASSERT_TRUE(first.loaded() && second.loaded());
  // x 10 lies under the red sprite drawn normally (0 to 63), x 70 under the additive one (64 to
  // 127).
  EXPECT_EQ(first.rgb(10, 10), 0xffffffu) << "a sprite at alpha 0 draws nothing";
  EXPECT_EQ(first.rgb(70, 10), 0xffffffu) << "an additive sprite at alpha 0 draws nothing";
  EXPECT_EQ(first.rgb(1023, 767), 0xffffffu);
  EXPECT_EQ(second.rgb(10, 400), 0x000000u) << "the hole shows the cleared frame";
  // Stretched to 1024, the picture's opaque right half begins at x 512.
  EXPECT_EQ(second.rgb(1000, 400), 0x00ff00u);
}

// ---- screen modes ----

TEST_F(HeadlessTest, AModeThatCannotBeOpenedFallsBackToTheDefaultWindow) {
  // Run would ask for a 1024 x 768 window, so this test sets the script and the screen mode itself
  // and registers no procedures.
  setenv("OMEGA_SCRIPT", Write("script.txt", "tick 1\nshot " + Path("fallback.png") + "\n").c_str(),
         1);
  OE_SetScreenOptions(100000, 100000, 32, 0, false, true);
  // Started before OE_Init, which opens the window and prints the message.
  testing::internal::CaptureStderr();
  OE_Init(16, 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the screen mode 100000 x 100000 cannot be opened"), std::string::npos)
      << said;
  const Shot shot(Path("fallback.png"));
  ASSERT_TRUE(shot.loaded());
  EXPECT_EQ(shot.w(), 1024);
  EXPECT_EQ(shot.h(), 768);
}

// A mode change asking for vertical sync must not slow the driver down to
// the display's rate.
void VSyncTimer() {
  OE_ChangeScreenOptions(800, 600, 32, 0, false, true);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(omega::engine().renderer.get(), &info);
  // A renderer with vertical sync adds 1000, so a total of 3 after three ticks proves that the
  // loop ran each tick and that none of them found it on.
  gScene.ticks += (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? 1000 : 1;
}

TEST_F(HeadlessTest, TheDriverNeverWaitsForVerticalSyncEvenAfterAModeChange) {
  Run("tick 3\n", nullptr, nullptr, VSyncTimer, nullptr);
  EXPECT_EQ(gScene.ticks, 3);
}

}  // namespace
