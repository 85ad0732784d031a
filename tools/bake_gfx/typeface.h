// Outline text drawn with cairo from a DejaVu face loaded through FreeType.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

namespace bake {

struct FontFaceDeleter {
  void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};
using FontFacePtr = std::unique_ptr<cairo_font_face_t, FontFaceDeleter>;

// A cairo face for a font file; the FreeType face is released with it.
FontFacePtr LoadFace(const std::filesystem::path& file);

// Sets the path to the text, centred on cx with its baseline at y, letters
// `spacing` pixels apart; returns its width.
double CentredTextPath(cairo_t* cr, const FontFacePtr& face, double size, double cx, double y,
                       const std::string& text, double spacing = 0);

}  // namespace bake
