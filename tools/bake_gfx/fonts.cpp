/*
 * Turns font files into atlas images plus a text description of where each character sits. A font
 * is rasterised once and packed once, and then every look of the job is painted from that one
 * layout, so a single description serves all its images. A look is a list of layers painted from
 * back to front, each made from the glyph's coverage by spreading, blurring, shifting and
 * colouring it. Cells carry padding on all sides to hold what the layers add around the glyph.
 */
#include "fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cp1251.h"

namespace bake {
namespace {

struct LibraryCloser {
  void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryPtr = std::unique_ptr<FT_LibraryRec_, LibraryCloser>;
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// One rasterised character: its coverage bitmap and metrics in pixels.
struct Glyph {
  std::uint8_t code;
  int width, height;  // of the bitmap
  int left, top;      // bitmap origin relative to the pen on the baseline
  int advance;
  std::vector<std::uint8_t> coverage;
};

struct Rasterised {
  int ascender;
  int lineHeight;
  std::vector<Glyph> glyphs;
};

Rasterised Rasterise(const std::filesystem::path& file, int pixelSize) {
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) throw std::runtime_error("FreeType did not start");
  // Declared before the face, so it is destroyed after it; closing the library first would take
  // the face with it.
  const LibraryPtr library(rawLibrary);
  FT_Face rawFace = nullptr;
  if (FT_New_Face(library.get(), file.c_str(), 0, &rawFace) != 0) {
    throw std::runtime_error("cannot open font " + file.string());
  }
  const FacePtr face(rawFace);
  FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixelSize));
  const auto& metrics = face->size->metrics;
  // FreeType gives these in 1/64 pixel, so shifting by 6 yields whole pixels: 896 becomes 14. The
  // descender is negative below the baseline, so subtracting it adds its depth to the line height.
  Rasterised result{static_cast<int>(metrics.ascender >> 6),
                    static_cast<int>((metrics.ascender - metrics.descender) >> 6),
                    {}};
  for (const std::uint8_t code : PrintableCp1251()) {
    // The optional can be dereferenced unchecked because PrintableCp1251 lists just the codes that
    // have a value.
    if (FT_Load_Char(face.get(), *Cp1251ToUnicode(code), FT_LOAD_RENDER) != 0) {
      throw std::runtime_error("missing glyph in " + file.string());
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph{code,
                static_cast<int>(bitmap.width),
                static_cast<int>(bitmap.rows),
                slot->bitmap_left,
                slot->bitmap_top,
                static_cast<int>(slot->advance.x >> 6),
                {}};
    // The next load reuses the glyph slot, so the bitmap is copied out. It goes row by row because
    // the pitch can differ from the width.
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
      glyph.coverage.insert(glyph.coverage.end(), line, line + bitmap.width);
    }
    result.glyphs.push_back(std::move(glyph));
  }
  return result;
}

// One layer of a glyph's look: the coverage, spread, blurred and shifted,
// filled with a colour running from the line's top to its baseline.
struct Layer {
  double grow = 0;
  int blur = 0;
  double dx = 0, dy = 0;
  // How many times the mask is painted; repeats make a soft glow denser.
  int strength = 1;
  Color top, bottom;
};

struct Style {
  std::string image;  // path of the font image under the game folder
  std::vector<Layer> layers;
};

// Where a glyph's cell sits in the image and relative to the pen.
struct Placed {
  // Points into the Rasterised glyph list, which must outlive the layout and stay unchanged.
  const Glyph* glyph;
  int x = 0, y = 0, w = 0, h = 0, xoff = 0, yoff = 0;
};

struct Layout {
  int pad;
  int lineHeight;
  int ascender;
  int width = 0, height = 0;
  std::vector<Placed> cells;
};

// Shelf packing, in code order, rows of the given width with 1 pixel gaps.
Layout Pack(const Rasterised& font, int pad, int atlasWidth) {
  Layout layout{pad, font.lineHeight, font.ascender, 0, 0, {}};
  int x = 1, y = 1, rowHeight = 0;
  for (const Glyph& g : font.glyphs) {
    Placed cell{&g};
    // The minimum of 1 gives an empty glyph, such as a space without padding, a real cell.
    cell.w = std::max(1, g.width + 2 * pad);
    cell.h = std::max(1, g.height + 2 * pad);
    cell.xoff = g.left - pad;
    // From the top of the line to the top of the padded cell. With ascender 14, top 11 and pad 5
    // it is -2: the cell starts 2 pixels above the line.
    cell.yoff = font.ascender - g.top - pad;
    // Starts a new row when the cell and its gap no longer fit; y must move before rowHeight is
    // cleared.
    if (x + cell.w + 1 > atlasWidth) x = 1, y += rowHeight + 1, rowHeight = 0;
    cell.x = x, cell.y = y;
    x += cell.w + 1;
    rowHeight = std::max(rowHeight, cell.h);
    layout.cells.push_back(cell);
  }
  layout.width = atlasWidth;
  // Adds the bottom gap and rounds up to a multiple of 4: 97 becomes 100, and 96 stays 96.
  layout.height = (y + rowHeight + 1 + 3) / 4 * 4;
  return layout;
}

