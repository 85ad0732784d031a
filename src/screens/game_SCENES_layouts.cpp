// The drawing side of the screen flow: every screen's layout, the dialogs and
// the cursor.
#include "screens/game_SCENES_layouts.h"

#include "engine/engine.h"
#include "puzzle/game_LEVEL.h"
#include "records/highscore.h"
#include "records/player_INFO.h"
#include "screens/game_SCENES.h"
#include "screens/game_SCENES_buttons.h"
#include "screens/screen_table.h"
#include "start/MAIN.h"
#include "start/random.h"
#include "start/settings.h"
#include "start/uRes.h"
#include "view/board_view.h"
#include "view/game_HUD.h"
#include "view/uParticles.h"

namespace {

// The coordinates in this file are written for a 1024 by 768 area; centring, the background and
// the veil all take their size from these two constants.
constexpr int32_t kScreenWidth = 1024;
constexpr int32_t kScreenHeight = 768;
constexpr uint32_t kWhite = 0xFFFFFF;
// Bounds the index into mapPoints, so that table must hold at least this many points.
constexpr int32_t kMarkerCount = 30;

// ---- Text ----

int32_t TextWidth(OE_Font font, const std::string& text, float scale = 1.0f) {
  return oe.Text_GetWidth(font, text.c_str(), scale, 0);
}

// Text is drawn opaque and white, so callers highlight it by choosing another font rather than
// another colour.
void DrawText(OE_Font font, int32_t x, int32_t y, const std::string& text, float scale = 1.0f) {
  oe.Text_Draw(font, x, y, text.c_str(), scale, 0, 255, kWhite);
}

// X of a text of width w centred on the screen, and centred on X c.
int32_t CentredX(int32_t w) { return (kScreenWidth - w) / 2; }
// Halving the width first can land one pixel away from CentredX: for w = 101 and c = 512 this
// gives 462, while CentredX gives 461.
int32_t CentredOnX(int32_t c, int32_t w) { return c - w / 2; }

void DrawCentred(int32_t y, const std::string& text) {
  DrawText(font_menu, CentredX(TextWidth(font_menu, text)), y, text);
}

void DrawCentredOn(int32_t c, int32_t y, const std::string& text) {
  DrawText(font_menu, CentredOnX(c, TextWidth(font_menu, text)), y, text);
}

// A title in font_ymenu at scale 1.5, centred by the width in `measureFont`.
void DrawTitle(const std::string& text, OE_Font measureFont) {
  DrawText(font_ymenu, CentredX(TextWidth(measureFont, text, 1.5f)), 144, text, 1.5f);
}

// ---- Pieces ----

void DrawPicture(OE_Texture texture, const OE_Rect& r, int32_t alpha = 255) {
  oe.SSprite_Draw(texture, r.x, r.y, r.w, r.h, alpha, 0, OE_FxDraw);
}

// DrawButton gives the focus to an enabled button under the cursor, so this drawing loop also
// moves focusId. Passing enabled = false shows the whole row disabled and leaves the focus alone.
void DrawButtons(std::span<const ButtonRow> buttons, bool enabled = true) {
  for (const ButtonRow& b : buttons)
    DrawButton(b.id, b.rect.x, b.rect.y, b.caption, b.rect.w, b.rect.h, enabled && b.Active(), 255);
}

// Halos are drawn before the buttons they surround, so the glow lies beneath the button pictures.
struct Halo {
  OE_Rect rect;  // centred on its button
  int32_t alpha;
};

void DrawHalos(OE_Texture texture, std::span<const Halo> halos) {
  for (const Halo& h : halos) DrawPicture(texture, h.rect, h.alpha);
}

void DrawFrameRect(const OE_Rect& r) { DrawFrame(r.x, r.y, r.w, r.h); }

// ---- Main menu ----

constexpr Halo kMainMenuHalos[] = {
    {{128, 384, 320, 128}, 255},  // "Adventure"
    {{8, 520, 272, 112}, 155},    // "Options"
    {{296, 520, 272, 112}, 155},  // "Help"
    {{128, 640, 320, 128}, 155},  // "Exit"
};

// Only the font changes on hover. No focus is taken and the action is not called here, and while
// cursorBlocked is set CursorIn answers false, so the text stays in font_menu.
void DrawFrameButton(const FrameButton& b) {
  DrawFrameRect(b.rect);
  DrawText(CursorIn(b.rect) ? font_ymenu : font_menu, b.rect.x + 32, b.rect.y + 18, b.text);
}

// ---- Options ----

constexpr OE_Rect kBigFrame{224, 96, 576, 576};

struct Line {
  const char* text;
  int32_t y;
};

constexpr Line kOptionLabels[] = {
    {"Resolution:", 224}, {"BPP:", 272},          {"FullScreen:", 320},
    {"VSync:", 368},      {"Sound Volume:", 416}, {"Music Volume:", 464},
};

// The value is a function rather than a string, so each frame shows the current setting. The two
// actions stand in the order right, left, the same order DrawSpinArrow takes them in.
struct ValueRow {
  int32_t y;
  std::string (*value)();
  Action right, left;
};

const ValueRow kValueRows[] = {
    {224,
     [] {
       return std::to_string(settings.screenWidth) + "x" + std::to_string(settings.screenHeight);
     },
     NextResolution, PrevResolution},
    {272, [] { return std::to_string(settings.bitsPerPixel) + " Bit"; }, ToggleDepth, ToggleDepth},
    {416, [] { return std::to_string(settings.soundVolume) + "%"; }, SoundVolumeUp,
     SoundVolumeDown},
    {464, [] { return std::to_string(settings.musicVolume) + "%"; }, MusicVolumeUp,
     MusicVolumeDown},
};

// The member pointer lets the table be constant while DrawCheckBox still receives a reference to
// the live setting. A click therefore changes settings directly, during the drawing.
struct CheckBoxSpot {
  int32_t x, y;
  bool Settings::*flag;
};

constexpr CheckBoxSpot kCheckBoxes[] = {
    {620, 312, &Settings::fullScreen},
    {620, 360, &Settings::vSync},
    {480, 408, &Settings::soundOn},
    {480, 456, &Settings::musicOn},
};

// Both arrows get the same pair of actions, and the direction argument picks one. They span X 528
// to 752, so the value centred on 640 stands midway. It is drawn before the arrows react, so a
// click shows its new value in the next frame.
void DrawValueRow(const ValueRow& row) {
  DrawCentredOn(640, row.y, row.value());
  DrawSpinArrow(0, 720, row.y, 255, row.right, row.left, 32);
  DrawSpinArrow(1, 528, row.y, 255, row.right, row.left, 32);
}

// ---- Help ----

constexpr Line kHelpLines[] = {
    {"Use the arrow keys or mouse clicks to move", 208},
    {"UFO along the grid.", 240},
    {"To complete the level you must \"turn on\" each", 272},
    {"diamond on the field. You have to pick three", 304},
    {"of the same kind before choosing a new diamond.", 336},
    {"Press \"CANCEL\" or \"BACKSPACE\" to go back when", 384},
    {"you've chosen wrong way.", 416},
    {"Press \"RESTART\" or \"R\" to restart the level when", 464},
    {"you don't know how to make the right step.", 496},
    {"Press \"H\" for a hint, at the cost of 20 points.", 544},
};

// ---- Play and the screens over it ----

constexpr Halo kPlayHalos[] = {
    {{-8, 504, 192, 88}, 255},
    {{-8, 584, 192, 88}, 255},
    {{-8, 664, 192, 88}, 255},
};

// The black veil of the intro: fading in from 100 to 50, out from 49 to 1.
int32_t VeilAlpha(int32_t countdown) {
  // Each step changes the alpha by 5.1. A countdown of 100 gives 255 - 255 = 0 and 50 gives 255;
  // then 49 gives 250 + 1 = 251 and 1 gives 5 + 1 = 6. The countdown must stay within 0 to 100:
  // 101 would already give a negative alpha.
  if (countdown >= 50) return 255 - oe.M_Round((countdown - 50) * 2.55f * 2);
  return oe.M_Round(countdown * 2.55f * 2) + 1;
}

constexpr OE_Rect kDialogFrame{272, 224, 480, 320};

// The screen passed must be the question's own, because its table row supplies the answer buttons.
// X 512 is the middle of the frame: 272 + 480 / 2.
void DrawQuestion(ScreenId screen, const std::string& question) {
  DrawFrameRect(kDialogFrame);
  // Two-line questions too: the engine measures the widest line.
  DrawCentredOn(512, 320, question);
  DrawButtons(ScreenOf(screen).buttons);
}

// ---- Level map ----

std::string PlayerSummary() {
  return "Player " + player.name + "\r" + "Level: " + std::to_string(player.level) + "\r" +
         "Score: " + std::to_string(player.score) + "\r" +
         "Lifes: " + std::to_string(player.lives) + "\r";
}

// Markers with an index below the player's level use the makery picture: at level 3 these are
// markers 0, 1 and 2. Subtracting 8 centres the 16-pixel picture on its map point.
void DrawMarkers() {
  for (int32_t i = 0; i < kMarkerCount; ++i) {
    const MapPoint& p = mapPoints[static_cast<std::size_t>(i)];
    oe.SSprite_Draw(i < player.level ? makery : maker, p.x - 8, p.y - 8, 16, 16, 255, 0, OE_FxDraw);
  }
}

// Also safe for a link grid that does not match the diamonds.
bool DiamondAt(const Grid<DiamondCell>& diamonds, int32_t column, int32_t row) {
  // The bounds tests must come before at(), which is then reached only with indices below the
  // grid's size. Negative indices are not tested, so callers must pass values from 0 up.
  return column < diamonds.columns && row < diamonds.rows &&
         diamonds.at(column, row).kind != EmptyNode;
}

// A miniature of the board on a 12-pixel grid, centred on (672, 662).
void DrawPreview() {
  // Needs a loaded board, which DrawLevelMap checks first. With 8 columns the frame starts at X
  // (160 - 96) / 2 + 580 = 612 and is 120 wide, so its middle is 672.
  const Grid<DiamondCell>& diamonds = board.diamonds;
  const int32_t w = diamonds.columns, h = diamonds.rows;
  DrawBoardFrame((160 - 12 * w) / 2 + 580, (160 - 12 * h) / 2 + 570, 12 * w + 24, 12 * h + 24);
  // The origin of the first 9-pixel gem. With 8 columns left is 626, so the gem centres run from
  // 630 to 714, again with their middle at 672.
  const int32_t left = (148 - 12 * w) / 2 + 600, top = (148 - 12 * h) / 2 + 592;
  for (int32_t c = 0; c < w; ++c)
    for (int32_t r = 0; r < h; ++r) {
      const uint8_t kind = diamonds.at(c, r).kind;
      // This test keeps the index inside sm_gem; a cell of any other kind draws no gem.
      if (kind < sm_gem.size())
        oe.ASprite_Draw(sm_gem[kind], left + 12 * c, top + 12 * r, 9, 9, 1, 255, 0, OE_FxDraw);
    }
  // Open and used links as dots; a dot on a diamond's cell would hide under it.
  for (int32_t x = 0; x < board.links.columns; ++x)
    for (int32_t y = 0; y < board.links.rows; ++y) {
      // The link grid is twice as fine as the diamond grid, 6 pixels a step against 12, so link
      // (2c, 2r) falls on diamond (c, r). Link column 3 lands at offset 22, between the diamond
      // centres at 16 and 28. Only links with both indices even can therefore be covered by a gem.
      const bool underDiamond = x % 2 == 0 && y % 2 == 0 && DiamondAt(diamonds, x / 2, y / 2);
      if (!underDiamond && board.links.at(x, y).state != Closed)
        oe.Pr2D_Pixel(left + 4 + 6 * x, top + 4 + 6 * y, 0xFFFF, 255);
    }
}

// ---- Results ----

struct ResultRow {
  // One row pairs the player's own figure, reached through a member pointer, with the function
  // that fetches the best record for the same figure.
  const char* label;
  int32_t y;  // of the label; the values stand 32 below
  int32_t PlayerProgress::*own;
  BestRecord (*best)();
};

constexpr ResultRow kResultRows[] = {
    {"Level score ", 288, &PlayerProgress::levelScore, GetBestLevelScore},
    {"Move score", 352, &PlayerProgress::moveScore, GetBestMoveScore},
    {"Scores ", 416, &PlayerProgress::score, GetBestScore},
};

void DrawResultRow(const ResultRow& row) {
  // Fetched once per row in each drawn frame, so the holder and the value shown come from the same
  // record.
  const BestRecord best = row.best();
  DrawText(font_menu, 288, row.y, row.label);
  DrawText(font_ymenu, 288, row.y + 32, std::to_string(player.*row.own));
  // Every "Best " ends at X 746.
  DrawText(font_gmenu, 746 - TextWidth(font_menu, "Best "), row.y, "Best ");
  DrawText(font_menu, 512, row.y + 32, best.holder + " - " + std::to_string(best.value));
}

// ---- Dialogs and cursor ----

void DrawDialogButton() {
  // Only draws the button and lets it take the focus. The action belongs to HandleButton in the
  // update tick, which must use the same id and rectangle.
  const OE_Rect& r = kDialogButtonRect;
  DrawButton(kDialogButtonId, r.x, r.y, kOk, r.w, r.h, true, 255);
}

// A flickering caret right after the typed text.
void DrawCaret() {
  // Centred text of width w ends at (1024 + w) / 2: for w = 100 it runs from 462 to 562. With
  // nothing typed the caret stands at 512.
  const int32_t x = (kScreenWidth + TextWidth(font_menu, typedNickname)) / 2;
  // Without a loaded font the height falls back to 0, which avoids reading through a null pointer.
  const int32_t halfHeight = (font_menu ? font_menu->charHeight : 0) / 2;
  // A new random choice in each drawn frame makes the caret either invisible or fully opaque.
  const int32_t alpha = Random(2) == 0 ? 0 : 255;
  oe.Pr2D_Line(x, 384 - halfHeight, x, 384 + halfHeight, kWhite, alpha, 0);
}

void DrawNicknameDialog() {
  DrawFrameRect(kDialogFrame);
  DrawCentred(320, nicknamePrompt);
  DrawCentred(368, typedNickname);
  DrawCaret();
  DrawDialogButton();
}

void DrawMessageDialog() {
  DrawFrameRect(kDialogFrame);
  DrawCentredOn(512, 320, messageText);
  DrawDialogButton();
}

// Must test the same strings as DrawDialog; otherwise a dialog could appear while the widgets
// beneath it still answer the cursor.
bool DialogOpen() { return !nicknamePrompt.empty() || !messageText.empty(); }

// The nickname dialog takes precedence: if both strings are set, the message appears only once the
// prompt is empty.
void DrawDialog() {
  if (!nicknamePrompt.empty())
    DrawNicknameDialog();
  else if (!messageText.empty())
    DrawMessageDialog();
}

// Every screen but the start screen, with the cursor on top.
void DrawShownScreen() {
  DrawPicture(background, {0, 0, kScreenWidth, kScreenHeight});
  // Only the front widgets answer the cursor: not those of the screen behind,
  // nor any beneath an open dialog, so the focus stays where the front put it.
  if (const auto behind = ScreenOf(currentScreen).behind) {
    // The screen behind is painted first so that the current one covers it. Just one level is
    // followed: DrawLayout does not look at that screen's own behind entry.
    cursorBlocked = true;
    DrawLayout(*behind);
  }
  // Plain assignment also lifts the block set for the screen behind, unless a dialog is open.
  cursorBlocked = DialogOpen();
  DrawLayout(currentScreen);
  // Must be cleared before DrawDialog, or the OK button could not take the focus from the cursor.
  // HandleButton reads the same flag through CursorIn, so leaving it set would also block mouse
  // presses in the update tick.
  cursorBlocked = false;
  DrawDialog();
  oe.SSprite_Draw(cursor, cursorX, cursorY, 32, 32, 255, 0, OE_FxDraw);
}

}  // namespace

