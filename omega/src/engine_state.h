// The engine's one state: everything the exported operations share. It is
// made on first use and torn down when the main loop has ended, members in
// reverse order, so textures go before the renderer and sounds before the
// audio device.
#pragma once

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console.h"
#include "font_layout.h"
#include "frame.h"
#include "gamepad.h"
#include "ini.h"
#include "input.h"
#include "omega_api.h"
#include "omega_trace.h"
#include "script.h"
#include "sdl_handles.h"
#include "sound.h"
#include "textures.h"
#include "trace.h"

namespace omega {

inline constexpr int kVirtualWidth = 1024;
inline constexpr int kVirtualHeight = 768;

struct ScreenMode {
  int32_t width = kVirtualWidth, height = kVirtualHeight;
  bool fullScreen = false, vSync = false;
};

struct Effects {
  uint32_t colorMix = 0xffffff;
  float scaleX = 1, scaleY = 1;
  int32_t blendMode = OE_BlendNormal;
};

struct Font {
  OE_FontRecord record;
  std::string name;
  Texture image;
  FontDescription layout;
};

// SDL's video subsystem, started for as long as it lives.
class VideoSystem {
 public:
  // Answers null when SDL's video cannot start.
  static std::unique_ptr<VideoSystem> Start(bool headless);
  VideoSystem(const VideoSystem&) = delete;
  VideoSystem& operator=(const VideoSystem&) = delete;
  ~VideoSystem();

 private:
  VideoSystem() = default;
};

struct ScriptRun {
  Script script;
  std::size_t next = 0;  // the command to run next
  uint64_t ticks = 0, frames = 0;
};

// Texts handed back to the game stay valid until the next call of the same operation.
struct Answers {
  std::string iniText, number, typed;
};

struct Engine {
  // Set before the loop runs.
  std::string windowName = "OMEGA";
  SurfacePtr windowIcon;
  std::optional<SDL_Point> windowPosition;
  ScreenMode mode;
  SDL_Point virtualSize{kVirtualWidth, kVirtualHeight};
  bool scaleVirtualScreen = false;
  std::array<OE_Proc, 5> procedures{};
  OE_Proc timerProc = nullptr;
  std::chrono::milliseconds timerInterval{16};
  std::optional<ScriptRun> script;  // present when the script driver runs
  bool quitRequested = false;
  // The window's close button was pressed (or a signal asked the same).
  bool closeRequested = false;
  // The init procedure has returned: the close procedure may run.
  bool gameReady = false;

  OE_Options options{};
  IniDocument ini;
  InputState input;
  Console console;
  Effects fx;
  Trace trace;
  Answers answers;

  std::unique_ptr<VideoSystem> video;
  WindowPtr window;
  RendererPtr renderer;
  FrameRecord frame;                   // holds textures: goes before the renderer
  std::unique_ptr<Gamepads> gamepads;  // none while a script drives the game
  std::map<uint32_t, Texture> textures;
  uint32_t nextTexture = 1;
  SurfacePtr pendingMask;
  std::vector<std::unique_ptr<Font>> fonts;

  Audio audio;

  omega_trace::HandleNames handleNames;
};

Engine& engine();
// Releases everything; the next engine() starts afresh.
void ResetEngine();

// True when OMEGA_SCRIPT names a script: the headless, deterministic driver runs.
bool Headless();
// True in the library variant that renders through the accelerated renderer.
bool AcceleratedVariant();
// True for a GL renderer name that belongs to a rasterizer on the processor
// (Mesa's llvmpipe, softpipe, swrast, or any that calls itself software).
bool IsSoftwareRasterizer(std::string_view glRenderer);
// Starts SDL's video once; answers whether it runs.
bool EnsureVideo();

// Looks up what a handle names; nullptr for none or a freed one.
Texture* FindTexture(OE_Texture texture);
Font* FindFont(OE_Font font);
Sound* FindSound(OE_Sound sound);

template <typename... Args>
void TraceCall(std::string_view name, Args... args) {
  auto& state = engine();
  if (state.trace.active())
    state.trace.Write(omega_trace::FormatCall(state.handleNames, name, args...));
}

// ---- Drawing, shared by sprites, text and the console ----
// A texture from a picture file; `flags` bit 64 applies the pending mask.
Texture LoadTexture(const char* file, int32_t transparency, int32_t flags);

struct DrawStyle {
  int32_t alpha = 255;
  int32_t angle = 0;  // whole degrees, clockwise about the centre
  bool mirrorX = false, mirrorY = false;
  uint32_t tint = 0xffffff;
};
// Records `part` of `texture` drawn into `target` (virtual-screen units) in the current blend mode.
void DrawTexturePart(Texture& texture, const SDL_Rect& part, const SDL_FRect& target,
                     const DrawStyle& style);
void FillRect(const SDL_FRect& rect, uint32_t color, int32_t alpha);
// Text in the font's own colours modulated by `color`.
void DrawText(Font& font, float x, float y, std::string_view text, float scale, int32_t step,
              int32_t alpha, uint32_t color);
void DrawConsole();

// ---- The display connection ----
// While it lives, X protocol errors are counted instead of ending the program.
class XErrorTrap {
 public:
  XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;
  ~XErrorTrap();
  bool Caught() const;

 private:
  void (*previous_)();
  int errorsBefore_;
};
// From now on a broken connection to the display ends the program through
// EndAfterLostDisplay instead of Xlib's exit().
void WatchDisplayConnection();
inline constexpr int kDisplayLostExitCode = 74;
// Runs the close procedure, says so on standard error and ends the process at
// once with kDisplayLostExitCode: no destructor may touch the dead connection.
[[noreturn]] void EndAfterLostDisplay();
// Runs the close procedure once, when the game is ready; answers whether it ran.
bool CallCloseProcedure();

// ---- Window and loop ----
bool OpenWindow();
// Gives the window the icon OE_SetWndIcon loaded, if any.
void ApplyWindowIcon();
void ApplyScreenMode();
bool SaveShot(const std::string& path);
// The frame: recorded by the draw procedure, then drawn where it changed and shown.
void DrawFrame();
void CallProcedure(int kind);
// One call of the timer's procedure; a key or button that went down and up
// before it read as down during it, and no longer after.
void RunTick();
// Runs the script in place of real time and real input.
void RunScriptPrelude();
void RunScript();

// ---- Input as it arrives, from SDL or from the script ----
void HandleEvent(const SDL_Event& event);
void PressKey(int vk);
void ReleaseKey(int vk);
void PressButton(int button);
void ReleaseButton(int button);
void MoveMouseTo(int32_t x, int32_t y);
// The script's mouse starts in the middle of the virtual screen, where a game
// in full screen starts the cursor it moves by the mouse's deltas.
void CentreScriptMouse();
void TypeText(std::string_view utf8);

}  // namespace omega
