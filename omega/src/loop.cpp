// The main loop, the procedures and the update timer.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine_state.h"
#include "files.h"
#include "start_folder.h"
#include "timer.h"

namespace omega {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kScriptSeed = 0x5eed1234;
constexpr int kFallbackRefresh = 60;

std::atomic<bool> closeSignalled{false};

void NoteCloseSignal(int) { closeSignalled = true; }

// While it lives, SIGINT, SIGTERM and SIGHUP ask the loop to close as the
// window's close button does, so that the game can save before it ends.
class CloseSignals {
 public:
  CloseSignals() {
    struct sigaction action {};
    action.sa_handler = NoteCloseSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i)
      sigaction(kSignals[i], &action, &previous_[i]);
  }
  CloseSignals(const CloseSignals&) = delete;
  CloseSignals& operator=(const CloseSignals&) = delete;
  ~CloseSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
      sigaction(kSignals[i], &previous_[i], nullptr);
  }

 private:
  static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
  std::array<struct sigaction, 3> previous_{};
};

void PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

// The software renderer claims vertical sync without waiting for it.
bool PresentWaitsForVSync() {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(engine().renderer.get(), &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

Clock::duration RefreshPeriod() {
  SDL_DisplayMode mode{};
  const int index = SDL_GetWindowDisplayIndex(engine().window.get());
  const int hz = SDL_GetCurrentDisplayMode(std::max(index, 0), &mode) == 0 && mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : kFallbackRefresh;
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

// Keeps frames to the display's refresh when present does not wait for it.
class FramePacer {
 public:
  void Wait() {
    if (PresentWaitsForVSync()) return;
    const auto now = Clock::now();
    next_ = now - next_ > period_ ? now + period_ : next_ + period_;
    std::this_thread::sleep_until(next_);
  }

 private:
  Clock::duration period_ = RefreshPeriod();
  Clock::time_point next_ = Clock::now();
};

// A minimised or hidden window shows nothing: its frames are not drawn.
bool WindowShown() {
  return (SDL_GetWindowFlags(engine().window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) ==
         0;
}

// The close button or a signal: the game's close procedure, then the end.
bool CloseWhenAsked() {
  auto& state = engine();
  if (!state.closeRequested && !closeSignalled.exchange(false)) return false;
  CallCloseProcedure();
  state.quitRequested = true;
  return true;
}

void RunRealTime() {
  auto& state = engine();
  const CloseSignals signals;
  FixedStepTimer timer(state.timerInterval);
  FramePacer pacer;
  auto last = Clock::now();
  while (!state.quitRequested) {
    PollEvents();
    if (CloseWhenAsked()) break;
    const auto now = Clock::now();
    for (int due = timer.Advance(now - last); due > 0 && !state.quitRequested; --due) RunTick();
    last = now;
    if (state.quitRequested) break;
    if (WindowShown()) DrawFrame();
    pacer.Wait();
  }
}

std::optional<ScriptRun> LoadScript() {
  const char* path = std::getenv("OMEGA_SCRIPT");
  const auto text = ReadFile(ScriptFilePath(path ? path : ""));
  ScriptRun run{ParseScript(text.value_or(""))};
  if (!text) run.script.error = "cannot read the script file";
  if (!run.script.error.empty())
    std::fprintf(stderr, "OMEGA_SCRIPT %s: %s\n", path ? path : "", run.script.error.c_str());
  return run;
}

// The loading procedure's picture stays up while the init procedure loads.
void ShowLoadingScreen() {
  auto& state = engine();
  if (state.script) state.trace.Write("frame 0");
  BeginFrame();
  CallProcedure(OE_ProcLoad);
  ShowFrame();
}

}  // namespace

void RunTick() {
  auto& state = engine();
  if (state.timerProc) state.timerProc();
  state.input.EndTick();
}

void CallProcedure(int kind) {
  if (const auto proc = engine().procedures[static_cast<std::size_t>(kind)]) proc();
}

bool CallCloseProcedure() {
  auto& state = engine();
  if (!state.gameReady || !state.procedures[OE_ProcClose]) return false;
  state.gameReady = false;  // once
  CallProcedure(OE_ProcClose);
  return true;
}

void DrawFrame() {
  RepeatEndedMusic();
  BeginFrame();
  CallProcedure(OE_ProcDraw);
  ShowFrame();
}

}  // namespace omega

using omega::engine;

extern "C" void OE_Init(int32_t, int32_t) {
  auto& state = engine();
  if (omega::Headless()) {
    state.script = omega::LoadScript();
    omega::CentreScriptMouse();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
  }
  if (!omega::OpenWindow()) {
    std::fprintf(stderr, "OMEGA: cannot open the window: %s\n", SDL_GetError());
    omega::ResetEngine();
    return;
  }
  if (state.script)
    omega::RunScriptPrelude();
  else
    omega::WatchDisplayConnection();
  omega::ShowLoadingScreen();
  omega::CallProcedure(OE_ProcInit);
  state.gameReady = true;
  if (state.script)
    omega::RunScript();
  else
    omega::RunRealTime();
  state.gameReady = false;
  omega::CallProcedure(OE_ProcExit);
  omega::ResetEngine();
}

extern "C" void OE_Quit() { engine().quitRequested = true; }

extern "C" void OE_RegProcedure(int32_t kind, OE_Proc proc) {
  if (kind >= 0 && kind < static_cast<int32_t>(engine().procedures.size()))
    engine().procedures[static_cast<std::size_t>(kind)] = proc;
}

// One timer drives the update: a later Timer_Create replaces it.
extern "C" int32_t Timer_Create(OE_Proc proc, int32_t interval, int32_t) {
  engine().timerProc = proc;
  engine().timerInterval = std::chrono::milliseconds(interval);
  return 1;
}

extern "C" bool OE_FixedSeed(uint32_t* seed) {
  if (!omega::Headless()) return false;
  if (seed) *seed = omega::kScriptSeed;
  return true;
}
