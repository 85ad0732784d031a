// The baked pictures load with the sizes and frame layouts the game uses, the
// masks and fonts keep their contracts, and a bake repeats itself exactly.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "start/asset_list.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGame = GAME_DIR;

// Lets unique_ptr release surfaces through SDL; it is not called for a null pointer.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Image = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Loads a picture the way the engine does (TGA by type, others by content),
// converted to 32-bit RGBA.
Image Load(const fs::path& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) return nullptr;
  // TGA files have no signature at their start, so SDL_image has to be told the type.
  const bool tga = path.extension() == ".tga";
  // The argument 1 makes SDL_image close rw, whether or not the load succeeds.
  Image raw(tga ? IMG_LoadTyped_RW(rw, 1, "TGA") : IMG_Load_RW(rw, 1));
  if (!raw) return nullptr;
  // The conversion makes a new surface; the raw one is freed on return.
  return Image(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

struct Pixel {
  Uint8 r, g, b, a;
};

Pixel At(const Image& image, int x, int y) {
  // Rows are pitch bytes apart, which may be more than 4 * w. Nothing checks the range, so x and y
  // must lie inside the image.
  const auto* row = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
  return {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
}

// A picture of the asset catalogue: its path in the game folder and the
// frame size the game cuts it into (0: one whole frame). A masked texture's
// mask file comes right after it, with the same frame size.
struct Picture {
  std::string path;
  int frameSize;
};

// Expands the game's own catalogue, so the test follows the list the game loads. Kinds without a
// picture to check here, the fonts and sounds, expand to nothing; a new kind needs its own
// PICTURE_ macro to compile.
std::vector<Picture> CataloguePictures() {
  using namespace assets;
  std::vector<Picture> list;
  const auto add = [&list](std::string_view folder, const std::string& file, int frameSize) {
    std::string path = std::string(folder).append(file);
    // The catalogue's paths use backslashes, which are no separators on Linux.
    std::ranges::replace(path, '\\', '/');
    list.push_back({path, frameSize});
  };
#define PICTURE(kind, name, ...) PICTURE_##kind(__VA_ARGS__)
#define PICTURE_ScreenFont(...)
#define PICTURE_Font(...)
#define PICTURE_Sound(...)
#define PICTURE_Texture(folder, file, transparency, flags, frameSize) add(folder, file, frameSize);
#define PICTURE_ScreenTexture PICTURE_Texture
#define PICTURE_MaskedTexture(folder, file, transparency, frameSize) \
  add(folder, file, frameSize);                                      \
  add(folder, MaskName(file), frameSize);
// The members of a plain set are whole pictures, so their frame size is 0.
#define PICTURE_TextureSet(count, folder, stem, digits, extension, ...) \
  for (std::size_t i = 0; i < count; ++i) add(folder, MemberName(stem, i, digits) + extension, 0);
#define PICTURE_MaskedSet(count, folder, stem, digits, extension, transparency, frameSize) \
  for (std::size_t i = 0; i < count; ++i) {                                                \
    const std::string file = MemberName(stem, i, digits) + extension;                      \
    add(folder, file, frameSize);                                                          \
    add(folder, MaskName(file), frameSize);                                                \
  }
  VANTREL_ASSETS(PICTURE)
#undef PICTURE
#undef PICTURE_ScreenFont
#undef PICTURE_Font
#undef PICTURE_Sound
#undef PICTURE_Texture
#undef PICTURE_ScreenTexture
#undef PICTURE_MaskedTexture
#undef PICTURE_TextureSet
#undef PICTURE_MaskedSet
  return list;
}

// The baked size of each catalogue picture by file name: width, height and
// the frames side by side in one strip. The button looks stretch, so any size
// of at least 32 x 32 does (-1).
struct Size {
  int width, height, frames;
};

// Keyed by the bare file name, so two catalogue files of the same name in different folders would
// share one entry.
std::map<std::string, Size> ExpectedSizes() {
  std::map<std::string, Size> sizes = {
      {"logo.tga", {1024, 317, 1}},      {"zentrapo_a.tga", {215, 63, 1}},
      {"zentrapo_b.tga", {215, 63, 1}},  {"cursor.tga", {32, 32, 1}},
      {"Bar.tga", {512, 32, 1}},         {"BarP.tga", {512, 32, 1}},
      {"CheckBox_Off.tga", {64, 64, 1}}, {"CheckBox_On.tga", {64, 64, 1}},
      {"Spin.tga", {32, 32, 1}},         {"Map.jpg", {1024, 768, 1}},
      {"maker.tga", {16, 16, 1}},        {"makery.tga", {16, 16, 1}},
      {"UFO.gif", {1152, 64, 18}},       {"UFO_.gif", {1152, 64, 18}},
      {"ecircle.jpg", {768, 128, 6}},    {"sparkle.tga", {32, 32, 1}},
  };
  for (const char* name : {"Button_Disabled", "Button_Simple", "Button_Pressed", "Button_Focused",
                           "Button_oreol", "Button_oreol2"})
    sizes[std::string(name) + ".tga"] = {-1, -1, 1};
  for (const char* name : {"r1", "r2", "r3", "rs1", "rs2", "rs3"})
    sizes[std::string(name) + ".tga"] = {32, 32, 1};
  for (int i = 0; i < 6; ++i) {
    sizes["back0" + std::to_string(i) + ".jpg"] = {1024, 768, 1};
    sizes["laser0" + std::to_string(i) + ".tga"] = {32, 32, 1};
  }
  // A strip of 960 pixels holds 20 frames of 48. The mask has the same layout, so that each frame
  // meets its own mask.
  for (int i = 0; i < 7; ++i) {
    sizes["sm_gem" + std::to_string(i) + ".gif"] = {960, 48, 20};
    sizes["sm_gem" + std::to_string(i) + "_.gif"] = {960, 48, 20};
  }
  return sizes;
}

// Compares the two lists both ways: a catalogue picture without an expected size fails, and so
// does an expected size that no catalogue entry uses.
TEST(BakedPictures, EveryCatalogueFileLoadsWithItsSizeAndFrames) {
  const auto sizes = ExpectedSizes();
  std::set<std::string> checked;
  for (const Picture& p : CataloguePictures()) {
    SCOPED_TRACE(p.path);
    const std::string file = fs::path(p.path).filename().string();
    const auto expected = sizes.find(file);
    // Must stop the test, because the entry is dereferenced below.
    ASSERT_NE(expected, sizes.end()) << "no expected size";
    checked.insert(file);
    const Image image = Load(kGame / p.path);
    ASSERT_TRUE(image) << IMG_GetError();
    const Size& size = expected->second;
    if (size.width < 0) {  // stretched looks: any size, but not empty
      EXPECT_GE(image->w, 32);
      EXPECT_GE(image->h, 32);
      continue;
    }
    EXPECT_EQ(image->w, size.width);
    EXPECT_EQ(image->h, size.height);
    // Ties the catalogue's frame size to the strip: 64 * 18 = 1152 for the UFO. A strip whose
    // frame size was left at 0 would be compared with 1152 * 18 and fail.
    EXPECT_EQ(image->w, (p.frameSize > 0 ? p.frameSize : size.width) * size.frames);
  }
  // Catches entries of the table that were never reached above.
  for (const auto& [file, size] : sizes) EXPECT_TRUE(checked.contains(file)) << file;
}

// The mask files and the picture they belong to.
std::vector<std::pair<std::string, std::string>> MaskedPictures() {
  // Written out by hand, so a new masked picture has to be added here to be covered by the mask
  // tests.
  std::vector<std::pair<std::string, std::string>> list = {
      {"Data/GFX/Common/UFO.gif", "Data/GFX/Common/UFO_.gif"}};
  for (int i = 0; i < 7; ++i) {
    const std::string base = "Data/GFX/Diamonds/Low/sm_gem" + std::to_string(i);
    list.push_back({base + ".gif", base + "_.gif"});
  }
  return list;
}

TEST(BakedPictures, MasksAreGreyWithTransparentFrameCornersAndOpaqueCentres) {
  for (const auto& [picture, mask] : MaskedPictures()) {
    SCOPED_TRACE(mask);
    const Image image = Load(kGame / mask);
    ASSERT_TRUE(image);
    // The frames are square, so the height of the strip is also the width of one frame.
    const int frame = image->h;
    for (int x0 = 0; x0 < image->w; x0 += frame) {
      for (const auto& [dx, dy] :
           {std::pair{0, 0}, {frame - 1, 0}, {0, frame - 1}, {frame - 1, frame - 1}}) {
        EXPECT_EQ(At(image, x0 + dx, dy).r, 0) << "frame at x " << x0;
      }
      // Two pixels below the middle: (24, 26) in a 48-pixel frame.
      const Pixel centre = At(image, x0 + frame / 2, frame / 2 + 2);
      EXPECT_EQ(centre.r, 255) << "frame at x " << x0;
    }
    for (int y = 0; y < image->h; ++y) {
      for (int x = 0; x < image->w; ++x) {
        const Pixel p = At(image, x, y);
        // The tests read a mask's red channel as its value, which holds only while the three
        // channels are equal.
        ASSERT_TRUE(p.r == p.g && p.g == p.b) << x << "," << y;
      }
    }
  }
}

TEST(BakedPictures, DiamondsAreNeverPureBlackWhereTheirMaskShowsThem) {
  for (const auto& [picture, mask] : MaskedPictures()) {
    SCOPED_TRACE(picture);
    const Image colour = Load(kGame / picture), alpha = Load(kGame / mask);
    ASSERT_TRUE(colour && alpha);
    ASSERT_EQ(colour->w, alpha->w);
    ASSERT_EQ(colour->h, alpha->h);
    for (int y = 0; y < colour->h; ++y) {
      for (int x = 0; x < colour->w; ++x) {
        const Pixel c = At(colour, x, y);
        const bool black = c.r == 0 && c.g == 0 && c.b == 0;
        // Holds in both directions: a pixel is pure black exactly where its mask is 0. Black
        // inside the shape fails, and so does colour left outside it.
        ASSERT_EQ(black, At(alpha, x, y).r == 0) << x << "," << y;
      }
    }
  }
}

// How many pixels of two equally sized frames differ by more than `tolerance`
// in any channel.
int DifferingPixels(const Image& a, int ax, const Image& b, int bx, int w, int h, int tolerance) {
  int count = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Pixel p = At(a, ax + x, y), q = At(b, bx + x, y);
      // A pixel counts once, however many of its channels differ. The offsets ax and bx are the
      // left columns of the frames, so two frames of one strip can be compared by passing the same
      // image twice.
      count += std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
               std::abs(p.b - q.b) > tolerance || std::abs(p.a - q.a) > tolerance;
    }
  }
  return count;
}