// The coverage becomes the alpha of white pixels, moved in by the padding so that a transparent
// border surrounds the glyph.
Canvas CoverageCell(const Placed& cell, int pad) {
  Canvas mask(cell.w, cell.h);
  const Glyph& g = *cell.glyph;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      mask.Set(x + pad, y + pad,
               {255, 255, 255, g.coverage[static_cast<std::size_t>(y) * g.width + x]});
    }
  }
  return mask;
}

Canvas LayerMask(const Canvas& coverage, const Layer& layer) {
  Canvas mask(coverage.Width(), coverage.Height());
  const int steps = layer.grow > 0 ? 16 : 0;
  mask.Paint(coverage, 0, 0);
  // Spreads the shape by stamping 16 copies around a circle of radius grow over the original. With
  // grow 0 there are no copies, and Blur returns at once for radius 0.
  for (int i = 0; i < steps; ++i) {
    const double angle = 2 * M_PI * i / steps;
    mask.Paint(coverage, layer.grow * std::cos(angle), layer.grow * std::sin(angle));
  }
  mask.Blur(layer.blur);
  return mask;
}

void PaintCell(const Canvas& atlas, const Placed& cell, const Layout& layout, const Style& style) {
  const Canvas coverage = CoverageCell(cell, layout.pad);
  cairo_t* cr = atlas.Cr();
  for (const Layer& layer : style.layers) {
    const Canvas mask = LayerMask(coverage, layer);
    cairo_save(cr);
    // The clip keeps a shifted layer from spilling into neighbouring cells.
    cairo_rectangle(cr, cell.x, cell.y, cell.w, cell.h);
    cairo_clip(cr);
    // Takes the cell back to its line's top, so the gradient spans the line and not the glyph, and
    // all characters shade alike. With y 1, yoff -2 and ascender 14 it runs from 3 to 17.
    const double lineTop = cell.y - cell.yoff;
    const auto fill = LinearGradient(0, lineTop, 0, lineTop + layout.ascender,
                                     {{0.0, layer.top}, {1.0, layer.bottom}});
    // Parts beyond the ends, such as descenders, keep the end colour.
    cairo_pattern_set_extend(fill.get(), CAIRO_EXTEND_PAD);
    atlas.Source(fill);
    // Each pass covers part of what is left: two passes at alpha 0.5 give 0.75.
    for (int i = 0; i < layer.strength; ++i) {
      cairo_mask_surface(cr, mask.Surface(), cell.x + layer.dx, cell.y + layer.dy);
    }
    cairo_restore(cr);
  }
}

Canvas PaintAtlas(const Layout& layout, const Style& style) {
  Canvas atlas(layout.width, layout.height);
  for (const Placed& cell : layout.cells) PaintCell(atlas, cell, layout, style);
  return atlas;
}

// The offsets and sizes include the padding, while the advance is the font's own, so padding does
// not widen the text spacing.
std::string Describe(const Layout& layout, const std::string& title) {
  std::ostringstream text;
  text << "ofi 1\nheight " << layout.lineHeight << "\n# " << title << "\n";
  for (const Placed& c : layout.cells) {
    text << "char " << static_cast<int>(c.glyph->code) << ' ' << c.x << ' ' << c.y << ' ' << c.w
         << ' ' << c.h << ' ' << c.xoff << ' ' << c.yoff << ' ' << c.glyph->advance << '\n';
  }
  return text.str();
}

int TextWidth(const Rasterised& font, const std::string& text) {
  int width = 0;
  for (const char ch : text) {
    // Plain char may be signed, so bytes from 0x80 up are converted before the comparison. Codes
    // without a glyph add no width.
    const auto code = static_cast<std::uint8_t>(ch);
    const auto it = std::find_if(font.glyphs.begin(), font.glyphs.end(),
                                 [code](const Glyph& g) { return g.code == code; });
    width += it == font.glyphs.end() ? 0 : it->advance;
  }
  return width;
}

