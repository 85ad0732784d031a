/*
 * Parses a font description into a table of glyphs indexed by character byte, and walks texts over
 * that table. Parsing is all or nothing: one malformed line discards the whole font. Placing and
 * measuring move the pen by the same rule, which lets a caller measure the start of a line to find
 * where the pen stands after it.
 */
#include "font_layout.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace omega {
namespace {

constexpr char kNewLine = '\r';

std::optional<Glyph> ParseGlyph(std::istringstream& fields, int& code) {
  Glyph glyph;
  if (!(fields >> code >> glyph.x >> glyph.y >> glyph.w >> glyph.h >> glyph.xOffset >>
        glyph.yOffset >> glyph.advance))
    return std::nullopt;
  // The code becomes an index into the 256 glyphs, so this check keeps ParseLine inside the array.
  // Offsets and advance may be negative.
  if (code < 0 || code > 255 || glyph.w < 0 || glyph.h < 0) return std::nullopt;
  return glyph;
}

// Trailing blanks pass, but one more word fails the line: "height 12 px" is refused.
bool NothingLeft(std::istringstream& fields) {
  std::string rest;
  return !(fields >> rest);
}

// Reads one line into `font`; answers false when it is malformed.
bool ParseLine(const std::string& line, FontDescription& font) {
  std::istringstream fields(line);
  std::string word;
  if (!(fields >> word) || word.starts_with('#')) return true;
  if (word == "height") return fields >> font.height && font.height >= 0 && NothingLeft(fields);
  if (word != "char") return false;
  int code = 0;
  const auto glyph = ParseGlyph(fields, code);
  if (!glyph || !NothingLeft(fields)) return false;
  // A second line for the same code replaces the first.
  font.glyphs[static_cast<std::size_t>(code)] = *glyph;
  return true;
}

// One line without its end, whether that is \n or \r\n.
bool ReadLine(std::istringstream& lines, std::string& line) {
  if (!std::getline(lines, line)) return false;
  if (line.ends_with('\r')) line.pop_back();
  return true;
}

// How far the pen moves past a glyph; in floats, so that an advance near the
// integer limits does not overflow.
float Advance(const Glyph& glyph, float scale, int step) {
  return (static_cast<float>(glyph.advance) + static_cast<float>(step)) * scale;
}

}  // namespace

std::optional<FontDescription> ParseOfi(std::string_view text) {
  std::istringstream lines{std::string(text)};
  std::string line;
  if (!ReadLine(lines, line) || line != "ofi 1") return std::nullopt;
  FontDescription font;
  while (ReadLine(lines, line))
    if (!ParseLine(line, font)) return std::nullopt;
  return font;
}

void LayOutText(const FontDescription& font, float x, float y, std::string_view text, float scale,
                int step, const std::function<void(const Glyph&, const GlyphBox&)>& place) {
  float pen = x;
  for (const char c : text) {
    // Only \r breaks a line; \n is looked up as glyph 10 like other bytes.
    if (c == kNewLine) {
      pen = x;
      y += static_cast<float>(font.height) * scale;
      continue;
    }
    // Where char is signed, byte 224 would be index -32 without the cast.
    const auto& glyph = font.glyphs[static_cast<unsigned char>(c)];
    // An empty glyph, such as a space without a picture, is not placed but still moves the pen.
    if (glyph.w > 0 && glyph.h > 0)
      place(glyph, {pen + static_cast<float>(glyph.xOffset) * scale,
                    y + static_cast<float>(glyph.yOffset) * scale,
                    static_cast<float>(glyph.w) * scale, static_cast<float>(glyph.h) * scale});
    pen += Advance(glyph, scale, step);
  }
}

// The width comes from pen positions, not glyph boxes, and counts the step after the last glyph
// too: two glyphs of advance 8 with step 1 at scale 2 give 36. An empty text gives 0.
float TextWidth(const FontDescription& font, std::string_view text, float scale, int step) {
  float widest = 0, pen = 0;
  for (const char c : text) {
    if (c == kNewLine) {
      pen = 0;
      continue;
    }
    pen += Advance(font.glyphs[static_cast<unsigned char>(c)], scale, step);
    widest = std::max(widest, pen);
  }
  return widest;
}

}  // namespace omega
