// Writers of the file formats the game loads: .tga, .gif, .jpg, and the
// review sheet's .png. Each writes the picture exactly, the same bytes for the
// same picture.
#pragma once

#include <filesystem>

#include "canvas.h"

namespace bake {

// Uncompressed 32-bit BGRA true-colour TGA with alpha, rows stored top first
// (descriptor 0x28: 8 alpha bits, origin at the top left).
void WriteTga(const std::filesystem::path& path, const Canvas& picture);

// Baseline JPEG of the opaque picture, quality 92, no chroma subsampling.
void WriteJpeg(const std::filesystem::path& path, const Canvas& picture);

// How a GIF colour image treats partly transparent pixels.
enum class GifColors {
  // Pixels keep their own colour (their alpha travels in a mask file) and
  // never become pure black; only fully transparent pixels are black.
  kStraight,
  // Pixels are laid over black: the picture as it shows on a black ground.
  kOverBlack,
};

// An 8-bit palette GIF: palette index 0 is pure black, the other 255 entries
// are a median-cut palette of the picture's own colours.
void WriteGif(const std::filesystem::path& path, const Canvas& picture, GifColors colors);

// A greyscale GIF whose brightness is the picture's alpha (white opaque).
void WriteGifMask(const std::filesystem::path& path, const Canvas& picture);

// A PNG of the picture, for review.
void WritePng(const std::filesystem::path& path, const Canvas& picture);

}  // namespace bake
