// The bitmap fonts: glyphs of a DejaVu face rasterised with FreeType for
// every printable cp1251 byte, styled, packed into one image and described
// in an .ofi file.
#pragma once

#include "output.h"

namespace bake {

// Writes font_menu, font_gmenu + font_ymenu (sharing font_cmenu.ofi),
// font_game and font_console with their descriptions.
void BakeFonts(Output& out, const std::filesystem::path& fontDir);

}  // namespace bake
