// The window, its renderer and the screen modes.
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "engine_state.h"

namespace omega {
namespace {

RendererPtr CreateRenderer(SDL_Window* window, bool vSync) {
  if (Headless() || !AcceleratedVariant())
    return RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  // Naming the driver switches batching off unless it is asked for as well.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  const Uint32 flags = SDL_RENDERER_ACCELERATED | (vSync ? SDL_RENDERER_PRESENTVSYNC : 0);
  return RendererPtr(SDL_CreateRenderer(window, -1, flags));
}

// The GL renderer's name as a context on `window` reports it; empty when
// no context can be made.
std::string GlRendererName(SDL_Window* window) {
  const GlContextPtr context(SDL_GL_CreateContext(window));
  if (!context) return {};
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// A GPU that draws: GL on the processor costs far more than the software
// variant, and a broken GL driver's protocol errors must not end the program.
bool CanRenderAccelerated() {
  if (!EnsureVideo()) return false;
  const XErrorTrap trap;
  const WindowPtr probe(SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
  if (!probe) return false;
  const std::string name = GlRendererName(probe.get());
  const bool accelerated =
      !name.empty() && !IsSoftwareRasterizer(name) && CreateRenderer(probe.get(), false) != nullptr;
  return accelerated && !trap.Caught();
}

// Asked in a child process of its own: a GL driver, once loaded, keeps its
// libraries (LLVM among them, tens of megabytes) in the process for good, and
// a broken one may end the process that loads it. A child that does not
// answer in time counts as a no.
bool CanRenderAcceleratedInChild() {
  constexpr int kYes = 1;
  constexpr auto kLimit = std::chrono::seconds(10);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) std::_Exit(CanRenderAccelerated() ? kYes : 0);
  const auto end = std::chrono::steady_clock::now() + kLimit;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == kYes;
}

Uint32 FullScreenFlag(bool fullScreen) { return fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0; }

void ApplyLogicalSize() {
  auto& state = engine();
  const auto size =
      state.scaleVirtualScreen ? state.virtualSize : SDL_Point{state.mode.width, state.mode.height};
  SDL_RenderSetLogicalSize(state.renderer.get(), size.x, size.y);
  ForgetShownFrame();
}

void ApplyWindowPosition() {
  auto& state = engine();
  if (state.window && state.windowPosition && !state.mode.fullScreen)
    SDL_SetWindowPosition(state.window.get(), state.windowPosition->x, state.windowPosition->y);
}

void SetScreenMode(int32_t width, int32_t height, bool fullScreen, bool vSync) {
  engine().mode = {std::max(width, 1), std::max(height, 1), fullScreen, vSync};
  ApplyScreenMode();
}

}  // namespace

bool IsSoftwareRasterizer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 4> kSoftware{"llvmpipe", "softpipe", "swrast", "software"};
  return std::ranges::any_of(
      kSoftware, [&lower](std::string_view name) { return lower.find(name) != std::string::npos; });
}

std::unique_ptr<VideoSystem> VideoSystem::Start(bool headless) {
  if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // The software renderer draws straight into the window's own surface (X's
  // shared memory), not into one that SDL keeps in a GL texture; shots read it back.
  if (headless || !AcceleratedVariant())
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  // The engine's own handlers turn SIGINT, SIGTERM and SIGHUP into a close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  return std::unique_ptr<VideoSystem>(new VideoSystem());
}

VideoSystem::~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

bool EnsureVideo() {
  auto& state = engine();
  if (!state.video) state.video = VideoSystem::Start(Headless());
  return state.video != nullptr;
}

namespace {

bool OpenWindowInMode() {
  auto& state = engine();
  const int x = state.windowPosition ? state.windowPosition->x : SDL_WINDOWPOS_CENTERED;
  const int y = state.windowPosition ? state.windowPosition->y : SDL_WINDOWPOS_CENTERED;
  // Resizable: the picture keeps its proportions, letterboxed, in any size.
  state.window.reset(
      SDL_CreateWindow(state.windowName.c_str(), x, y, state.mode.width, state.mode.height,
                       FullScreenFlag(state.mode.fullScreen) | SDL_WINDOW_RESIZABLE));
  if (!state.window) return false;
  ApplyWindowIcon();
  state.renderer = CreateRenderer(state.window.get(), state.mode.vSync);
  if (!state.renderer) return false;
  ApplyLogicalSize();
  // The game draws its own cursor.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  if (!Headless()) state.gamepads = Gamepads::Start();
  return true;
}

}  // namespace

// A mode the system cannot open (a size beyond what it allows) gives the
// default 1024 x 768 window instead, said on standard error.
bool OpenWindow() {
  if (!EnsureVideo()) return false;
  if (OpenWindowInMode()) return true;
  auto& state = engine();
  std::fprintf(stderr, "OMEGA: the screen mode %d x %d cannot be opened (%s); 1024 x 768 instead\n",
               state.mode.width, state.mode.height, SDL_GetError());
  state.renderer.reset();
  state.window.reset();
  state.mode.width = 1024;
  state.mode.height = 768;
  state.mode.fullScreen = false;
  return OpenWindowInMode();
}

// Changing the window keeps its renderer, so every texture and font stays loaded.
void ApplyScreenMode() {
  auto& state = engine();
  if (!state.window) return;
  const auto& mode = state.mode;
  SDL_SetWindowFullscreen(state.window.get(), FullScreenFlag(mode.fullScreen));
  if (!mode.fullScreen) {
    SDL_SetWindowSize(state.window.get(), mode.width, mode.height);
    SDL_SetRelativeMouseMode(SDL_FALSE);
    ApplyWindowPosition();
  }
  // The headless driver runs as fast as it can, whatever the mode asks.
  SDL_RenderSetVSync(state.renderer.get(), mode.vSync && !Headless() ? 1 : 0);
  ApplyLogicalSize();
}

bool SaveShot(const std::string& path) {
  // The software renderer draws into the window's surface, which keeps the
  // last frame after it was presented.
  SDL_Surface* frame = SDL_GetWindowSurface(engine().window.get());
  return frame && IMG_SavePNG(frame, path.c_str()) == 0;
}

}  // namespace omega

