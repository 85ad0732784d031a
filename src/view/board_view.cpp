#include "view/board_view.h"

#include <algorithm>

#include "engine/engine.h"
#include "puzzle/game_LEVEL.h"
#include "puzzle/hint.h"
#include "screens/gui_BUTTONS.h"
#include "start/MAIN.h"
#include "start/uRes.h"

namespace {

constexpr int32_t kDiamondSize = 64;
constexpr int32_t kHalfStep = 32;
constexpr int32_t kGlowSize = 48;
constexpr int32_t kTintedDraw = OE_FxDraw | OE_FxTint;
constexpr uint32_t kOpenTint = 0x11FFFF;
constexpr uint32_t kUsedTint = 0xFFFF11;
constexpr uint32_t kUnvisitedTint = 0xA0A0A0;

// Visits every half-step cell (x, y), x outer.
template <typename Visit>
void ForEachHalfStep(Visit visit) {
  for (int32_t x = 0; x <= 2 * board.width - 2; ++x)
    for (int32_t y = 0; y <= 2 * board.height - 2; ++y) visit(x, y);
}

// The top-left corner of a half-step cell's 32-pixel square.
int32_t CellLeft(int32_t x) { return board.originX + kHalfStep * x + kHalfStep / 2; }
int32_t CellTop(int32_t y) { return board.originY + kHalfStep * y + kHalfStep / 2; }
int32_t CentreX(int32_t x) { return board.originX + kHalfStep * x + kHalfStep; }
int32_t CentreY(int32_t y) { return board.originY + kHalfStep * y + kHalfStep; }
// The top-left corner of a diamond's 48-pixel picture.
int32_t DiamondLeft(int32_t column) { return board.originX + kDiamondSize * column + 8; }
int32_t DiamondTop(int32_t row) { return board.originY + kDiamondSize * row + 8; }

// The glows and the ring run the trail's animation, one frame per beam texture.
void DrawGlow(int32_t left, int32_t top, int32_t size, int32_t alpha) {
  oe.ASprite_Draw(ecircle, left, top, size, size, board.laserFrame / 5 + 1, alpha, 0, OE_FxDraw);
}

void DrawBeam(int32_t left, int32_t top, int32_t angle) {
  oe.SSprite_Draw(laser[board.laserFrame / 5], left, top, kHalfStep, kHalfStep, 255, angle,
                  OE_FxDraw);
}

// The beam texture is vertical; horizontal steps turn it by 90 degrees.
void DrawTrailStep(int32_t x, int32_t y, const LinkCell& cell) {
  const int32_t cx = CentreX(x), cy = CentreY(y);
  if (x < cell.nextX) DrawBeam(cx, cy - 16, 90);
  if (x > cell.nextX) DrawBeam(cx - 32, cy - 16, 90);
  if (y < cell.nextY) DrawBeam(cx - 16, cy, 0);
  if (y > cell.nextY) DrawBeam(cx - 16, cy - 32, 0);
}

bool HoldsDiamond(int32_t x, int32_t y) {
  return x % 2 == 0 && y % 2 == 0 && board.diamonds.at(x / 2, y / 2).kind != EmptyNode;
}

void DrawLinkMark(int32_t x, int32_t y, uint8_t state) {
  if (state == Closed) return;
  oe.FX_SetColorMix(state == Open ? kOpenTint : kUsedTint);
  oe.SSprite_Draw(maker, CentreX(x) - 8, CentreY(y) - 8, 16, 16, 255, 0, kTintedDraw);
}

// Not visited: darkened by the grey colour mix; picked: full colour; lit: animated.
void DrawDiamond(int32_t column, int32_t row, const DiamondCell& cell) {
  const int32_t frame = cell.state == Lit ? board.litFrame / 3 : 1;
  const int32_t flags = cell.state == Off ? kTintedDraw : OE_FxDraw;
  oe.ASprite_Draw(sm_gem[cell.kind], DiamondLeft(column), DiamondTop(row), kGlowSize, kGlowSize,
                  frame, 255, 0, flags);
}

void DrawPickGlows() {
  oe.FX_SetBlendMode(OE_BlendGlow);
  for (int32_t i = 0; i < std::min(board.pickCount, 2); ++i)
    DrawGlow(DiamondLeft(board.picks[i].column), DiamondTop(board.picks[i].row), kGlowSize, 255);
  oe.FX_SetBlendMode(OE_BlendNormal);
}

// The hover rectangle lies one pixel higher than the cell's own square.
void DrawHoverGlows() {
  ForEachHalfStep([](int32_t x, int32_t y) {
    const OE_Rect hover{CellLeft(x), CellTop(y) - 1, kHalfStep, kHalfStep};
    if (!oe.Col_PointInAABB(cursorX, cursorY, &hover)) return;
    oe.FX_SetBlendMode(OE_BlendGlow);
    DrawGlow(hover.x - 8, hover.y - 8, kGlowSize, 255 - board.glowAlpha);
    oe.FX_SetBlendMode(OE_BlendNormal);
  });
}

// The next step of a hint glows as the hover does, pulsing.
void DrawHintGlow() {
  if (hintGlow.ticksLeft <= 0) return;
  oe.FX_SetBlendMode(OE_BlendGlow);
  DrawGlow(CellLeft(hintGlow.x) - 8, CellTop(hintGlow.y) - 9, kGlowSize, HintGlowAlpha());
  oe.FX_SetBlendMode(OE_BlendNormal);
}

// The glow marks the UFO's logical cell, not its gliding position.
void DrawUfoGlow() {
  DrawGlow(board.originX + kHalfStep * board.ufoX + 8, board.originY + kHalfStep * board.ufoY + 8,
           kGlowSize, board.glowAlpha);
}

// A new ring starts at the UFO's cell; a growing one stays where it began and fades.
void DrawRing() {
  if (board.ringSize == 0) {
    board.ringX = board.ufoX;
    board.ringY = board.ufoY;
  }
  const int32_t size = board.ringSize;
  DrawGlow(CentreX(board.ringX) - size / 2, CentreY(board.ringY) - size / 2, size,
           (256 - 2 * size) % 256);
}

// The 64-pixel frames are drawn at half size, centred on the cell the UFO is passing.
void DrawUfo() {
  oe.ASprite_Draw(UFO, board.originX + board.ufoPixelX + 16, board.originY + board.ufoPixelY + 16,
                  kHalfStep, kHalfStep, board.ufoFrame, 255, 0, OE_FxDraw);
}

}  // namespace

