// What a frame draws is recorded while the draw procedure runs and drawn when
// it has returned. The software renderer keeps the last frame in the window's
// own surface, so only the areas where this frame's drawing differs from the
// last one's are drawn again and sent to the display; a frame that changes
// nothing costs nothing. When the virtual screen is scaled, the frame is
// drawn so on a canvas of its own size, then scaled into the window. Other
// renderers draw every frame whole.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "sdl_handles.h"

namespace omega {

enum class DrawKind : uint8_t { Copy, TurnedCopy, Fill, Outline, Line, Point };

struct DrawCommand {
  DrawKind kind = DrawKind::Fill;
  std::shared_ptr<SDL_Texture> texture;  // copies only; kept alive until the frame is drawn
  SDL_Rect source{};                     // copies: the part of the texture
  // Copies, fills and outlines: where, in virtual-screen units. Lines: from
  // (x, y) to (w, h). Points: (x, y).
  SDL_FRect target{};
  double angle = 0;  // turned copies: degrees clockwise about the target's centre
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Color color{255, 255, 255, 255};  // copies: colour and alpha modulation
};

bool operator==(const DrawCommand& a, const DrawCommand& b);

// Every pixel the command may change, and a little more, in output pixels of
// a frame drawn one to one.
SDL_Rect Bounds(const DrawCommand& command);

// A scaled or turned copy, or a line, may come out other than whole where an
// area's edge cuts it: such a command is drawn only inside an area that holds
// all of it.
bool DiffersWhereCut(const DrawCommand& command);

// The areas of `frame` to draw again so that drawing `now` there over the
// picture `before` left gives the picture `now` drawn whole: none when
// nothing changed, `frame` itself when most of it did.
std::vector<SDL_Rect> ChangedAreas(std::span<const DrawCommand> before,
                                   std::span<const DrawCommand> now, const SDL_Rect& frame);

struct FrameRecord {
  std::vector<DrawCommand> shown, recording;
  TexturePtr canvas;  // scaled modes of the software renderer draw on it first
  // What is on the display is not what `shown` drew: the next frame is drawn whole.
  bool forgotten = true;
  uint64_t count = 0;
};

// Starts recording a frame; what was recorded before it is dropped.
void BeginFrame();
void RecordDraw(DrawCommand command);
// Draws the recorded frame where it changed and sends it to the display.
void ShowFrame();
// The display lost what was shown (exposed, resized, a new mode).
void ForgetShownFrame();

}  // namespace omega
