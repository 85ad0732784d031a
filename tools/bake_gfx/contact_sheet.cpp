/*
 * Lays out the baked pictures, five mock play screens and the kind strips in rows on one sheet and
 * writes it as a PNG. A first pass fixes the position and scale of each picture, which gives the
 * sheet's height; a second pass paints a checkerboard, the picture and its label at those
 * positions.
 */
#include "contact_sheet.h"

#include <algorithm>

#include "preview.h"
#include "typeface.h"
#include "writers.h"

namespace bake {
namespace {

constexpr int kSheetWidth = 2080, kMargin = 16, kLabel = 18;

// Large pictures are shown at half size, tiny ones doubled.
double ShownScale(const Canvas& c) {
  // Both sides must be large: a strip of 1152 x 64 stays at full size.
  if (c.Width() >= 1024 && c.Height() >= 300) return 0.5;
  if (c.Width() <= 64 && c.Height() <= 64) return 2.0;
  return 1.0;
}

void Checker(const Canvas& sheet, double x, double y, double w, double h) {
  cairo_t* cr = sheet.Cr();
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  sheet.Source(Hex(0x3A3A44));
  cairo_paint(cr);
  sheet.Source(Hex(0x50505C));
  for (int cy = 0; cy < h; cy += 8) {
    // Odd rows start 8 pixels in, which staggers the squares; the clip cuts those that overhang
    // the edge.
    for (int cx = (cy / 8) % 2 * 8; cx < w; cx += 16) cairo_rectangle(cr, x + cx, y + cy, 8, 8);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

struct Spot {
  const Baked* item;
  double x, y, scale;
};

}  // namespace

void WriteContactSheet(const Output& out, const std::filesystem::path& fontDir,
                       const std::filesystem::path& png) {
  std::vector<Baked> pictures = out.Pictures();
  for (int i = 1; i <= 5; ++i) {
    pictures.push_back({"preview/play on back0" + std::to_string(i), MockPlayScreen(pictures, i)});
  }
  for (Baked& strip : KindStrips(pictures)) pictures.push_back(std::move(strip));
  // Spots point into pictures, so nothing may be added to it from here on.
  std::vector<Spot> spots;
  double x = kMargin, y = kMargin, rowHeight = 0;
  for (const Baked& b : pictures) {
    const double s = ShownScale(b.picture);
    const double w = b.picture.Width() * s, h = b.picture.Height() * s + kLabel;
    // All three assignments belong to the wrap, and y must move before rowHeight is cleared.
    if (x + w + kMargin > kSheetWidth) x = kMargin, y += rowHeight + kMargin, rowHeight = 0;
    spots.push_back({&b, x, y, s});
    // Narrow pictures still take 150 pixels, which leaves room for their labels.
    x += std::max(w, 150.0) + kMargin;
    rowHeight = std::max(rowHeight, h);
  }
  Canvas sheet(kSheetWidth, static_cast<int>(y + rowHeight + kMargin));
  cairo_t* cr = sheet.Cr();
  sheet.Source(Hex(0x202028));
  cairo_paint(cr);
  const FontFacePtr face = LoadFace(fontDir / "DejaVuSans.ttf");
  cairo_set_font_face(cr, face.get());
  cairo_set_font_size(cr, 12);
  for (const Spot& s : spots) {
    const Canvas& pic = s.item->picture;
    Checker(sheet, s.x, s.y + kLabel, pic.Width() * s.scale, pic.Height() * s.scale);
    cairo_save(cr);
    cairo_translate(cr, s.x, s.y + kLabel);
    cairo_scale(cr, s.scale, s.scale);
    cairo_set_source_surface(cr, pic.Surface(), 0, 0);
    // The filter belongs to the current source, so it is set after the source; nearest keeps
    // doubled pixels sharp.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             s.scale > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    sheet.Source(Hex(0xE0E0E8));
    cairo_move_to(cr, s.x, s.y + 13);
    // Without a slash, rfind returns npos, and adding 1 wraps to 0, which keeps the whole path.
    const std::string name = s.item->path.substr(s.item->path.rfind('/') + 1);
    cairo_show_text(cr, name.c_str());
  }
  WritePng(png, sheet);
}

}  // namespace bake
