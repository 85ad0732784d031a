// The game's icon: the saucer over a lit diamond on a tile of deep space.
#pragma once

#include "output.h"

namespace bake {

// The icon sizes of the desktop's hicolor theme.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon at one size, drawn for that size (not scaled down from a larger one).
Canvas PaintIcon(int size);

// icons/hicolor/<N>x<N>/apps/vantrel.png for every size, and Data/GFX/icon.png,
// the window's icon.
void BakeIcons(Output& out);

}  // namespace bake
