/*
 * Decodes pictures into ARGB8888 surfaces, edits their alpha, and keeps SDL textures made from
 * them for drawing. A Texture owns its surface; Prepare looks for a ready variant and otherwise
 * has MakeVariant copy the pixels, after MakeRoom has dropped old variants. The use counter orders
 * variants by age, and copiedPixels_ must stay the sum of their sizes. Tints are part of the key
 * but are not painted into the copies: the caller modulates.
 */
#include "textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "asset_checks.h"
#include "pixels.h"

namespace omega {
namespace {

constexpr uint32_t kWhite = 0xffffff;

SurfacePtr NewSurface(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

template <typename Visit>
void ForEachPixel(SDL_Surface& surface, Visit visit) {
  for (int y = 0; y < surface.h; ++y)
    for (int x = 0; x < surface.w; ++x) visit(PixelAt(surface, x, y));
}

// Compares red, green and blue alone, and clears the alpha while keeping the colour.
void ClearColour(SDL_Surface& picture, uint32_t rgb) {
  ForEachPixel(picture, [rgb](uint32_t& pixel) {
    if ((pixel & kWhite) == (rgb & kWhite)) pixel &= kWhite;
  });
}

SurfacePtr ScaledTo(SDL_Surface& source, int w, int h) {
  auto scaled = NewSurface(w, h);
  SDL_Rect whole{0, 0, w, h};
  // With blending on, a mask's own alpha would darken its colours, from which MaskAlpha is taken.
  // The setting stays on the source surface afterwards.
  SDL_SetSurfaceBlendMode(&source, SDL_BLENDMODE_NONE);
  SDL_BlitScaled(&source, nullptr, scaled.get(), &whole);
  return scaled;
}

SDL_Point Mirrored(SDL_Point p, int w, int h, Orientation orientation) {
  return {orientation.mirrorX ? w - 1 - p.x : p.x, orientation.mirrorY ? h - 1 - p.y : p.y};
}

// Where the pixel (x, y) of a mirrored-then-quarter-turned copy of a w x h part comes from.
SDL_Point QuarterTurnSource(int x, int y, int w, int h, Orientation orientation) {
  // Works backwards from the copy: the turn is undone first, then the mirroring, which amounts to
  // mirroring before turning.
  int sx = x, sy = y;
  switch (orientation.degrees / 90) {
    case 1:
      // A 3x2 part becomes 2x3, and its top left pixel comes from (0, 1), the part's bottom left:
      // a clockwise turn.
      sx = y, sy = h - 1 - x;
      break;
    case 2:
      sx = w - 1 - x, sy = h - 1 - y;
      break;
    case 3:
      sx = w - 1 - y, sy = x;
      break;
    default:
      break;
  }
  return Mirrored({sx, sy}, w, h, orientation);
}

SurfacePtr QuarterTurnedCopy(const SDL_Surface& source, const SDL_Rect& part,
                             Orientation orientation) {
  const bool across = orientation.degrees % 180 == 90;
  auto copy = NewSurface(across ? part.h : part.w, across ? part.w : part.h);
  for (int y = 0; y < copy->h; ++y)
    for (int x = 0; x < copy->w; ++x) {
      const auto from = QuarterTurnSource(x, y, part.w, part.h, orientation);
      PixelAt(*copy, x, y) = PixelAt(source, part.x + from.x, part.y + from.y);
    }
  return copy;
}

SurfacePtr TurnedCopy(const SDL_Surface& source, const SDL_Rect& part, Orientation orientation) {
  const double radians = orientation.degrees * std::numbers::pi / 180;
  const double c = std::cos(radians), s = std::sin(radians);
  // The side of the turned part's bounding box: 4x4 at 45 degrees gives 5.66, so 6. The small
  // subtraction keeps a rounding error in the sine or cosine from adding an empty row or column.
  const auto extent = [&](int a, int b) {
    return static_cast<int>(std::ceil(std::abs(a * c) + std::abs(b * s) - 1e-9));
  };
  auto copy = NewSurface(extent(part.w, part.h), extent(part.h, part.w));
  for (int y = 0; y < copy->h; ++y)
    for (int x = 0; x < copy->w; ++x) {
      // Turned back about the centres, from the copy into the part.
      const double dx = x + 0.5 - copy->w / 2.0, dy = y + 0.5 - copy->h / 2.0;
      // Floor, not a plain cast: -0.3 must become -1 and fall outside, where truncation would give
      // 0 and smear the edge.
      const SDL_Point from{static_cast<int>(std::floor(dx * c + dy * s + part.w / 2.0)),
                           static_cast<int>(std::floor(-dx * s + dy * c + part.h / 2.0))};
      // Tested before the source is read, since positions in the box's corners lie outside the
      // part.
      const bool inside = from.x >= 0 && from.y >= 0 && from.x < part.w && from.y < part.h;
      const auto mirrored = Mirrored(from, part.w, part.h, orientation);
      PixelAt(*copy, x, y) = inside ? PixelAt(source, part.x + mirrored.x, part.y + mirrored.y) : 0;
    }
  return copy;
}

// In 64 bits, so that a part near the integer limits does not overflow.
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= 0 && inner.y >= 0 && inner.w > 0 && inner.h > 0 &&
         int64_t{inner.x} + inner.w <= outer.w && int64_t{inner.y} + inner.h <= outer.h;
}

bool AllOpaque(SDL_Surface& picture) {
  bool opaque = true;
  ForEachPixel(picture, [&opaque](uint32_t& pixel) { opaque = opaque && (pixel >> 24) == 0xff; });
  return opaque;
}

}  // namespace

SurfacePtr LoadPicture(const std::string& path, int32_t transparency) {
  // The extension names the type, as for IMG_Load: a TGA has no signature.
  const std::string extension = std::filesystem::path(path).extension().string();
  // Drops the leading dot, which the decoder's type name does not have.
  const std::string type = extension.empty() ? "" : extension.substr(1);
  const bool tga = SDL_strcasecmp(type.c_str(), "tga") == 0;
  const auto bytes = ReadCheckedAsset(path, tga ? TgaFits : AnyContent);
  // SDL takes the length as an int, so larger files are refused before the cast.
  if (!bytes || bytes->size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  // The 1 makes SDL_image close the stream, on failure too. The stream reads straight from the
  // bytes, which therefore must outlive the decoding.
  const SurfacePtr loaded(IMG_LoadTyped_RW(
      SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, type.c_str()));
  if (!loaded) return nullptr;
  // A GIF's transparent index arrives as a colour key; the conversion turns
  // it into alpha 0.
  SurfacePtr picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  // A negative value, such as kOwnAlpha, leaves the picture's alpha as it was loaded.
  if (picture && transparency >= 0) ClearColour(*picture, static_cast<uint32_t>(transparency));
  return picture;
}

uint8_t MaskAlpha(uint32_t argb) {
  return static_cast<uint8_t>(std::max({(argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff}));
}

void ApplyMask(SDL_Surface& picture, SDL_Surface& mask) {
  const auto scaled = ScaledTo(mask, picture.w, picture.h);
  for (int y = 0; y < picture.h; ++y)
    for (int x = 0; x < picture.w; ++x) {
      auto& pixel = PixelAt(picture, x, y);
      // White keeps the alpha and black clears it; 128 under a mask of 128 gives 16384 / 255 = 64.
      const uint32_t alpha = (pixel >> 24) * MaskAlpha(PixelAt(*scaled, x, y)) / 255;
      pixel = (pixel & kWhite) | (alpha << 24);
    }
}

SurfacePtr OrientedCopy(const SDL_Surface& source, const SDL_Rect& part, Orientation orientation) {
  return orientation.degrees % 90 == 0 ? QuarterTurnedCopy(source, part, orientation)
                                       : TurnedCopy(source, part, orientation);
}

// Covers the same fields as Key's equality, the two mirror flags packed into two bits. A field
// added to one must be considered in the other, as equal keys must hash alike.
std::size_t Texture::KeyHash::operator()(const Key& key) const {
  std::size_t hash = 0;
  for (const auto value :
       {key.part.x, key.part.y, key.part.w, key.part.h, key.orientation.degrees,
        static_cast<int>(key.orientation.mirrorX) | static_cast<int>(key.orientation.mirrorY) << 1,
        static_cast<int>(key.tint)})
    hash = hash * 1000003u ^ std::hash<int>{}(value);
  return hash;
}

Texture::Texture(std::string name, SurfacePtr picture, SDL_Renderer* renderer)
    : name_(std::move(name)), picture_(std::move(picture)), renderer_(renderer) {}

bool Texture::opaque() {
  // Scanned once and remembered; a texture without a picture counts as not opaque.
  if (!opaque_) opaque_ = picture_ && AllOpaque(*picture_);
  return *opaque_;
}

// Negative sizes become 0, and a 0 in either direction means the picture is not divided into
// frames.
void Texture::SetFrameSize(int w, int h) {
  frameW_ = std::max(w, 0);
  frameH_ = std::max(h, 0);
}

int Texture::FrameCount() const {
  if (frameW_ == 0 || frameH_ == 0) return 1;
  // Strips too small for a frame are ignored: 100x64 in 32x32 frames gives 3 * 2 = 6.
  return (width() / frameW_) * (height() / frameH_);
}

std::optional<SDL_Rect> Texture::FrameRect(int frame) const {
  // Undivided, the whole picture is the answer whatever the frame number.
  if (frameW_ == 0 || frameH_ == 0) return SDL_Rect{0, 0, width(), height()};
  const int across = width() / frameW_;
  // Also guards the division below: a frame wider than the picture makes across 0, but then the
  // count is 0 and no number passes.
  if (frame < 1 || frame > FrameCount()) return std::nullopt;
  const int index = frame - 1;
  // With 3 frames of 32x32 across, frame 5 has index 4: column 1, row 1, so (32, 32).
  return SDL_Rect{index % across * frameW_, index / across * frameH_, frameW_, frameH_};
}

std::optional<Texture::View> Texture::Prepare(const SDL_Rect& part, Orientation orientation,
                                              uint32_t tint) {
  if (!picture_ || !Contains({0, 0, width(), height()}, part)) return std::nullopt;
  // Unoriented draws take the part from a copy of the whole picture: one per
  // tint for small pictures, the one untinted copy, modulated, for large ones.
  const bool whole = orientation == Orientation{};
  // A picture of exactly 256 x 256 still gets a copy per tint.
  const bool modulated = whole && width() * height() > kMaxTintedPixels;
  // Unoriented draws of different parts share a key, so drawing frames does not make a copy per
  // frame. White stands in for the tint when one copy serves them all.
  const Key key{whole ? SDL_Rect{0, 0, width(), height()} : part, orientation,
                modulated ? kWhite : tint};
  const auto found = variants_.find(key);
  Variant& variant = found != variants_.end() ? found->second : MakeVariant(key);
  // A failed creation stays in the map without a texture, so a repeated draw does not copy the
  // pixels again.
  if (!variant.texture) return std::nullopt;
  variant.lastUse = ++uses_;
  // The whole-picture copy keeps the part's coordinates; an oriented copy holds just the part, so
  // it is drawn from its own origin.
  return View{variant.texture, whole ? part : variant.source};
}

Texture::Variant& Texture::MakeVariant(const Key& key) {
  const auto pixels = OrientedCopy(*picture_, key.part, key.orientation);
  const auto size = static_cast<std::size_t>(pixels->w) * static_cast<std::size_t>(pixels->h);
  // Room is made before the insertion, so the new variant cannot be the one dropped.
  MakeRoom(size);
  SharedTexture texture;
  if (auto* made = SDL_CreateTextureFromSurface(renderer_, pixels.get()))
    texture.reset(made, SdlDeleter<SDL_DestroyTexture>{});
  copiedPixels_ += size;
  // The last use starts at 0 and Prepare sets it once the texture is known to exist. The returned
  // reference survives rehashing, as an unordered_map's elements do not move.
  return variants_[key] = {std::move(texture), SDL_Rect{0, 0, pixels->w, pixels->h}, size, 0};
}

void Texture::MakeRoom(std::size_t pixels) {
  // A copy larger than the budget empties the map and is still kept. A 1920x1080 one, 2073600
  // pixels, fits in the 2097152 and leaves room for 23552 more.
  while (!variants_.empty() && copiedPixels_ + pixels > kPixelBudget) {
    const auto oldest = std::ranges::min_element(
        variants_, {}, [](const auto& entry) { return entry.second.lastUse; });
    // Subtracted before the erase, which invalidates the iterator.
    copiedPixels_ -= oldest->second.pixels;
    variants_.erase(oldest);
  }
}

}  // namespace omega
