/*
 * Writes baked files under one root folder and keeps the game's pictures in a list for later. A
 * picture is kept only after its file has been written, so a write that throws adds nothing to the
 * list. The mutex guards just that list; files are written outside the lock, so threads don't wait
 * for each other's encoding.
 */
#include "output.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace bake {

std::filesystem::path Output::Prepare(const std::string& path) const {
  const std::filesystem::path full = root_ / path;
  std::filesystem::create_directories(full.parent_path());
  return full;
}

void Output::Keep(const std::string& path, const Canvas& picture) {
  const std::lock_guard lock(mutex_);
  kept_.push_back({path, picture});
}

void Output::Tga(const std::string& path, const Canvas& picture) {
  WriteTga(Prepare(path), picture);
  Keep(path, picture);
}

void Output::Jpeg(const std::string& path, const Canvas& picture) {
  WriteJpeg(Prepare(path), picture);
  Keep(path, picture);
}

void Output::Gif(const std::string& path, const Canvas& picture, GifColors colors) {
  WriteGif(Prepare(path), picture, colors);
  Keep(path, picture);
}

void Output::Mask(const std::string& path, const Canvas& picture) {
  WriteGifMask(Prepare(path), picture);
  Canvas grey(picture.Width(), picture.Height());
  // Alpha becomes an opaque grey: 0 is black, 255 white.
  grey.Generate([&picture](double x, double y) {
    const double a = picture.Get(static_cast<int>(x), static_cast<int>(y)).a / 255.0;
    return Color{a, a, a, 1};
  });
  Keep(path, grey);
}

void Output::Text(const std::string& path, const std::string& text) {
  const auto written = Prepare(path);
  std::ofstream file(written, std::ios::binary);
  file << text;
  // Closing flushes the buffer, so a failed last write shows up in the test below.
  file.close();
  if (!file) throw std::runtime_error("cannot write " + written.string());
}

void Output::Png(const std::string& path, const Canvas& picture) {
  WritePng(Prepare(path), picture);
}

bool Output::Has(const std::string& path) const { return std::filesystem::exists(root_ / path); }

std::vector<Baked> Output::Pictures() const {
  const std::lock_guard lock(mutex_);
  // Sorted because threads add pictures in varying order; the caller gets its own list, usable
  // after the lock is released.
  std::vector<Baked> sorted = kept_;
  std::sort(sorted.begin(), sorted.end(),
            [](const Baked& a, const Baked& b) { return a.path < b.path; });
  return sorted;
}

}  // namespace bake