TEST(BakedPictures, EveryDiamondKindHasItsOwnOutline) {
  std::vector<Image> masks;
  for (int i = 0; i < 7; ++i) {
    // Only the first 48 columns are read below, which are the frame that unlit diamonds are drawn
    // with.
    masks.push_back(Load(kGame / ("Data/GFX/Diamonds/Low/sm_gem" + std::to_string(i) + "_.gif")));
    ASSERT_TRUE(masks.back());
  }
  // the still frames' silhouettes (mask above half) differ pairwise by over 5 %
  for (int i = 0; i < 7; ++i) {
    // Starting at i + 1 compares each of the 21 pairs once and no kind with itself.
    for (int j = i + 1; j < 7; ++j) {
      int differ = 0;
      for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x)
          differ += (At(masks[i], x, y).r > 127) != (At(masks[j], x, y).r > 127);
      }
      // The integer division gives 2304 / 20 = 115, so at least 116 pixels must differ.
      EXPECT_GT(differ, 48 * 48 / 20) << "kinds " << i << " and " << j;
    }
  }
}

// CIE lightness (0..100) of an sRGB pixel.
double Lightness(Pixel p) {
  // Undoes the sRGB curve, because luminance is a weighted sum of linear light and not of the
  // stored values.
  const auto linear = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double y = 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
  // White has y = 1 and gives 116 - 16 = 100. Near black the straight line takes over, since the
  // cube root formula would give -16 at y = 0.
  return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;
}

