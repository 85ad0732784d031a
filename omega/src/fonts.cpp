// Bitmap fonts: a picture and its .ofi description.
#include <cmath>

#include "engine_state.h"
#include "files.h"

namespace omega {
namespace {

// An unreadable file and a malformed one both end as the default description, height 0 and empty
// glyphs, so the caller has no failure to handle.
FontDescription ReadDescription(const char* file) {
  const auto text = ReadFile(file ? file : "");
  const auto description = text ? ParseOfi(*text) : std::nullopt;
  return description.value_or(FontDescription{});
}

// Clamped before the cast, which would otherwise wrap: 300 becomes 255, not 44. Line breaks still
// use the full height in the layout.
uint8_t HeightByte(int height) { return static_cast<uint8_t>(std::clamp(height, 0, 255)); }

}  // namespace

void DrawText(Font& font, float x, float y, std::string_view text, float scale, int32_t step,
              int32_t alpha, uint32_t color) {
  const DrawStyle style{.alpha = alpha, .tint = color & 0xffffff};
  // LayOutText passes on only glyphs with a positive size, which DrawTexturePart relies on when it
  // divides by the part's width and height.
  LayOutText(font.layout, x, y, text, scale, step, [&](const Glyph& glyph, const GlyphBox& box) {
    DrawTexturePart(font.image, {glyph.x, glyph.y, glyph.w, glyph.h}, {box.x, box.y, box.w, box.h},
                    style);
  });
}

}  // namespace omega

using omega::engine;

// A font whose files cannot be read still gives a record: height 0, drawing nothing.
extern "C" OE_Font Text_LoadFontFromFile(const char* image, const char* description,
                                         int32_t transparency, int32_t flags) {
  // Read first, because the record's height comes from it. The braces below evaluate in order, so
  // that height is taken before the layout is moved away.
  auto layout = omega::ReadDescription(description);
  auto font =
      std::make_unique<omega::Font>(omega::Font{{omega::HeightByte(layout.height)},
                                                omega_trace::BaseName(image ? image : ""),
                                                omega::LoadTexture(image, transparency, flags),
                                                std::move(layout)});
  engine().fonts.push_back(std::move(font));
  // The handle is the address of the record inside the font. Each font has its own allocation, so
  // the address holds while the vector grows.
  return &engine().fonts.back()->record;
}

extern "C" void Text_Draw(OE_Font font, int32_t x, int32_t y, const char* text, float scale,
                          int32_t step, int32_t alpha, uint32_t color) {
  omega::TraceCall("Text_Draw", font, x, y, text, scale, step, alpha, color);
  auto* found = omega::FindFont(font);
  if (found && text && engine().renderer)
    omega::DrawText(*found, static_cast<float>(x), static_cast<float>(y), text, scale, step, alpha,
                    color);
}

// Needs no renderer, so a text can be measured before the window opens. Halves round away from
// zero: 10.5 gives 11.
extern "C" int32_t Text_GetWidth(OE_Font font, const char* text, float scale, int32_t step) {
  const auto* found = omega::FindFont(font);
  if (!found || !text) return 0;
  return static_cast<int32_t>(std::lround(omega::TextWidth(found->layout, text, scale, step)));
}

// Ends every font handle given out so far.
extern "C" void Text_FreeFontAll() { engine().fonts.clear(); }