// EndWidgetFrame runs last on both paths, after the widgets have had their chance at the click.
// The start screen thus discards a waiting click too, instead of passing it on to the next screen.
void DrawScreen() {
  if (currentScreen == ScreenId::Start)
    oe.Pr2D_Rect(0, 0, kScreenWidth, kScreenHeight, 0, 255, 1);  // black, without cursor
  else
    DrawShownScreen();
  EndWidgetFrame();
}

// A screen whose table row has no layout draws nothing here.
void DrawLayout(ScreenId screen) {
  if (const Action layout = ScreenOf(screen).layout) layout();
}

// ---- Layouts ----

void DrawMainMenu() {
  DrawPicture(logo, {0, 0, 1024, 317});
  constexpr OE_Rect logoCorner{809, 705, 215, 63};
  DrawPicture(zentrapo_a, logoCorner);
  // The second picture is laid over the first with logoGlow as its alpha. The blend mode must
  // return to normal afterwards, or the halos and buttons drawn next would use the glow blending
  // as well.
  oe.FX_SetBlendMode(OE_BlendGlow);
  DrawPicture(zentrapo_b, logoCorner, logoGlow);
  oe.FX_SetBlendMode(OE_BlendNormal);
  DrawHalos(Button_oreol, kMainMenuHalos);
  // Behind the options, help and quit screens the buttons show disabled.
  DrawButtons(ScreenOf(ScreenId::MainMenu).buttons, currentScreen == ScreenId::MainMenu);
  // Measured anew in each frame, so the frames follow a change of the player's name.
  for (const FrameButton& b : MeasureFrameButtons()) DrawFrameButton(b);
}

