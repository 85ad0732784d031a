/*
 * Opens fonts through FreeType and turns text into cairo outlines, one letter at a time. The face
 * from LoadFace carries its FreeType face with it, and CentredTextPath selects it on a context
 * before measuring. Painting the outlines is left to the caller.
 */
#include "typeface.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace bake {
namespace {

struct LibraryCloser {
  void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};

// The FreeType library for cairo's faces; it lives as long as the program,
// as cairo may keep faces in its caches.
FT_Library SharedLibrary() {
  static const std::unique_ptr<FT_LibraryRec_, LibraryCloser> library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType did not start");
    return std::unique_ptr<FT_LibraryRec_, LibraryCloser>(lib);
  }();
  return library.get();
}

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}  // namespace

FontFacePtr LoadFace(const std::filesystem::path& file) {
  FT_Face face = nullptr;
  if (FT_New_Face(SharedLibrary(), file.c_str(), 0, &face) != 0) {
    throw std::runtime_error("cannot open font " + file.string());
  }
  FontFacePtr result(cairo_ft_font_face_create_for_ft_face(face, 0));
  static const cairo_user_data_key_t key{};
  // cairo does not own the FT_Face, so this callback frees it once cairo destroys its own face.
  // cairo identifies the entry by the key's address, hence the static.
  cairo_font_face_set_user_data(result.get(), &key, face, DoneFace);
  return result;
}

double CentredTextPath(cairo_t* cr, const FontFacePtr& face, double size, double cx, double y,
                       const std::string& text, double spacing) {
  cairo_set_font_face(cr, face.get());
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  double width = 0;
  for (const char ch : text) {
    // Letters are measured byte by byte, so the text has to be ASCII, and no kerning applies.
    cairo_text_extents(cr, std::string(1, ch).c_str(), &extents);
    width += extents.x_advance + spacing;
  }
  // No gap follows the last letter: three advances of 10 with spacing 4 make 38.
  width -= spacing;
  double x = cx - width / 2;
  for (const char ch : text) {
    const std::string letter(1, ch);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, letter.c_str());
    cairo_text_extents(cr, letter.c_str(), &extents);
    x += extents.x_advance + spacing;
  }
  return width;
}

}  // namespace bake