// Seen in greyscale (or by a colour-blind player, whose view keeps the
// lightness), the still diamonds of any two kinds stand apart by a visible
// step of their mean lightness.
TEST(BakedPictures, DiamondKindsDifferInLightness) {
  std::vector<double> lightness;
  for (int i = 0; i < 7; ++i) {
    const std::string base = "Data/GFX/Diamonds/Low/sm_gem" + std::to_string(i);
    const Image gem = Load(kGame / (base + ".gif")), mask = Load(kGame / (base + "_.gif"));
    ASSERT_TRUE(gem && mask);
    double sum = 0, weight = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        // The mask value is the weight, so a soft edge counts in part and the hidden background
        // not at all.
        const double a = At(mask, x, y).r / 255.0;
        sum += a * Lightness(At(gem, x, y));
        weight += a;
      }
    // A mask that is 0 throughout would give 0 / 0; the resulting NaN fails the comparisons below
    // instead of passing unnoticed.
    lightness.push_back(sum / weight);
  }
  // Means of 50 and 57 pass, 50 and 55 do not. Seven kinds at least 6 apart need a span of 36 or
  // more on the scale of 100.
  for (int i = 0; i < 7; ++i)
    for (int j = i + 1; j < 7; ++j)
      EXPECT_GE(std::fabs(lightness[i] - lightness[j]), 6.0) << "kinds " << i << " and " << j;
}