// The arrows and check boxes act while they are drawn, so this layout can change settings. Behind
// another screen or under a dialog, cursorBlocked prevents that.
void DrawOptions() {
  DrawFrameRect(kBigFrame);
  DrawTitle("Options", font_menu);
  for (const Line& label : kOptionLabels) DrawText(font_menu, 272, label.y, label.text);
  for (const ValueRow& row : kValueRows) DrawValueRow(row);
  for (const CheckBoxSpot& box : kCheckBoxes)
    DrawCheckBox(box.x, box.y, 255, settings.*box.flag, 40);
  DrawButtons(ScreenOf(ScreenId::Options).buttons);
}

void DrawHelp() {
  DrawFrameRect(kBigFrame);
  DrawTitle("Help", font_ymenu);
  for (const Line& line : kHelpLines) DrawText(font_menu, 272, line.y, line.text);
  DrawButtons(ScreenOf(ScreenId::Help).buttons);
}

// The order sets the layers: the panel lies lowest, halos lie under their buttons, and particles
// come last so that they pass over the board.
void DrawPlay() {
  DrawPlayPanel();
  DrawHalos(Button_oreol2, kPlayHalos);
  DrawButtons(ScreenOf(ScreenId::Play).buttons);
  if (board.Loaded()) DrawBoard();
  DrawParticles();
}