bool IsDiamondKind(int32_t kind) { return kind >= 0 && kind < static_cast<int32_t>(sm_gem.size()); }

void DrawBoard() {
  if (!board.Loaded()) return;
  DrawBoardFrame(board.originX, board.originY, kDiamondSize * board.width,
                 kDiamondSize * board.height);
  DrawTrail();
  DrawLinkMarks();
  DrawDiamonds();
  DrawHoverGlows();
  DrawHintGlow();
  oe.FX_SetBlendMode(OE_BlendGlow);
  DrawUfoGlow();
  DrawRing();
  oe.FX_SetBlendMode(OE_BlendNormal);
  DrawUfo();
}

void DrawTrail() {
  ForEachHalfStep([](int32_t x, int32_t y) {
    const LinkCell& cell = board.links.at(x, y);
    if (cell.nextX != -1) DrawTrailStep(x, y, cell);
  });
}

void DrawLinkMarks() {
  ForEachHalfStep([](int32_t x, int32_t y) {
    if (!HoldsDiamond(x, y)) DrawLinkMark(x, y, board.links.at(x, y).state);
  });
}

void DrawDiamonds() {
  oe.FX_SetColorMix(kUnvisitedTint);
  for (int32_t column = 0; column < board.width; ++column)
    for (int32_t row = 0; row < board.height; ++row) {
      const DiamondCell& cell = board.diamonds.at(column, row);
      if (IsDiamondKind(cell.kind)) DrawDiamond(column, row, cell);
    }
  DrawPickGlows();
}