// The link markers are small dots inside their 16 px sprites: the solid core
// is about 8 px across and the sprite's border is all but clear.
TEST(BakedPictures, LinkMarkersAreSmallSoftDots) {
  for (const char* name : {"maker.tga", "makery.tga"}) {
    SCOPED_TRACE(name);
    const Image marker = Load(kGame / "Data/GFX/Common" / name);
    ASSERT_TRUE(marker);
    // The start values are crossed, so a row without a solid pixel gives a width of -1 - 16 + 1 =
    // -16 and fails the lower bound.
    int left = 16, right = -1;
    for (int x = 0; x < 16; ++x)
      if (At(marker, x, 8).a >= 128) left = std::min(left, x), right = std::max(right, x);
    // Measured along row 8 only: 6 to 10 solid pixels, which is 8 with a margin of 2 either way.
    EXPECT_GE(right - left + 1, 6);
    EXPECT_LE(right - left + 1, 10);
    // Looks at the top row and the left column; an alpha below 40 of 255 counts as all but clear.
    for (int i = 0; i < 16; ++i) {
      EXPECT_LT(At(marker, i, 0).a, 40);
      EXPECT_LT(At(marker, 0, i).a, 40);
    }
  }
}

TEST(BakedPictures, AnimationsMoveAndDiamondLoopsReturnToTheStillFrame) {
  const Image ufo = Load(kGame / "Data/GFX/Common/UFO.gif");
  ASSERT_TRUE(ufo);
  for (int f = 0; f < 18; ++f) {
    // The modulo also compares frame 17 with frame 0, so the step where the loop closes has to
    // move as well.
    EXPECT_GT(DifferingPixels(ufo, 64 * f, ufo, 64 * ((f + 1) % 18), 64, 64, 8), 10)
        << "frame " << f;
  }
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE("sm_gem" + std::to_string(i));
    const Image gem = Load(kGame / ("Data/GFX/Diamonds/Low/sm_gem" + std::to_string(i) + ".gif"));
    ASSERT_TRUE(gem);
    // Counting from 0, frame 9 starts at column 432 and frame 19, the last, at 912. The tolerance
    // of 24 leaves small colour differences out of both counts.
    EXPECT_GT(DifferingPixels(gem, 0, gem, 48 * 9, 48, 48, 24), 100);  // the glint mid-sweep
    EXPECT_LT(DifferingPixels(gem, 0, gem, 48 * 19, 48, 48, 24), 40);  // the last frame leads back
  }
  std::vector<Image> lasers;
  for (int f = 0; f < 6; ++f) {
    lasers.push_back(Load(kGame / ("Data/GFX/FX/laser0" + std::to_string(f) + ".tga")));
    ASSERT_TRUE(lasers.back());
  }
  for (int f = 0; f < 6; ++f) {
    // Each laser picture is a file of its own, so the offsets are 0 and the pair changes instead;
    // step 5 compares the last with the first.
    EXPECT_GT(DifferingPixels(lasers[f], 0, lasers[(f + 1) % 6], 0, 32, 32, 8), 20) << "step " << f;
  }
}

