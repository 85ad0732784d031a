// The buttons the scripts press, where the screens put them, and the ticks of
// the screens that wait.
#pragma once

#include "script.h"

namespace e2e {

constexpr Rect kDialogOk{432, 432, 160, 64};
constexpr Rect kAdventure{160, 416, 256, 64};
constexpr Rect kOptions{32, 544, 224, 64};
constexpr Rect kHelp{320, 544, 224, 64};
constexpr Rect kExit{160, 672, 256, 64};
constexpr Rect kOptionsCancel{272, 560, 192, 64};
constexpr Rect kOptionsApply{560, 560, 192, 64};
constexpr Rect kHelpOk{416, 576, 192, 64};
constexpr Rect kQuestionYes{308, 432, 160, 64};
constexpr Rect kMapPlay{784, 696, 224, 64};
constexpr Rect kLevelMapMenu{16, 696, 224, 64};
constexpr Rect kPlayMenu{8, 520, 160, 56};
constexpr Rect kResultsOk{448, 544, 128, 64};

constexpr int kStartScreenTicks = 10;
constexpr int kIntroTicks = 100;

}  // namespace e2e
