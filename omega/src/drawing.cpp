// Sprites, effects and primitives.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine_state.h"

namespace omega {
namespace {

// Scales this close along both axes count as one: a turned copy serves them.
constexpr float kSameScale = 0.01f;

SDL_BlendMode CurrentBlendMode() {
  return engine().fx.blendMode == OE_BlendGlow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

uint8_t Channel(uint32_t color, int shift) { return static_cast<uint8_t>(color >> shift); }
uint8_t AlphaOf(int32_t alpha) { return static_cast<uint8_t>(std::clamp(alpha, 0, 255)); }

// A w x h rectangle with the same centre as `rect`.
SDL_FRect Centred(const SDL_FRect& rect, float w, float h) {
  return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

DrawStyle StyleOf(int32_t alpha, int32_t angle, int32_t fx) {
  return {alpha, angle, (fx & OE_FxMirrorX) != 0, (fx & OE_FxMirrorY) != 0,
          (fx & OE_FxTint) ? engine().fx.colorMix : 0xffffff};
}

void DrawSprite(OE_Texture handle, const SDL_Rect* part, int32_t x, int32_t y, int32_t w, int32_t h,
                int32_t alpha, int32_t angle, int32_t fx) {
  auto* texture = FindTexture(handle);
  if (!texture || !engine().renderer) return;
  const SDL_Rect whole{0, 0, texture->width(), texture->height()};
  SDL_FRect target{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                   static_cast<float>(h)};
  if (fx & OE_FxScale)
    target = Centred(target, target.w * engine().fx.scaleX, target.h * engine().fx.scaleY);
  DrawTexturePart(*texture, part ? *part : whole, target, StyleOf(alpha, angle, fx));
}

SDL_Color ColorOf(uint32_t color, int32_t alpha) {
  return {Channel(color, 16), Channel(color, 8), Channel(color, 0), AlphaOf(alpha)};
}

// A draw of alpha 0 changes no pixel in either blend mode.
void RecordPrimitive(DrawKind kind, const SDL_FRect& where, uint32_t color, int32_t alpha) {
  if (!engine().renderer || AlphaOf(alpha) == 0) return;
  RecordDraw({kind, nullptr, {}, where, 0, CurrentBlendMode(), ColorOf(color, alpha)});
}

}  // namespace

// Turns and mirrors come from the texture's prepared copies, which the
// software renderer draws without making a turned surface every time. A copy
// is turned at the picture's own size, so it serves only targets of the
// part's proportions; others are turned by the renderer.
void DrawTexturePart(Texture& texture, const SDL_Rect& part, const SDL_FRect& target,
                     const DrawStyle& style) {
  const int degrees = (style.angle % 360 + 360) % 360;
  const float sx = target.w / static_cast<float>(part.w),
              sy = target.h / static_cast<float>(part.h);
  const bool prepared = degrees % 90 == 0 || std::abs(sx - sy) <= kSameScale * std::abs(sx);
  const Orientation orientation{prepared ? degrees : 0, style.mirrorX, style.mirrorY};
  if (AlphaOf(style.alpha) == 0) return;  // in either blend mode no pixel changes
  const auto view = texture.Prepare(part, orientation, style.tint);
  if (!view) return;
  DrawCommand command{DrawKind::Copy,
                      view->texture,
                      view->source,
                      target,
                      0,
                      CurrentBlendMode(),
                      ColorOf(style.tint, style.alpha)};
  if (prepared) {
    const bool across = degrees % 180 == 90;
    command.target = Centred(target, static_cast<float>(view->source.w) * (across ? sy : sx),
                             static_cast<float>(view->source.h) * (across ? sx : sy));
    // An opaque picture at full alpha blends to itself: a plain copy is the
    // same picture at a fraction of the cost (a quarter turn keeps it opaque).
    if (texture.opaque() && degrees % 90 == 0 && AlphaOf(style.alpha) == 255 &&
        engine().fx.blendMode == OE_BlendNormal)
      command.blend = SDL_BLENDMODE_NONE;
  } else {
    command.kind = DrawKind::TurnedCopy;
    command.angle = degrees;
  }
  RecordDraw(std::move(command));
}

void FillRect(const SDL_FRect& rect, uint32_t color, int32_t alpha) {
  RecordPrimitive(DrawKind::Fill, rect, color, alpha);
}

}  // namespace omega

using omega::engine;
using omega::TraceCall;

extern "C" void SSprite_Draw(OE_Texture texture, int32_t x, int32_t y, int32_t w, int32_t h,
                             int32_t alpha, int32_t angle, int32_t fx) {
  TraceCall("SSprite_Draw", texture, x, y, w, h, alpha, angle, fx);
  omega::DrawSprite(texture, nullptr, x, y, w, h, alpha, angle, fx);
}

extern "C" void ASprite_Draw(OE_Texture texture, int32_t x, int32_t y, int32_t w, int32_t h,
                             int32_t frame, int32_t alpha, int32_t angle, int32_t fx) {
  TraceCall("ASprite_Draw", texture, x, y, w, h, frame, alpha, angle, fx);
  const auto* found = omega::FindTexture(texture);
  const auto part = found ? found->FrameRect(frame) : std::nullopt;
  if (part) omega::DrawSprite(texture, &*part, x, y, w, h, alpha, angle, fx);
}

extern "C" void CSprite_Draw(OE_Texture texture, int32_t x, int32_t y, int32_t w, int32_t h,
                             int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH, int32_t alpha,
                             int32_t angle, int32_t fx) {
  TraceCall("CSprite_Draw", texture, x, y, w, h, srcX, srcY, srcW, srcH, alpha, angle, fx);
  const SDL_Rect part{srcX, srcY, srcW, srcH};
  omega::DrawSprite(texture, &part, x, y, w, h, alpha, angle, fx);
}

extern "C" void FX_SetColorMix(uint32_t color) {
  TraceCall("FX_SetColorMix", color);
  engine().fx.colorMix = color & 0xffffff;
}

extern "C" void FX_SetScale(float x, float y) {
  TraceCall("FX_SetScale", x, y);
  engine().fx.scaleX = x;
  engine().fx.scaleY = y;
}

extern "C" void FX_SetBlendMode(int32_t mode) {
  TraceCall("FX_SetBlendMode", mode);
  engine().fx.blendMode = mode == OE_BlendGlow ? OE_BlendGlow : OE_BlendNormal;
}

// fill 1 fills the rectangle, 0 draws its outline.
extern "C" void Pr2D_Rect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color, int32_t alpha,
                          int32_t fill) {
  TraceCall("Pr2D_Rect", x, y, w, h, color, alpha, fill);
  const SDL_FRect rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                       static_cast<float>(h)};
  omega::RecordPrimitive(fill ? omega::DrawKind::Fill : omega::DrawKind::Outline, rect, color,
                         alpha);
}

// Lines are drawn one pixel wide; the smoothing argument is accepted and ignored.
extern "C" void Pr2D_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                          int32_t alpha, int32_t smooth) {
  TraceCall("Pr2D_Line", x1, y1, x2, y2, color, alpha, smooth);
  const SDL_FRect ends{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                       static_cast<float>(y2)};
  omega::RecordPrimitive(omega::DrawKind::Line, ends, color, alpha);
}

extern "C" void Pr2D_Pixel(int32_t x, int32_t y, uint32_t color, int32_t alpha) {
  TraceCall("Pr2D_Pixel", x, y, color, alpha);
  const SDL_FRect at{static_cast<float>(x), static_cast<float>(y), 0, 0};
  omega::RecordPrimitive(omega::DrawKind::Point, at, color, alpha);
}
