#include "view/game_HUD.h"

#include <string>

#include "engine/engine.h"
#include "puzzle/game_LEVEL.h"
#include "records/player_INFO.h"
#include "screens/gui_BUTTONS.h"
#include "start/uRes.h"
#include "view/board_view.h"

namespace {

constexpr int32_t kTextY = 32;
constexpr int32_t kBarX = 488, kBarY = 88, kBarWidth = 512, kBarHeight = 32;
constexpr int32_t kSlotCount = 3;
constexpr int32_t kSlotSpacing = 64;

std::string Number(int32_t value) { return oe.U_IntToStr(value); }

int32_t TextWidth(const std::string& text) {
  return oe.Text_GetWidth(font_game, text.c_str(), 1.0f, 0);
}

void DrawText(const std::string& text, int32_t x) {
  oe.Text_Draw(font_game, x, kTextY, text.c_str(), 1.0f, 0, 255, 0xFFFFFF);
}

// Centred in the frame that starts at frameX and is frameWidth wide.
void DrawCentredText(const std::string& text, int32_t frameX, int32_t frameWidth) {
  DrawText(text, frameX + (frameWidth - TextWidth(text)) / 2);
}

// The filling shows the left shownProgress pixels of its texture, unstretched.
void DrawProgressBar() {
  const int32_t filled = board.shownProgress;
  oe.CSprite_Draw(BarP, kBarX, kBarY, filled, kBarHeight, 0, 0, filled, kBarHeight, 255, 0,
                  OE_FxDraw);
  oe.SSprite_Draw(Bar, kBarX, kBarY, kBarWidth, kBarHeight, 255, 0, OE_FxDraw);
}

void DrawSlotBoxes() {
  for (int32_t i = 0; i < kSlotCount; ++i)
    oe.SSprite_Draw(CheckBox_Off, 534 + kSlotSpacing * i, 20, 64, 64, 255, 0, OE_FxDraw);
}

// The slot diamonds sparkle in step with the lit diamonds on the board.
void DrawSlotDiamonds(int32_t kind, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    oe.ASprite_Draw(sm_gem[kind], 542 + kSlotSpacing * i, 28, 48, 48, board.litFrame / 3, 255, 0,
                    OE_FxDraw);
}

}  // namespace

void DrawPlayPanel() {
  DrawFrame(8, 8, 272, 96);
  DrawFrame(288, 8, 176, 96);
  DrawFrame(472, 8, 544, 128);
  DrawCentredText("Score: " + Number(player.shownScore), 8, 272);
  DrawCentredText("Lifes: " + Number(player.lives), 288, 176);
  DrawProgressBar();
  const std::string threes = Number(board.tripleCount) + " / " + Number(board.tripleGoal);
  DrawText(threes, 936 - TextWidth(threes));
  DrawSlotBoxes();
  if (IsDiamondKind(board.pickKind)) DrawSlotDiamonds(board.pickKind, board.pickCount);
  // Right after a three, until the next pick, all slots show the kind just completed.
  if (IsDiamondKind(board.lastTripleKind) && board.pickCount == 0)
    DrawSlotDiamonds(board.lastTripleKind, kSlotCount);
}

void EaseShownScore() {
  int32_t& shown = player.shownScore;
  const int32_t score = player.score;
  if (score > shown) ++shown;
  if (score < shown) shown -= score < shown - 10 ? 10 : 1;
  if (score > shown + 10) shown += 10;
}
