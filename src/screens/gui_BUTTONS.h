// Immediate-mode widgets. A widget is one call made every frame with its
// position: it draws itself, tests the cursor and calls its action.
// Buttons are split: DrawButton in the drawing procedure, HandleButton in the
// update tick, both with the same id and rectangle.
#pragma once

#include <cstdint>
#include <string>

#include "omega_api.h"

using Action = void (*)();

// The widget Enter acts on, and the one the hover sound last played for.
extern int32_t focusId;
extern int32_t prevFocusId;

OE_Rect MakeRect(int32_t x, int32_t y, int32_t w, int32_t h);
bool PointInRect(int32_t px, int32_t py, const OE_Rect& rect);

void DrawButton(int32_t id, int32_t x, int32_t y, const std::string& caption, int32_t w,
                int32_t h, bool enabled, int32_t alpha);
void HandleButton(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, Action action);
void DrawFrame(int32_t x, int32_t y, int32_t w, int32_t h);
void DrawBoardFrame(int32_t x, int32_t y, int32_t w, int32_t h);
void DrawCheckBox(int32_t x, int32_t y, int32_t alpha, bool& value, int32_t size);
// direction 0 points right (placed right of its value), 1 left.
void DrawSpinArrow(int32_t direction, int32_t x, int32_t y, int32_t alpha, Action rightAction,
                   Action leftAction, int32_t size);
