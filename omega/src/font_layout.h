// Bitmap font descriptions (.ofi files) and the placing of a text's glyphs.
//
// An .ofi file is text, one item per line:
//   ofi 1
//   height H
//   char CODE X Y W H XOFF YOFF ADVANCE
// CODE is the Windows-1251 byte; X Y W H the glyph's rectangle in the image;
// XOFF YOFF where it is drawn from the pen at the top of the line; ADVANCE
// how far the pen then moves. Lines starting with # are comments.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

namespace omega {

struct Glyph {
  int x = 0, y = 0, w = 0, h = 0;
  int xOffset = 0, yOffset = 0, advance = 0;
};

struct FontDescription {
  int height = 0;
  std::array<Glyph, 256> glyphs{};  // characters without a line stay empty
};

// Answers nothing when the text is not a well-formed description.
std::optional<FontDescription> ParseOfi(std::string_view text);

struct GlyphBox {
  float x, y, w, h;
};

// Calls `place` for every glyph of `text` with where it goes on the screen.
void LayOutText(const FontDescription& font, float x, float y, std::string_view text, float scale,
                int step, const std::function<void(const Glyph&, const GlyphBox&)>& place);

// How far the pen moves on the longest line of `text`.
float TextWidth(const FontDescription& font, std::string_view text, float scale, int step);

}  // namespace omega
