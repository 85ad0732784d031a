// Pictures and the textures made from them. Every picture is held as an
// ARGB8888 surface beside its texture, so masks, transparency and the turned
// and mirrored copies the software renderer wants can be made from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "sdl_handles.h"

namespace omega {

inline constexpr int32_t kOwnAlpha = -1;

// Loads a picture as ARGB8888. With `transparency` >= 0 every pixel of that
// colour (0xRRGGBB) also becomes fully transparent. Answers null when the
// file cannot be read or is refused by its check (asset_checks.h).
SurfacePtr LoadPicture(const std::string& path, int32_t transparency);

// The alpha a mask pixel gives: the brightest of its red, green and blue.
uint8_t MaskAlpha(uint32_t argb);

// Multiplies the picture's alpha by the mask's, the mask scaled to the picture.
void ApplyMask(SDL_Surface& picture, SDL_Surface& mask);

// How a part of a texture is mirrored and then turned clockwise.
struct Orientation {
  int degrees = 0;  // 0..359
  bool mirrorX = false, mirrorY = false;
  bool operator==(const Orientation&) const = default;
};

// A copy of `part` of `source`, mirrored, then turned about its centre. Quarter
// turns move pixels exactly; other angles sample the nearest source pixel into
// the turned part's bounding box, transparent around it.
SurfacePtr OrientedCopy(const SDL_Surface& source, const SDL_Rect& part, Orientation orientation);

class Texture {
 public:
  // A picture that failed to load still makes a texture: one that draws nothing.
  Texture(std::string name, SurfacePtr picture, SDL_Renderer* renderer);

  const std::string& name() const { return name_; }
  // Every pixel fully opaque: drawn whole at full alpha it may simply be copied.
  bool opaque();
  int width() const { return picture_ ? picture_->w : 0; }
  int height() const { return picture_ ? picture_->h : 0; }

  void SetFrameSize(int w, int h);
  int FrameCount() const;
  // Frames count from 1, left to right, then top to bottom.
  std::optional<SDL_Rect> FrameRect(int frame) const;

  struct View {
    SharedTexture texture;
    SDL_Rect source;
  };
  // What to draw `part` from, oriented as asked, to be modulated by `tint`.
  // Copies made for orientations and tints are kept up to a budget of pixels,
  // the least recently used dropped first, so that the software renderer
  // neither turns a surface nor changes a texture's colour modulation on
  // every draw.
  std::optional<View> Prepare(const SDL_Rect& part, Orientation orientation, uint32_t tint);

 private:
  struct Key {
    SDL_Rect part;
    Orientation orientation;
    uint32_t tint;
    bool operator==(const Key& other) const {
      return SDL_RectEquals(&part, &other.part) && orientation == other.orientation &&
             tint == other.tint;
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Variant {
    SharedTexture texture;
    SDL_Rect source;
    std::size_t pixels;
    uint64_t lastUse;
  };
  static constexpr std::size_t kPixelBudget = 2 * 1024 * 1024;
  // Larger pictures are not copied per tint: they change their modulation instead.
  static constexpr int kMaxTintedPixels = 256 * 256;

  Variant& MakeVariant(const Key& key);
  void MakeRoom(std::size_t pixels);

  std::string name_;
  SurfacePtr picture_;
  std::optional<bool> opaque_;  // found out at the first draw that asks
  SDL_Renderer* renderer_;      // owned by the engine, outlives every texture
  int frameW_ = 0, frameH_ = 0;
  std::unordered_map<Key, Variant, KeyHash> variants_;
  std::size_t copiedPixels_ = 0;
  uint64_t uses_ = 0;
};

}  // namespace omega