TEST(BakedPictures, FramePiecesJoinWhenStretchedAndMirrored) {
  for (const std::string look : {"r", "rs"}) {
    SCOPED_TRACE(look);
    // The file ending in 1 is the corner, 2 the left edge and 3 the top edge; both looks use the
    // same numbering.
    const Image corner = Load(kGame / ("Data/GFX/GUI/" + look + "1.tga"));
    const Image left = Load(kGame / ("Data/GFX/GUI/" + look + "2.tga"));
    const Image top = Load(kGame / ("Data/GFX/GUI/" + look + "3.tga"));
    ASSERT_TRUE(corner && left && top);
    // Allows 2 levels of difference per channel, so rounding does not count as a seam.
    const auto same = [](Pixel a, Pixel b) {
      return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2 &&
             std::abs(a.a - b.a) <= 2;
    };
    // i runs across an edge's thickness and j along its length, which is why the coordinates of
    // the top edge are swapped below. An edge that changed along its length would show when it is
    // stretched.
    for (int i = 0; i < 32; ++i) {
      for (int j = 0; j < 32; ++j) {
        // the left edge is the same in every row, the top edge in every column
        EXPECT_TRUE(same(At(left, i, j), At(left, i, 0)));
        EXPECT_TRUE(same(At(top, j, i), At(top, 0, i)));
      }
      // the corner's last row continues the left edge, its last column the top edge
      EXPECT_TRUE(same(At(corner, i, 31), At(left, i, 0))) << "x " << i;
      EXPECT_TRUE(same(At(corner, 31, i), At(top, 0, i))) << "y " << i;
    }
  }
}

TEST(BakedPictures, CursorTipIsTheTopLeftPixel) {
  const Image cursor = Load(kGame / "Data/GFX/GUI/cursor.tga");
  ASSERT_TRUE(cursor);
  // The tip must be nearly opaque and the opposite top corner clear, so a cursor that fills its
  // whole square fails.
  EXPECT_GE(At(cursor, 0, 0).a, 200);
  EXPECT_EQ(At(cursor, 31, 0).a, 0);
}

// An .ofi description read back.
struct Glyph {
  // The cell x, y, w, h lies in the font image; xoff and yoff shift it from the pen, and advance
  // moves the pen on to the next character.
  int x, y, w, h, xoff, yoff, advance;
};
struct FontFile {
  int height = 0;
  std::map<int, Glyph> glyphs;
};

// Expects "ofi 1" as the first line, then lines that begin with height or char. Problems are
// reported without stopping, so a missing file fails and gives back a font without glyphs.
FontFile ReadOfi(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::string line;
  FontFile font;
  EXPECT_TRUE(std::getline(file, line));
  EXPECT_EQ(line, "ofi 1");
  while (std::getline(file, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "height") {
      words >> font.height;
    } else if (key == "char") {
      int code = 0;
      Glyph g{};
      words >> code >> g.x >> g.y >> g.w >> g.h >> g.xoff >> g.yoff >> g.advance;
      // One check covers all eight numbers, because a stream that has failed once stays failed.
      EXPECT_FALSE(words.fail()) << line;
      // emplace keeps the first glyph of a code and answers false for a second one.
      EXPECT_TRUE(font.glyphs.emplace(code, g).second) << "twice: " << code;
    } else {
      // Blank lines and lines whose first word starts with # are allowed; another keyword is an
      // error.
      EXPECT_TRUE(key.empty() || key.front() == '#') << line;
    }
  }
  return font;
}

int Width(const FontFile& font, const std::string& text) {
  int width = 0;
  // The cast matters for codes from 0x80 up, which are negative where char is signed. A character
  // the font lacks makes at() throw, which fails the test.
  for (const char c : text) width += font.glyphs.at(static_cast<unsigned char>(c)).advance;
  return width;
}

