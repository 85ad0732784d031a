/*
 * Follows an ofi font description from its text to measured and placed glyphs. ParseOfi turns the
 * text into a FontDescription, which TextWidth and LayOutText then read with the same advances,
 * scale, step and carriage returns. The FontTest case takes the same description through files and
 * the Text_ functions, and so needs the engine fixture.
 */
#include <string>
#include <vector>

#include "fixtures.h"

namespace {

// After the code, a char line gives x, y, w, h, the two offsets and the advance: B is cut from
// (10, 0) at 8 x 20, drawn (1, 2) away from the pen, and moves the pen by 9.
constexpr const char* kOfi =
    "ofi 1\n"
    "# a small test font\n"
    "height 20\n"
    "char 65 0 0 10 20 0 0 12\n"    // A
    "char 66 10 0 8 20 1 2 9\n"     // B
    "char 206 18 0 14 20 0 0 15\n"  // О of Windows-1251
    "char 32 0 0 0 0 0 0 6\n";      // blank: nothing to draw

omega::FontDescription Font() { return omega::ParseOfi(kOfi).value(); }

TEST(Ofi, DescribesHeightAndGlyphs) {
  const auto font = Font();
  EXPECT_EQ(font.height, 20);
  const auto& b = font.glyphs['B'];
  EXPECT_EQ((std::vector{b.x, b.y, b.w, b.h, b.xOffset, b.yOffset, b.advance}),
            (std::vector{10, 0, 8, 20, 1, 2, 9}));
  EXPECT_EQ(font.glyphs[206].advance, 15);
  // A code without a char line has advance 0, so it takes no room in a text.
  EXPECT_EQ(font.glyphs['C'].advance, 0);
  EXPECT_TRUE(omega::ParseOfi("ofi 1\r\nheight 5\r\nchar 65 0 0 1 1 0 0 1\r\n"));
}

TEST(Ofi, RejectsMalformedDescriptions) {
  for (const char* text :
       {"", "ofi 2\nheight 5\n", "height 5\n", "ofi 1\nheight\n", "ofi 1\nchar 256 0 0 1 1 0 0 1\n",
        "ofi 1\nchar 65 0 0 -1 1 0 0 1\n", "ofi 1\nchar 65 0 0 1 1 0 0\n",
        "ofi 1\nchar 65 0 0 1 1 0 0 1 9\n", "ofi 1\nglyph 65\n"})
    EXPECT_FALSE(omega::ParseOfi(text)) << text;
}

// The step is added after each character, the last one included: AB with step 3 is (12 + 3) + (9 +
// 3) = 27. In A\rAAB the lines are 12 and 33 wide, and the wider one counts.
TEST(TextWidth, MeasuresTheWidestLine) {
  const auto font = Font();
  const struct {
    const char* text;
    float scale;
    int step;
    float width;
  } cases[] = {
      {"", 1, 0, 0},        {"AB", 1, 0, 21},     {"AB", 2, 0, 42},
      {"AB", 1, 3, 27},     {"A B", 1, 0, 27},    {"A\rAAB", 1, 0, 33},
      {"AAB\rA", 1, 0, 33}, {"\xCE\r", 1, 0, 15}, {"C", 1, 0, 0},  // a character without a line
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(omega::TextWidth(font, c.text, c.scale, c.step), c.width) << c.text;
}

TEST(TextWidth, AnAdvanceNearTheIntegerLimitsDoesNotOverflow) {
  const auto font = omega::ParseOfi("ofi 1\nheight 1\nchar 65 0 0 1 1 0 0 2147483647\n").value();
  // The advance plus the step of 1 no longer fits a signed 32-bit integer, so a sum kept in one
  // would turn negative.
  EXPECT_GT(omega::TextWidth(font, "A", 1, 1), 2e9f);
  int placed = 0;
  omega::LayOutText(font, 0, 0, "AA", 1, 1, [&](const omega::Glyph&, const omega::GlyphBox& box) {
    EXPECT_GE(box.x, 0);
    ++placed;
  });
  EXPECT_EQ(placed, 2);
}

TEST(TextLayout, PlacesGlyphsFromThePenAndStartsLinesAtCarriageReturns) {
  std::vector<std::vector<float>> boxes;
  // The space is blank and C has no char line, so five printable characters give just three boxes.
  omega::LayOutText(Font(), 100, 50, "AB\rB C", 2, 1,
                    [&](const omega::Glyph&, const omega::GlyphBox& box) {
                      boxes.push_back({box.x, box.y, box.w, box.h});
                    });
  const std::vector<std::vector<float>> expected{
      {100, 50, 20, 40},           // A at the pen
      {100 + 26 + 2, 54, 16, 40},  // B after (12 + 1) * 2, offset (1, 2) * 2
      {102, 94, 16, 40},           // second line, 20 * 2 lower
  };
  EXPECT_EQ(boxes, expected);
}

using FontTest = fixtures::EngineTest;

TEST_F(FontTest, TheRecordStartsWithTheHeightAndMissingFilesGiveAnEmptyFont) {
  const auto image = WriteTga("f.tga", 32, 20, std::vector<uint32_t>(32 * 20, 0xffffffff));
  const auto ofi = Write("f.ofi", kOfi);
  const OE_Font font = Text_LoadFontFromFile(image.c_str(), ofi.c_str(), -1, 266);
  ASSERT_NE(font, nullptr);
  // The handle also works as a pointer to a record whose first byte is the character height.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(font)[0], 20);
  EXPECT_EQ(Text_GetWidth(font, "AB\rA", 1.0f, 0), 21);
  EXPECT_EQ(Text_GetWidth(font, "AB", 1.5f, 0), 32);  // 31.5 rounds away from zero

  const OE_Font missing = Text_LoadFontFromFile("none.tga", "none.ofi", -1, 266);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->charHeight, 0);
  EXPECT_EQ(Text_GetWidth(missing, "AB", 1.0f, 0), 0);
  Text_FreeFontAll();
  // The old handle may still be passed once the fonts are freed, and then measures 0.
  EXPECT_EQ(Text_GetWidth(font, "AB", 1.0f, 0), 0);
}

}  // namespace
