// The virtual screen scaled into the window by nearest pixels, one mapping
// for the whole picture and for any part of it, so that a part changed in
// the virtual screen can be scaled and sent alone and still give the pixels
// the whole picture scaled would.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

namespace omega {

// Where a w x h virtual screen lies in an output of the given size,
// letterboxed as SDL's logical size places it (so the mouse maps to it).
SDL_Rect LetterboxViewport(int outputW, int outputH, int w, int h);

class Stretch {
 public:
  Stretch(const SDL_Rect& viewport, int sourceW, int sourceH);

  const SDL_Rect& viewport() const { return viewport_; }
  // The window pixels whose source pixels lie in `part` of the virtual screen;
  // empty when none do.
  SDL_Rect WindowPart(const SDL_Rect& part) const;
  // Writes `to` (window pixels within WindowPart(part)) from the 32-bit pixels of
  // `part`, row after row without gaps, into a 32-bit window surface.
  void Copy(std::span<const uint32_t> pixels, const SDL_Rect& part, SDL_Surface& window,
            const SDL_Rect& to) const;

 private:
  int SourceX(int x) const;
  int SourceY(int y) const;

  SDL_Rect viewport_;
  uint64_t stepX_, stepY_;  // source pixels per window pixel, in 16.16
};

}  // namespace omega
