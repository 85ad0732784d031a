// A screen is one row of the screen table (game_SCENES.cpp): what entering it
// does, its tick, its layout, its buttons and the screen drawn behind it.
// Adding or changing a screen is one row there.
#pragma once

#include <optional>
#include <span>

#include "screens/game_SCENES.h"
#include "screens/game_SCENES_buttons.h"

struct ScreenRow {
  ScreenId id;
  // EnterScreen runs it once the screen is current; nullptr: nothing more.
  Action entry;
  // ScreenTick runs it every tick; nullptr: the screen's buttons are handled.
  Action tick;
  // DrawLayout draws it; nullptr: the screen has no layout of its own.
  Action layout;
  // Handled by the tick and drawn by the layout, in this order.
  std::span<const ButtonRow> buttons;
  // Drawn first, its widgets blind to the cursor.
  std::optional<ScreenId> behind;
};

// The row of a screen.
const ScreenRow& ScreenOf(ScreenId screen);
