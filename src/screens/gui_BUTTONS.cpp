#include "screens/gui_BUTTONS.h"

int32_t focusId = 1;
int32_t prevFocusId = 1;

OE_Rect MakeRect(int32_t x, int32_t y, int32_t w, int32_t h) { return {x, y, w, h}; }
bool PointInRect(int32_t, int32_t, const OE_Rect&) { return false; }
void DrawButton(int32_t, int32_t, int32_t, const std::string&, int32_t, int32_t, bool, int32_t) {}
void HandleButton(int32_t, int32_t, int32_t, int32_t, int32_t, Action) {}
void DrawFrame(int32_t, int32_t, int32_t, int32_t) {}
void DrawBoardFrame(int32_t, int32_t, int32_t, int32_t) {}
void DrawCheckBox(int32_t, int32_t, int32_t, bool&, int32_t) {}
void DrawSpinArrow(int32_t, int32_t, int32_t, int32_t, Action, Action, int32_t) {}