// One description can serve several images, as font_cmenu.ofi does for the green and the yellow
// font.
struct FontCase {
  std::string description;
  std::vector<std::string> images;
  int minHeight, maxHeight;
};

TEST(BakedFonts, DescribeEveryPrintableCp1251CharacterInsideTheirImages) {
  const std::vector<FontCase> fonts = {
      {"font_menu.ofi", {"font_menu.tga"}, 18, 23},
      {"font_cmenu.ofi", {"font_gmenu.tga", "font_ymenu.tga"}, 18, 23},
      {"font_game.ofi", {"font_game.tga"}, 32, 44},
      {"font_console.ofi", {"font_console.gif"}, 10, 16},
  };
  const fs::path gui = kGame / "Data/GFX/GUI";
  for (const FontCase& f : fonts) {
    SCOPED_TRACE(f.description);
    const FontFile font = ReadOfi(gui / f.description);
    EXPECT_GE(font.height, f.minHeight);
    EXPECT_LE(font.height, f.maxHeight);
    for (int code = 0x20; code <= 0xFF; ++code) {
      // Leaves out 0x7F, a control code, and 0x98, which CP1251 does not assign. That makes 95 +
      // 127 = 222 characters.
      const bool printable = code < 0x7F || (code >= 0x80 && code != 0x98);
      EXPECT_EQ(font.glyphs.count(code), printable ? 1u : 0u) << "code " << code;
    }
    for (const std::string& name : f.images) {
      const Image image = Load(gui / name);
      ASSERT_TRUE(image) << name;
      for (const auto& [code, g] : font.glyphs) {
        // A cell may touch the edge: x 240 with w 16 fits an image 256 wide.
        EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.w <= image->w && g.y + g.h <= image->h)
            << name << " code " << code;
      }
    }
  }
}

TEST(BakedFonts, MenuFontFitsTheLongestHelpLineAndLettersShow) {
  const FontFile font = ReadOfi(kGame / "Data/GFX/GUI/font_menu.ofi");
  EXPECT_LT(Width(font, "of the same kind before choosing a new diamond."), 480);
  const Image image = Load(kGame / "Data/GFX/GUI/font_menu.tga");
  ASSERT_TRUE(image);
  // Two Latin and two Cyrillic letters stand for the rest. More than 10 pixels above half opacity
  // show that the cell holds a drawn letter and is not blank.
  for (const int code : {int{'A'}, int{'g'}, 0xC4 /* Cyrillic De */, 0xFF}) {
    const Glyph& g = font.glyphs.at(code);
    int opaque = 0;
    for (int y = g.y; y < g.y + g.h; ++y) {
      for (int x = g.x; x < g.x + g.w; ++x) opaque += At(image, x, y).a > 128;
    }
    EXPECT_GT(opaque, 10) << "code " << code;
  }
}

// Where a text's glyph cells (their shadows and outlines included) reach,
// relative to the pen: the leftmost and the rightmost pixel column.
std::pair<int, int> InkSpan(const FontFile& font, const std::string& text) {
  // The start values lie far outside real positions, so the first glyph replaces both. An empty
  // text would return them unchanged, with left greater than right.
  int pen = 0, left = 1 << 20, right = -(1 << 20);
  for (const char c : text) {
    const Glyph& g = font.glyphs.at(static_cast<unsigned char>(c));
    left = std::min(left, pen + g.xoff);
    // This is the end of the cell, one past its last column. It can lie beyond the pen's next
    // position, which the sum of the advances would not show.
    right = std::max(right, pen + g.xoff + g.w);
    pen += g.advance;
  }
  return {left, right};
}

// The frames' rims (a dark edge, the metal band and a dark line) are 9 px
// wide; text must stay clear of them.
constexpr int kFrameRim = 9;

// The subscribe label starts 32 px into its frame, which is as wide as the
// "More Games" and "Tell A Friend" frames and the gap between them.
TEST(BakedFonts, TheSubscribeLabelStaysInsideItsFrame) {
  const FontFile font = ReadOfi(kGame / "Data/GFX/GUI/font_menu.ofi");
  const int frame = Width(font, "More Games") + Width(font, "Tell A Friend") + 160;
  const auto [left, right] = InkSpan(font, "Subscribe: New games announcements");
  // Keeps 2 pixels more than the rim free on the right: in a frame of 400 the text has to end by
  // 389.
  EXPECT_LE(32 + right, frame - kFrameRim - 2);
  EXPECT_GE(32 + left, kFrameRim);
}

