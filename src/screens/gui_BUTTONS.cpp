#include "screens/gui_BUTTONS.h"

#include <algorithm>
#include <array>

#include "audio/music.h"
#include "engine/engine.h"
#include "start/MAIN.h"
#include "start/settings.h"
#include "start/uRes.h"

int32_t focusId = 1;
int32_t prevFocusId = 1;
bool cursorBlocked = false;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// One button, frame by frame. D is DrawButton in the drawing procedure, H is
// HandleButton in the update tick; both run for every button of the screen.
//
//   what happens                    | D: focusId  | D: look   | H: action
//   --------------------------------+-------------+-----------+-------------------------
//   cursor moves onto the button    | := id       | focused   | -
//   mouse 1 goes down inside        | id          | pressed   | fires once (Mouse_Press)
//   mouse 1 held inside             | id          | pressed   | -
//   mouse 1 released                | id          | focused   | -
//   cursor leaves (focus stays)     | id          | focused   | -
//   Enter goes down, focused        | id          | pressed   | fires once (Key_Press)
//   Enter held, focused             | id          | pressed   | -
//   cursor onto another button      | := other    | plain     | -
//   disabled, or cursorBlocked      | unchanged   | disabled/ | - (H is not called for a
//                                   |             | as above  |   disabled button)
//
// The frame loop plays the hover sound when focusId differs from prevFocusId
// and then copies it, so the sound plays once per change of focus. Key_Press
// is asked only by the focused button and Mouse_Press only by a button under
// the cursor, so a press is used up by the button it is meant for.
enum class Look { Disabled, Plain, Focused, Pressed };

// The behaviour: hit-test, take the focus, work out the look.
Look ButtonBehaviour(int32_t id, const OE_Rect& rect, bool enabled) {
  if (!enabled) return Look::Disabled;
  if (CursorIn(rect)) {
    focusId = id;
    return oe.Mouse_Down(OE_MouseLeft) ? Look::Pressed : Look::Focused;
  }
  if (focusId == id) return oe.Key_Down(OE_KeyEnter) ? Look::Pressed : Look::Focused;
  return Look::Plain;
}

struct LookStyle {
  OE_Texture texture;
  OE_Font font;
  int32_t offset;  // the pressed look sinks by 2 pixels
  bool opaque;     // the lit looks ignore the caller's alpha
};

LookStyle StyleOf(Look look) {
  const std::array<LookStyle, 4> styles{{
      {Button_Disabled, font_menu, 0, false},
      {Button_Simple, font_menu, 0, false},
      {Button_Focused, font_gmenu, 0, true},
      {Button_Pressed, font_gmenu, 2, true},
  }};
  return styles[static_cast<std::size_t>(look)];
}

void DrawButtonLook(Look look, const OE_Rect& rect, const std::string& caption, int32_t alpha) {
  const LookStyle style = StyleOf(look);
  const int32_t shift = style.offset;
  oe.SSprite_Draw(style.texture, rect.x + shift, rect.y + shift, rect.w, rect.h,
                  style.opaque ? 255 : alpha, 0, OE_FxDraw);
  // Widths and centring always use font_menu's metrics.
  const int32_t textWidth = oe.Text_GetWidth(font_menu, caption.c_str(), 1.0f, 0);
  const int32_t charHeight = font_menu ? font_menu->charHeight : 0;
  const int32_t textX = rect.x + rect.w / 2 - textWidth / 2;
  const int32_t textY = rect.y + (rect.h - charHeight) / 2;
  oe.Text_Draw(style.font, textX + shift, textY + shift, caption.c_str(), 1.0f, 0, 255, kWhite);
}

struct FramePieces {
  OE_Texture corner, verticalEdge, horizontalEdge;
};

