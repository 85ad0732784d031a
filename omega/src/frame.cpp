#include "frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine_state.h"
#include "pixels.h"
#include "stretch.h"

namespace omega {
namespace {

// Bounds reach this far beyond a command's own rectangle, for rounding.
constexpr int kMargin = 2;
// More areas than this, or areas over this share of the frame, and the frame is drawn whole.
constexpr std::size_t kMostAreas = 16;
constexpr int64_t kMostAreaPercent = 50;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return SDL_RectEquals(&a, &b) == SDL_TRUE; }

bool SameRect(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

SDL_Rect Around(float left, float top, float right, float bottom) {
  const int x = static_cast<int>(std::floor(left)) - kMargin;
  const int y = static_cast<int>(std::floor(top)) - kMargin;
  return {x, y, static_cast<int>(std::ceil(right)) + kMargin - x,
          static_cast<int>(std::ceil(bottom)) + kMargin - y};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  SDL_Rect both{};
  return SDL_IntersectRect(&outer, &inner, &both) && SameRect(both, inner);
}

int64_t Area(const SDL_Rect& rect) { return int64_t{rect.w} * rect.h; }

// Joins overlapping areas; answers whether any were joined.
bool JoinOverlapping(std::vector<SDL_Rect>& areas) {
  bool joined = false;
  for (std::size_t i = 0; i < areas.size(); ++i)
    for (std::size_t j = i + 1; j < areas.size();) {
      if (SDL_HasIntersection(&areas[i], &areas[j])) {
        SDL_UnionRect(&areas[i], &areas[j], &areas[i]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
        j = i + 1;
      } else {
        ++j;
      }
    }
  return joined;
}

// Grows each area over every command it cuts that may not be cut; answers whether any grew.
bool HoldWhole(std::vector<SDL_Rect>& areas, std::span<const DrawCommand> now,
               const SDL_Rect& frame) {
  bool grown = false;
  for (auto& area : areas)
    for (const auto& command : now) {
      const SDL_Rect bounds = Bounds(command);
      SDL_Rect visible{};
      if (!DiffersWhereCut(command) || !SDL_IntersectRect(&bounds, &frame, &visible) ||
          !SDL_HasIntersection(&visible, &area) || Contains(area, visible))
        continue;
      SDL_UnionRect(&area, &visible, &area);
      grown = true;
    }
  return grown;
}

SDL_Renderer* Renderer() { return engine().renderer.get(); }

SDL_Rect OutputRect() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(Renderer(), &w, &h);
  return {0, 0, w, h};
}

// Virtual-screen units are output pixels: no scale, no letterbox.
bool OneToOne() {
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(Renderer(), &logicalW, &logicalH);
  const SDL_Rect output = OutputRect();
  return (logicalW == 0 && logicalH == 0) || (logicalW == output.w && logicalH == output.h);
}

bool KeepsLastFrame() {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(Renderer(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// An opaque picture copied over the whole frame leaves nothing of the clear.
bool CoversFrame(const DrawCommand& command) {
  if (command.kind != DrawKind::Copy || command.blend != SDL_BLENDMODE_NONE || !OneToOne())
    return false;
  const SDL_Rect output = OutputRect();
  const auto& to = command.target;
  return to.x <= 0 && to.y <= 0 && to.x + to.w >= static_cast<float>(output.w) &&
         to.y + to.h >= static_cast<float>(output.h);
}

void Execute(const DrawCommand& command) {
  SDL_Renderer* renderer = Renderer();
  const SDL_Color& c = command.color;
  if (SDL_Texture* texture = command.texture.get()) {
    SDL_SetTextureBlendMode(texture, command.blend);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (command.kind == DrawKind::TurnedCopy)
      SDL_RenderCopyExF(renderer, texture, &command.source, &command.target, command.angle, nullptr,
                        SDL_FLIP_NONE);
    else
      SDL_RenderCopyF(renderer, texture, &command.source, &command.target);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer, command.blend);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  const auto& to = command.target;
  switch (command.kind) {
    case DrawKind::Fill:
      SDL_RenderFillRectF(renderer, &to);
      break;
    case DrawKind::Outline:
      SDL_RenderDrawRectF(renderer, &to);
      break;
    case DrawKind::Line:
      SDL_RenderDrawLine(renderer, static_cast<int>(to.x), static_cast<int>(to.y),
                         static_cast<int>(to.w), static_cast<int>(to.h));
      break;
    case DrawKind::Point:
      SDL_RenderDrawPoint(renderer, static_cast<int>(to.x), static_cast<int>(to.y));
      break;
    default:
      break;
  }
}

void DrawWhole(std::span<const DrawCommand> commands) {
  SDL_Renderer* renderer = Renderer();
  if (commands.empty() || !CoversFrame(commands.front())) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  for (const auto& command : commands) Execute(command);
}

// The area cleared and drawn afresh by every command that reaches into it.
void DrawArea(std::span<const DrawCommand> commands, const SDL_Rect& area) {
  SDL_Renderer* renderer = Renderer();
  SDL_RenderSetClipRect(renderer, &area);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer, &area);
  for (const auto& command : commands) {
    const SDL_Rect bounds = Bounds(command);
    if (SDL_HasIntersection(&bounds, &area)) Execute(command);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

// The pixels of `part` of what the renderer draws on, row after row.
std::vector<uint32_t> ReadPart(const SDL_Rect& part, Uint32 format) {
  std::vector<uint32_t> pixels(static_cast<std::size_t>(Area(part)));
  SDL_RenderReadPixels(Renderer(), &part, format, pixels.data(), part.w * 4);
  return pixels;
}

// With OMEGA_VERIFY_REDRAW set, each frame drawn in parts is drawn whole as
// well; where the two differ the program stops, saying where.
bool VerifyingRedraw() { return std::getenv("OMEGA_VERIFY_REDRAW") != nullptr; }

[[noreturn]] void ReportDifference(uint64_t frame, int x, int y, uint32_t inParts, uint32_t whole) {
  std::fprintf(stderr,
               "OMEGA: frame %llu drawn in parts differs from it drawn whole at (%d, %d): "
               "%08x, not %08x\n",
               static_cast<unsigned long long>(frame), x, y, inParts, whole);
  std::abort();
}

void VerifyAgainstWhole(std::span<const DrawCommand> commands, uint64_t frame) {
  const SDL_Rect output = OutputRect();
  const auto inParts = ReadPart(output, SDL_PIXELFORMAT_ARGB8888);
  DrawWhole(commands);
  const auto whole = ReadPart(output, SDL_PIXELFORMAT_ARGB8888);
  const auto [part, full] = std::ranges::mismatch(inParts, whole);
  if (part == inParts.end()) return;
  const auto at = part - inParts.begin();
  ReportDifference(frame, static_cast<int>(at % output.w), static_cast<int>(at / output.w), *part,
                   *full);
}

bool IsWhole(const std::vector<SDL_Rect>& areas, const SDL_Rect& frame) {
  return areas.size() == 1 && SameRect(areas.front(), frame);
}

// Draws the recorded frame, where it changed, on what the renderer draws on
// now; answers the areas drawn: none, some, or the whole frame.
std::vector<SDL_Rect> DrawChanged(const FrameRecord& record) {
  const SDL_Rect whole = OutputRect();
  const auto areas = record.forgotten ? std::vector<SDL_Rect>{whole}
                                      : ChangedAreas(record.shown, record.recording, whole);
  if (IsWhole(areas, whole)) {
    DrawWhole(record.recording);
    return areas;
  }
  for (const auto& area : areas) DrawArea(record.recording, area);
  if (VerifyingRedraw()) VerifyAgainstWhole(record.recording, record.count);
  return areas;
}

// The virtual screen one to one, in the window's own pixel format: a scaled
// mode draws on it the very pixels of the unscaled mode, then scales them
// into the window, so that pieces drawn side by side meet without seams. A
// new canvas holds nothing yet: the frame is drawn whole.
SDL_Texture* Canvas(FrameRecord& record, Uint32 format) {
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(Renderer(), &w, &h);
  int canvasW = 0, canvasH = 0;
  Uint32 canvasFormat = 0;
  if (record.canvas &&
      SDL_QueryTexture(record.canvas.get(), &canvasFormat, nullptr, &canvasW, &canvasH) == 0 &&
      canvasW == w && canvasH == h && canvasFormat == format)
    return record.canvas.get();
  record.canvas.reset(SDL_CreateTexture(Renderer(), format, SDL_TEXTUREACCESS_TARGET, w, h));
  record.forgotten = true;
  return record.canvas.get();
}

void ShowInParts(FrameRecord& record) {
  const auto areas = DrawChanged(record);
  if (IsWhole(areas, OutputRect())) {
    SDL_RenderPresent(Renderer());
    return;
  }
  SDL_RenderFlush(Renderer());
  if (!areas.empty())
    SDL_UpdateWindowSurfaceRects(engine().window.get(), areas.data(),
                                 static_cast<int>(areas.size()));
}

// Scales the changed areas of the canvas into the window; a whole frame
// clears the letterbox's bars too. Answers the window's parts written.
std::vector<SDL_Rect> StretchIntoWindow(const std::vector<SDL_Rect>& areas,
                                        const std::vector<std::vector<uint32_t>>& pixels,
                                        const Stretch& stretch, bool whole, SDL_Surface& window) {
  if (whole) SDL_FillRect(&window, nullptr, SDL_MapRGB(window.format, 0, 0, 0));
  std::vector<SDL_Rect> written;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const SDL_Rect to = stretch.WindowPart(areas[i]);
    if (to.w <= 0) continue;
    stretch.Copy(pixels[i], areas[i], window, to);
    written.push_back(to);
  }
  return written;
}

// The window against the whole canvas scaled into a window of its own.
void VerifyStretch(std::span<const uint32_t> canvas, const SDL_Rect& whole, const Stretch& stretch,
                   SDL_Surface& window, uint64_t frame) {
  const SurfacePtr scratch(
      SDL_CreateRGBSurfaceWithFormat(0, window.w, window.h, 32, window.format->format));
  if (!scratch) return;
  StretchIntoWindow({whole}, {{canvas.begin(), canvas.end()}}, stretch, true, *scratch);
  for (int y = 0; y < window.h; ++y)
    for (int x = 0; x < window.w; ++x)
      if (PixelAt(window, x, y) != PixelAt(*scratch, x, y))
        ReportDifference(frame, x, y, PixelAt(window, x, y), PixelAt(*scratch, x, y));
}

// Drawn on the canvas where it changed, then scaled into the window there.
void ShowScaled(FrameRecord& record) {
  SDL_Renderer* renderer = Renderer();
  SDL_Surface* window = SDL_GetWindowSurface(engine().window.get());
  SDL_Texture* canvas = window && window->format->BytesPerPixel == 4
                            ? Canvas(record, window->format->format)
                            : nullptr;
  if (!canvas || SDL_SetRenderTarget(renderer, canvas) != 0) {
    DrawWhole(record.recording);
    SDL_RenderPresent(renderer);
    return;
  }
  const SDL_Rect whole = OutputRect();
  const auto areas = DrawChanged(record);
  std::vector<std::vector<uint32_t>> pixels;
  for (const auto& area : areas) pixels.push_back(ReadPart(area, window->format->format));
  const auto wholeCanvas =
      VerifyingRedraw() ? ReadPart(whole, window->format->format) : std::vector<uint32_t>{};
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_RenderFlush(renderer);
  if (areas.empty()) return;
  const Stretch stretch(LetterboxViewport(window->w, window->h, whole.w, whole.h), whole.w,
                        whole.h);
  const bool all = IsWhole(areas, whole);
  const auto written = StretchIntoWindow(areas, pixels, stretch, all, *window);
  if (VerifyingRedraw()) VerifyStretch(wholeCanvas, whole, stretch, *window, record.count);
  if (all)
    SDL_UpdateWindowSurface(engine().window.get());
  else if (!written.empty())
    SDL_UpdateWindowSurfaceRects(engine().window.get(), written.data(),
                                 static_cast<int>(written.size()));
}

}  // namespace

bool operator==(const DrawCommand& a, const DrawCommand& b) {
  return a.kind == b.kind && a.texture == b.texture && SameRect(a.source, b.source) &&
         SameRect(a.target, b.target) && a.angle == b.angle && a.blend == b.blend &&
         a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
         a.color.a == b.color.a;
}

SDL_Rect Bounds(const DrawCommand& command) {
  const auto& to = command.target;
  switch (command.kind) {
    case DrawKind::TurnedCopy: {
      const float radius = std::hypot(to.w, to.h) / 2;
      const float cx = to.x + to.w / 2, cy = to.y + to.h / 2;
      return Around(cx - radius, cy - radius, cx + radius, cy + radius);
    }
    case DrawKind::Line:
      return Around(std::min(to.x, to.w), std::min(to.y, to.h), std::max(to.x, to.w),
                    std::max(to.y, to.h));
    case DrawKind::Point:
      return Around(to.x, to.y, to.x + 1, to.y + 1);
    default:
      return Around(to.x, to.y, to.x + to.w, to.y + to.h);
  }
}

bool DiffersWhereCut(const DrawCommand& command) {
  switch (command.kind) {
    case DrawKind::Copy:
      return command.source.w != static_cast<int>(command.target.w) ||
             command.source.h != static_cast<int>(command.target.h);
    case DrawKind::TurnedCopy:
    case DrawKind::Outline:
    case DrawKind::Line:
      return true;
    default:
      return false;
  }
}

// Where a command differs from the one drawn in its place last frame, both
// their pixels are drawn again; a pixel outside every such command is reached
// by the same commands in the same order as before, so it stays as it is.
std::vector<SDL_Rect> ChangedAreas(std::span<const DrawCommand> before,
                                   std::span<const DrawCommand> now, const SDL_Rect& frame) {
  std::vector<SDL_Rect> areas;
  const auto add = [&](const DrawCommand& command) {
    const SDL_Rect bounds = Bounds(command);
    SDL_Rect visible{};
    if (SDL_IntersectRect(&bounds, &frame, &visible)) areas.push_back(visible);
  };
  for (std::size_t i = 0; i < std::max(before.size(), now.size()); ++i) {
    if (i < before.size() && i < now.size() && before[i] == now[i]) continue;
    if (i < before.size()) add(before[i]);
    if (i < now.size()) add(now[i]);
  }
  bool changed = true;
  while (changed && areas.size() <= kMostAreas * 4) {
    const bool joined = JoinOverlapping(areas);
    changed = HoldWhole(areas, now, frame) || joined;
  }
  int64_t total = 0;
  for (const auto& area : areas) total += Area(area);
  if (areas.size() > kMostAreas || total * 100 > Area(frame) * kMostAreaPercent) return {frame};
  return areas;
}

void BeginFrame() { engine().frame.recording.clear(); }

void RecordDraw(DrawCommand command) { engine().frame.recording.push_back(std::move(command)); }

void ShowFrame() {
  auto& state = engine();
  auto& record = state.frame;
  if (!state.renderer) return;
  ++record.count;
  if (!KeepsLastFrame()) {
    DrawWhole(record.recording);
    SDL_RenderPresent(Renderer());
  } else if (OneToOne()) {
    ShowInParts(record);
  } else {
    ShowScaled(record);
  }
  std::swap(record.shown, record.recording);
  record.forgotten = false;
}

void ForgetShownFrame() { engine().frame.forgotten = true; }

}  // namespace omega