using omega::engine;

extern "C" bool OE_Test(int32_t, int32_t) {
  return !omega::AcceleratedVariant() || omega::Headless() || omega::CanRenderAcceleratedInChild();
}

extern "C" void OE_SetWndName(const char* name) {
  engine().windowName = name ? name : "";
  if (engine().window) SDL_SetWindowTitle(engine().window.get(), engine().windowName.c_str());
}

extern "C" void OE_SetWndPosition(int32_t x, int32_t y) {
  engine().windowPosition = SDL_Point{x, y};
  omega::ApplyWindowPosition();
}

extern "C" void OE_SetScreenOptions(int32_t width, int32_t height, int32_t bpp, int32_t refresh,
                                    bool fullScreen, bool vSync) {
  omega::TraceCall("OE_SetScreenOptions", width, height, bpp, refresh, fullScreen, vSync);
  omega::SetScreenMode(width, height, fullScreen, vSync);
}

extern "C" void OE_ChangeScreenOptions(int32_t width, int32_t height, int32_t bpp, int32_t refresh,
                                       bool fullScreen, bool vSync) {
  omega::TraceCall("OE_ChangeScreenOptions", width, height, bpp, refresh, fullScreen, vSync);
  omega::SetScreenMode(width, height, fullScreen, vSync);
}

extern "C" void OE_SetResolutionDependence(int32_t width, int32_t height) {
  omega::TraceCall("OE_SetResolutionDependence", width, height);
  engine().virtualSize = {std::max(width, 1), std::max(height, 1)};
  if (engine().renderer) omega::ApplyLogicalSize();
}

extern "C" void OE_Enable(int32_t flag) {
  omega::TraceCall("OE_Enable", flag);
  if (flag != OE_FlagScale) return;
  engine().scaleVirtualScreen = true;
  if (engine().renderer) omega::ApplyLogicalSize();
}

extern "C" void OE_Disable(int32_t flag) {
  omega::TraceCall("OE_Disable", flag);
  if (flag != OE_FlagScale) return;
  engine().scaleVirtualScreen = false;
  if (engine().renderer) omega::ApplyLogicalSize();
}

// The game's advanced options have no counterpart here.
extern "C" void OE_SetAdvancedOptions(int32_t, int32_t, int32_t) {}

extern "C" const OE_Options* OE_GetOptions() {
  auto& state = engine();
  state.options.fullScreen = state.mode.fullScreen ? 1 : 0;
  SDL_DisplayMode desktop{};
  if (omega::EnsureVideo() && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    state.options.desktopWidth = desktop.w;
    state.options.desktopHeight = desktop.h;
  }
  return &state.options;
}