void DrawLevelIntro() {
  oe.Pr2D_Rect(0, 0, kScreenWidth, kScreenHeight, 0, VeilAlpha(introCountdown), 1);
}

// The frame must be drawn before the summary and the preview, which both lie inside it.
void DrawLevelMap() {
  DrawButtons(ScreenOf(ScreenId::LevelMap).buttons);
  DrawMarkers();
  DrawFrameRect({256, 568, 512, 192});
  DrawText(font_menu, 288, 600, PlayerSummary());
  if (board.Loaded()) DrawPreview();
}

void DrawResults() {
  DrawFrameRect({256, 128, 512, 512});
  const std::string level = "Level: " + std::to_string(player.level);
  DrawText(font_ymenu, CentredX(TextWidth(font_menu, level)), 160, level);
  DrawCentred(224, "Your results " + player.name);
  for (const ResultRow& row : kResultRows) DrawResultRow(row);
  DrawButtons(ScreenOf(ScreenId::Results).buttons);
}

// The question layouts take no arguments, so that each can stand in the screen table as an Action;
// each passes its own screen id on to DrawQuestion.
void DrawQuitQuestion() { DrawQuestion(ScreenId::QuitQuestion, "Do you realy want to quit?"); }
void DrawRestartQuestion() {
  DrawQuestion(ScreenId::RestartQuestion, "Do you realy want to restart?");
}
void DrawMenuQuestion() {
  DrawQuestion(ScreenId::MenuQuestion, "Do you realy want \rexit to main menu?");
}