// The score is centred in its 272 px frame; seven digits fit inside the rims.
TEST(BakedFonts, ASevenDigitScoreFitsTheScoreBox) {
  const FontFile font = ReadOfi(kGame / "Data/GFX/GUI/font_game.ofi");
  for (const std::string text : {"Score: 8888888", "Score: 4444444", "Score: 0000000"}) {
    // The same centring as on the play panel: a text 230 wide starts at (272 - 230) / 2 = 21, and
    // its ink must stay between 9 and 263.
    const int x = (272 - Width(font, text)) / 2;
    const auto [left, right] = InkSpan(font, text);
    EXPECT_GE(x + left, kFrameRim) << text;
    EXPECT_LE(x + right, 272 - kFrameRim) << text;
  }
}

TEST(BakedFonts, ColouredMenuFontsShareOneLayoutAndConsoleIsMonospaced) {
  const Image green = Load(kGame / "Data/GFX/GUI/font_gmenu.tga");
  const Image yellow = Load(kGame / "Data/GFX/GUI/font_ymenu.tga");
  ASSERT_TRUE(green && yellow);
  // Both images are read through one description, so its glyph cells fit the two only if their
  // sizes agree.
  EXPECT_EQ(green->w, yellow->w);
  EXPECT_EQ(green->h, yellow->h);
  const FontFile console = ReadOfi(kGame / "Data/GFX/GUI/font_console.ofi");
  std::set<int> advances;
  for (const auto& [code, g] : console.glyphs) advances.insert(g.advance);
  // A set keeps equal advances once, so a size of 1 means that every character is equally wide.
  EXPECT_EQ(advances.size(), 1u);
}

// Stricter than the game's reader, which takes the first word of a line and ignores the rest: here
// the number must reach the end of its line, and a blank line makes stoi throw.
std::vector<int> ReadMapValues() {
  std::ifstream file(kGame / "Data/LEVELS/Radivezad.map");
  std::vector<int> values;
  std::string line;
  while (std::getline(file, line)) {
    std::size_t used = 0;
    values.push_back(std::stoi(line, &used));
    EXPECT_EQ(used, line.size()) << line;
  }
  return values;
}

// The marker is taken as 16 x 16 pixels centred on the point. Touching is no overlap: beside a box
// that starts at 256, x = 248 is clear and x = 249 is not.
bool Overlaps(int x, int y, int rx, int ry, int rw, int rh) {
  return x + 8 > rx && x - 8 < rx + rw && y + 8 > ry && y - 8 < ry + rh;
}

TEST(BakedMap, HundredPointsWithMarkersOnScreenAndLevelsClearOfTheBoxes) {
  const std::vector<int> v = ReadMapValues();
  ASSERT_EQ(v.size(), 200u);
  for (int i = 0; i < 100; ++i) {
    const int x = v[2 * i], y = v[2 * i + 1];
    SCOPED_TRACE("point " + std::to_string(i));
    // The points from 30 on are unused and must be written out as zeros, so the file still holds
    // 200 numbers.
    if (i >= 30) {
      EXPECT_EQ(x, 0);
      EXPECT_EQ(y, 0);
      continue;
    }
    // Keeps the 16-pixel marker wholly inside the 1024 x 768 screen.
    EXPECT_TRUE(x >= 8 && x <= 1016 && y >= 8 && y <= 760);
    // Points 0 to 21 must also stay clear of three boxes; points 22 to 29 only have to be on the
    // screen.
    if (i < 22) {
      EXPECT_FALSE(Overlaps(x, y, 256, 568, 512, 192));
      EXPECT_FALSE(Overlaps(x, y, 16, 696, 224, 64));
      EXPECT_FALSE(Overlaps(x, y, 784, 696, 224, 64));
    }
  }
}