// Frames smaller than 64 in a direction keep their corners (which then
// overlap) and give the edges of that direction a length of 0.
void DrawNinePieceFrame(const FramePieces& pieces, int32_t x, int32_t y, int32_t w, int32_t h) {
  const int32_t right = x + w - 32, bottom = y + h - 32;
  const int32_t edgeWidth = std::max(w - 64, 0), edgeHeight = std::max(h - 64, 0);
  oe.Pr2D_Rect(x + 8, y + 8, std::max(w - 16, 0), std::max(h - 16, 0), 0, 155, 1);
  oe.SSprite_Draw(pieces.corner, x, y, 32, 32, 255, 0, OE_FxDraw);
  oe.SSprite_Draw(pieces.corner, x, bottom, 32, 32, 255, 0, OE_FxDraw | OE_FxMirrorY);
  oe.SSprite_Draw(pieces.corner, right, y, 32, 32, 255, 0, OE_FxDraw | OE_FxMirrorX);
  oe.SSprite_Draw(pieces.corner, right, bottom, 32, 32, 255, 0,
                  OE_FxDraw | OE_FxMirrorX | OE_FxMirrorY);
  oe.SSprite_Draw(pieces.verticalEdge, x, y + 32, 32, edgeHeight, 255, 0, OE_FxDraw);
  oe.SSprite_Draw(pieces.verticalEdge, right, y + 32, 32, edgeHeight, 255, 0,
                  OE_FxDraw | OE_FxMirrorX);
  oe.SSprite_Draw(pieces.horizontalEdge, x + 32, y, edgeWidth, 32, 255, 0, OE_FxDraw);
  oe.SSprite_Draw(pieces.horizontalEdge, x + 32, bottom, edgeWidth, 32, 255, 0,
                  OE_FxDraw | OE_FxMirrorY);
}

void PlayWidgetSound(OE_Sound sound) { PlaySound(sound, settings.soundVolume); }

}  // namespace

OE_Rect MakeRect(int32_t x, int32_t y, int32_t w, int32_t h) { return {x, y, w, h}; }

bool PointInRect(int32_t px, int32_t py, const OE_Rect& rect) {
  return oe.Col_PointInAABB(px, py, &rect);
}

bool CursorIn(const OE_Rect& rect) { return !cursorBlocked && PointInRect(cursorX, cursorY, rect); }

void DrawButton(int32_t id, int32_t x, int32_t y, const std::string& caption, int32_t w, int32_t h,
                bool enabled, int32_t alpha) {
  const OE_Rect rect = MakeRect(x, y, w, h);
  DrawButtonLook(ButtonBehaviour(id, rect, enabled), rect, caption, alpha);
}

void HandleButton(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, Action action) {
  const bool fired = (focusId == id && oe.Key_Press(OE_KeyEnter)) ||
                     (CursorIn(MakeRect(x, y, w, h)) && oe.Mouse_Press(OE_MouseLeft));
  if (!fired) return;
  PlayWidgetSound(button);
  action();
}

void DrawFrame(int32_t x, int32_t y, int32_t w, int32_t h) {
  DrawNinePieceFrame({r1, r2, r3}, x, y, w, h);
}

void DrawBoardFrame(int32_t x, int32_t y, int32_t w, int32_t h) {
  DrawNinePieceFrame({rs1, rs2, rs3}, x, y, w, h);
}

void DrawCheckBox(int32_t x, int32_t y, int32_t alpha, bool& value, int32_t size) {
  const OE_Texture picture = value ? CheckBox_On : CheckBox_Off;
  const bool hovered = CursorIn(MakeRect(x, y, size, size));
  if (hovered) oe.FX_SetScale(1.05f, 1.05f);
  oe.SSprite_Draw(picture, x, y, size, size, alpha, 0,
                  hovered ? OE_FxDraw | OE_FxScale : OE_FxDraw);
  if (!hovered || !oe.Mouse_Click(OE_MouseLeft)) return;
  PlayWidgetSound(check);
  value = !value;
}

void DrawSpinArrow(int32_t direction, int32_t x, int32_t y, int32_t alpha, Action rightAction,
                   Action leftAction, int32_t size) {
  const bool pointsLeft = direction == 1;
  const bool hovered = CursorIn(MakeRect(x, y, size, size));
  const int32_t mirror = pointsLeft ? OE_FxMirrorX : 0;
  // A slightly darkened arrow until the cursor is on it.
  if (!hovered) oe.FX_SetColorMix(0xE0E0E0);
  oe.SSprite_Draw(Spin, x, y, size, size, alpha, 0, OE_FxDraw | mirror | (hovered ? 0 : OE_FxTint));
  if (!hovered || !oe.Mouse_Click(OE_MouseLeft)) return;
  PlayWidgetSound(button);
  (pointsLeft ? leftAction : rightAction)();
}

void EndWidgetFrame() { oe.Mouse_Click(OE_MouseLeft); }
