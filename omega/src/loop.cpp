// The main loop, the procedures and the update timer.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine_state.h"
#include "files.h"
#include "timer.h"

namespace omega {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kScriptSeed = 0x5eed1234;
constexpr int kFallbackRefresh = 60;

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

void RunRealTime() {
  auto& state = engine();
  FixedStepTimer timer(state.timerInterval);
  FramePacer pacer;
  auto last = Clock::now();
  while (!state.quitRequested) {
    PollEvents();
    const auto now = Clock::now();
    for (int due = timer.Advance(now - last); due > 0 && !state.quitRequested; --due)
      if (state.timerProc) state.timerProc();
    last = now;
    if (state.quitRequested) break;
    DrawFrame();
    pacer.Wait();
  }
}

std::optional<ScriptRun> LoadScript() {
  const char* path = std::getenv("OMEGA_SCRIPT");
  const auto text = ReadFile(path ? path : "");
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
  SDL_SetRenderDrawColor(state.renderer.get(), 0, 0, 0, 255);
  SDL_RenderClear(state.renderer.get());
  CallProcedure(3);
  SDL_RenderPresent(state.renderer.get());
}

}  // namespace

void CallProcedure(int kind) {
  if (const auto proc = engine().procedures[static_cast<std::size_t>(kind)]) proc();
}

void DrawFrame() {
  RepeatEndedMusic();
  SDL_Renderer* renderer = engine().renderer.get();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  CallProcedure(0);
  SDL_RenderPresent(renderer);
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
  if (state.script) omega::RunScriptPrelude();
  omega::ShowLoadingScreen();
  omega::CallProcedure(1);
  if (state.script)
    omega::RunScript();
  else
    omega::RunRealTime();
  omega::CallProcedure(2);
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
