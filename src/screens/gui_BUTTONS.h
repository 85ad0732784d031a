// Immediate-mode widgets. A widget is one call made every frame with its
// position: it draws itself, tests the cursor and calls its action.
// Buttons are split: DrawButton in the drawing procedure, HandleButton in the
// update tick, both with the same id and rectangle.
#pragma once

#include <cstdint>
#include <string>

#include "omega_api.h"

using Action = void (*)();

// ---- Focus ----
// The widget Enter acts on, and the one the hover sound last played for.
extern int32_t focusId;
extern int32_t prevFocusId;
// While set, the widgets treat the cursor as absent: no focus taken, no hover
// look, no click. The drawing sets it for the layouts lying behind the current
// screen or beneath an open dialog, so only the front widgets answer the cursor.
extern bool cursorBlocked;

// ---- Rectangles ----
OE_Rect MakeRect(int32_t x, int32_t y, int32_t w, int32_t h);
bool PointInRect(int32_t px, int32_t py, const OE_Rect& rect);
// The cursor of this tick inside the rectangle; false while cursorBlocked.
bool CursorIn(const OE_Rect& rect);

// ---- Buttons ----
// Draws the button's look; an enabled button under the cursor takes the focus.
void DrawButton(int32_t id, int32_t x, int32_t y, const std::string& caption, int32_t w, int32_t h,
                bool enabled, int32_t alpha);
// Fires the action on Enter while focused, or on a mouse press inside.
void HandleButton(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, Action action);

// ---- Frames (draw only) ----
// Nine-piece frame of r1/r2/r3 over a dark panel.
void DrawFrame(int32_t x, int32_t y, int32_t w, int32_t h);
// The same with rs1/rs2/rs3 (the level preview's look).
void DrawBoardFrame(int32_t x, int32_t y, int32_t w, int32_t h);

// ---- Check box and arrow (draw and react in one call) ----
// They react to Mouse_Click in the drawing, while the buttons and the update
// tick use Mouse_Press: each latch has one side, so a click reaches each side
// once. EndWidgetFrame ends every drawn frame and uses up a click that no
// widget of the frame took, so a stale click never toggles a box later.
// Toggles `value` on a click inside; grows 5 % while hovered.
void DrawCheckBox(int32_t x, int32_t y, int32_t alpha, bool& value, int32_t size);
// direction 0 points right (placed right of its value) and calls rightAction on
// a click; 1 points left and calls leftAction.
void DrawSpinArrow(int32_t direction, int32_t x, int32_t y, int32_t alpha, Action rightAction,
                   Action leftAction, int32_t size);
void EndWidgetFrame();