TEST(BakedSettings, DefaultsInTheSettingsSection) {
  std::ifstream file(kGame / "settings.ini");
  std::string line, section;
  std::map<std::string, std::string> keys;
  while (std::getline(file, line)) {
    if (line.starts_with('[')) section = line;
    const auto eq = line.find('=');
    // Keys of other sections are passed over, and the value is all that follows the first equals
    // sign.
    if (section == "[Settings]" && eq != std::string::npos)
      keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  const std::map<std::string, std::string> expected = {
      {"Width", "1024"},       {"Height", "768"},       {"BPP", "32"},
      {"FullScreen", "false"}, {"VSync", "true"},       {"Sound", "true"},
      {"Music", "true"},       {"Sound Volume", "100"}, {"Music Volume", "75"}};
  // Compares whole maps, so an additional key fails just as a missing or changed one does.
  EXPECT_EQ(keys, expected);
}

// Maps each regular file's path relative to root to its bytes, so two trees compare equal wherever
// they lie and in whatever order the directories are listed.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    files[fs::relative(entry.path(), root).string()] = bytes.str();
  }
  return files;
}

// Bakes into `dir`, the review sheet beside it.
int Bake(const fs::path& dir) {
  // The quotes keep paths with spaces in one piece. The last argument puts a .png next to dir and
  // not in it, so ReadTree on dir does not see it, and a test that removes dir alone has to remove
  // that file too.
  const std::string command = std::string("\"") + BAKE_GFX + "\" \"" + dir.string() + "\" \"" +
                              FONT_DIR + "\" \"" + MAP_POINTS + "\" \"" + dir.string() +
                              ".png\" > /dev/null";
  // Returns the raw status of the shell command; the tests rely only on 0 meaning success.
  return std::system(command.c_str());
}

TEST(BakeRun, TwoBakesWriteTheSameFilesByteForByte) {
  // The process id keeps test runs at the same time out of each other's folders.
  const fs::path base = fs::temp_directory_path() / ("bake_gfx_twice_" + std::to_string(getpid()));
  std::vector<std::map<std::string, std::string>> trees;
  for (const char* run : {"a", "b"}) {
    const fs::path dir = base / run;
    ASSERT_EQ(Bake(dir), 0);
    trees.push_back(ReadTree(dir));
  }
  fs::remove_all(base);
  // Two empty trees would be equal as well, so a minimum number of files is required first.
  EXPECT_GE(trees[0].size(), 60u);
  EXPECT_TRUE(trees[0] == trees[1]);
}

TEST(BakeRun, ABakeKeepsTheSettingsThePlayerApplied) {
  const fs::path dir =
      fs::temp_directory_path() / ("bake_gfx_settings_" + std::to_string(getpid()));
  ASSERT_EQ(Bake(dir), 0);
  // Holds two keys only, so a bake that replaced the file or filled in the missing keys would be
  // noticed.
  const std::string applied = "[Settings]\nWidth=800\nHeight=600\n";
  // The temporary stream is flushed and closed at the end of this statement, before the second
  // bake starts.
  std::ofstream(dir / "settings.ini", std::ios::binary) << applied;
  ASSERT_EQ(Bake(dir), 0);
  std::ifstream file(dir / "settings.ini", std::ios::binary);
  std::ostringstream kept;
  kept << file.rdbuf();
  fs::remove_all(dir);
  fs::remove(dir.string() + ".png");
  EXPECT_EQ(kept.str(), applied);
}

TEST(BakeRun, AWriteThatDoesNotReachTheDiskFailsTheBake) {
  const fs::path dir = fs::temp_directory_path() / ("bake_gfx_full_" + std::to_string(getpid()));
  fs::create_directories(dir / "Data/GFX/GUI");
  // On Linux a write to /dev/full fails with a full disk error. Placing the link before the bake
  // sends the logo's bytes there, so the failure appears at the write and not at opening the file.
  fs::create_symlink("/dev/full", dir / "Data/GFX/GUI/logo.tga");
  const int status = Bake(dir);
  // remove_all deletes the link itself and does not follow it to the device.
  fs::remove_all(dir);
  fs::remove(dir.string() + ".png");
  EXPECT_NE(status, 0);
}

}  // namespace
