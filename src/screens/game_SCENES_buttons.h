// A row of a screen's button table (the screen's row in screen_table.h holds
// it), shared by the update tick (HandleButton) and the drawing (DrawButton),
// which walk it in the same order.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "omega_api.h"
#include "screens/game_SCENES.h"
#include "screens/gui_BUTTONS.h"

struct ButtonRow {
  int32_t id;
  OE_Rect rect;
  const char* caption;
  Action action;
  // The button is enabled and handled only while this answers true.
  bool (*condition)() = nullptr;

  bool Active() const { return condition == nullptr || condition(); }
};

// The main menu's frame buttons: a frame with a text, answering the mouse only.
struct FrameButton {
  std::string text;
  OE_Rect rect;  // the frame, which is also the hover and click rectangle
  Action action;
};

// Their rectangles follow the measured widths of the texts (and the name).
std::array<FrameButton, 4> MeasureFrameButtons();

// The OK button of the message and nickname dialogs.
inline constexpr int32_t kDialogButtonId = 100;
inline constexpr OE_Rect kDialogButtonRect{432, 432, 160, 64};
inline constexpr const char* kOk = "\xCE\xEA";