// One face at one size in one or more looks sharing a single layout.
struct FontJob {
  std::string face;
  int pixelSize;
  int pad;
  int atlasWidth;
  std::string description;
  std::vector<Style> styles;
};

void BakeFont(Output& out, const std::filesystem::path& fontDir, const FontJob& job) {
  const Rasterised font = Rasterise(fontDir / job.face, job.pixelSize);
  const Layout layout = Pack(font, job.pad, job.atlasWidth);
  out.Text(job.description,
           Describe(layout, job.face + " " + std::to_string(job.pixelSize) + " px"));
  for (const Style& style : job.styles) {
    // The file extension picks the format; a GIF is written over black.
    const Canvas atlas = PaintAtlas(layout, style);
    if (style.image.ends_with(".gif")) {
      out.Gif(style.image, atlas, GifColors::kOverBlack);
    } else {
      out.Tga(style.image, atlas);
    }
  }
  std::cout << job.description << ": height " << layout.lineHeight << ", image " << layout.width
            << "x" << layout.height << ", longest help line "
            << TextWidth(font, "of the same kind before choosing a new diamond.") << " px\n";
}

// The shadow has to fit the menu font's padding of 5: blur 2 means three passes of 1 pixel, so it
// reaches 3, and the shift of 1.5 makes 4.5.
const Layer kSoftShadow{0, 2, 1, 1.5, 1, Hex(0, 0.85), Hex(0, 0.85)};
// A firm dark outline 2 px wide, so menu text reads over anything.
const Layer kOutline{2.0, 0, 0, 0, 1, Hex(0x04060E), Hex(0x04060E)};
// The menu fonts' size: the subscribe label fits its frame with room to spare.
constexpr int kMenuSize = 15;

}  // namespace

// When changing a layer, check its reach against the job's pad, the third value. The green glow,
// for instance, has blur 4 and reaches 6 pixels within a pad of 7. The green and yellow menu looks
// share one job, and so one description.
void BakeFonts(Output& out, const std::filesystem::path& fontDir) {
  const std::string gui = "Data/GFX/GUI/";
  const std::vector<FontJob> jobs = {
      {"DejaVuSansCondensed-Bold.ttf",
       kMenuSize,
       5,
       512,
       gui + "font_menu.ofi",
       {{gui + "font_menu.tga",
         {kSoftShadow, kOutline, {0, 0, 0, 0, 1, Hex(0xFFFFFF), Hex(0xE4ECFF)}}}}},
      {"DejaVuSansCondensed-Bold.ttf",
       kMenuSize,
       7,
       512,
       gui + "font_cmenu.ofi",
       {{gui + "font_gmenu.tga",
         {{0, 4, 0, 0, 2, Hex(0x30FF50, 0.9), Hex(0x10C030, 0.9)},
          {2.0, 0, 0, 0, 1, Hex(0x031808), Hex(0x031808)},
          {0, 0, 0, 0, 1, Hex(0xE8FFE0), Hex(0x58FF60)}}},
        {gui + "font_ymenu.tga",
         {{0, 4, 0, 0, 1, Hex(0xFFA020, 0.8), Hex(0xFF7010, 0.8)},
          {2.0, 0, 0, 0, 1, Hex(0x201000), Hex(0x201000)},
          {0, 0, 0, 0, 1, Hex(0xFFFFC0), Hex(0xFFC020)}}}}},
      // Condensed, so that a seven-digit score fits the score box.
      {"DejaVuSansCondensed-Bold.ttf",
       29,
       7,
       1024,
       gui + "font_game.ofi",
       {{gui + "font_game.tga",
         {{0, 3, 2, 2.5, 1, Hex(0, 0.8), Hex(0, 0.8)},
          {1.6, 0, 0, 0, 1, Hex(0x0A1848), Hex(0x0A1848)},
          {0, 0, 0, 0, 1, Hex(0xFFFFFF), Hex(0x9CD8FF)}}}}},
      {"DejaVuSansMono.ttf",
       12,
       0,
       256,
       gui + "font_console.ofi",
       {{gui + "font_console.gif", {{0, 0, 0, 0, 1, Hex(0xDFF5E0), Hex(0xC8E8D0)}}}}},
  };
  for (const FontJob& job : jobs) BakeFont(out, fontDir, job);
}

}  // namespace bake
