// Where the bake writes: the game folder, with every picture also kept for
// the review sheet.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "canvas.h"
#include "writers.h"

namespace bake {

// One written picture, by its path under the game folder.
struct Baked {
  std::string path;
  Canvas picture;
};

class Output {
 public:
  explicit Output(std::filesystem::path gameDir) : root_(std::move(gameDir)) {}

  // Each writes the file at `path` (relative to the game folder, with '/')
  // and keeps the picture (a mask as the grey picture it writes). Safe to
  // call from several threads.
  void Tga(const std::string& path, const Canvas& picture);
  void Jpeg(const std::string& path, const Canvas& picture);
  void Gif(const std::string& path, const Canvas& picture, GifColors colors);
  void Mask(const std::string& path, const Canvas& picture);
  void Text(const std::string& path, const std::string& text);
  // A PNG that is not one of the game's pictures: the review sheet leaves it out.
  void Png(const std::string& path, const Canvas& picture);
  // Whether the game folder already holds `path`.
  bool Has(const std::string& path) const;

  // The kept pictures, ordered by path.
  std::vector<Baked> Pictures() const;

 private:
  std::filesystem::path Prepare(const std::string& path) const;
  void Keep(const std::string& path, const Canvas& picture);

  std::filesystem::path root_;
  mutable std::mutex mutex_;
  std::vector<Baked> kept_;
};

}  // namespace bake
