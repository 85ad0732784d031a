// The headless driver: the script stands in for real time and real input.
#include <cstdio>

#include "common/paths.h"
#include "engine_state.h"
#include "start_folder.h"

namespace omega {
namespace {

// Presses that last one tick, released after it.
struct HeldForOneTick {
  std::vector<int> keys, buttons;
};

// Emptying the lists keeps the next tick from releasing the same codes again.
void ReleaseHeld(HeldForOneTick& held) {
  for (const int vk : held.keys) ReleaseKey(vk);
  for (const int button : held.buttons) ReleaseButton(button);
  held = {};
}

// SDL's own events still arrive (a window close among them); there is no real input.
void DrainEvents() {
  // HandleEvent is bypassed, so stray key or mouse events cannot disturb the state the script has
  // set up.
  SDL_Event event;
  while (SDL_PollEvent(&event))
    if (event.type == SDL_QUIT) engine().quitRequested = true;
}

// The release comes after the frame, so the draw procedure still sees the key down: after "key
// press 65", "tick 3" has it down for the first tick and frame only. A count of zero or less runs
// nothing and leaves presses held.
void RunTicks(int count, HeldForOneTick& held) {
  auto& state = engine();
  auto& run = *state.script;
  for (int i = 0; i < count && !state.quitRequested; ++i) {
    DrainEvents();
    state.trace.Write("tick " + std::to_string(++run.ticks));
    RunTick();
    // A quit during the tick leaves it without a frame, so the trace can end on a tick line.
    if (state.quitRequested) break;
    state.trace.Write("frame " + std::to_string(++run.frames));
    DrawFrame();
    ReleaseHeld(held);
  }
}

void Act(Action action, int code, void (*press)(int), void (*release)(int),
         std::vector<int>& held) {
  if (action == Action::Up) {
    release(code);
    return;
  }
  press(code);
  if (action == Action::Press) held.push_back(code);
}

void StartTrace(const std::string& file) {
  auto& trace = engine().trace;
  if (file.empty()) {
    trace.Stop();
  } else if (!trace.Start(ScriptFilePath(file))) {
    std::fprintf(stderr, "OMEGA_SCRIPT: cannot write the trace %s\n", file.c_str());
  }
}

// The held lists are shared by reference because a press and the tick that releases it are
// separate commands.
struct Runner {
  HeldForOneTick& held;

  void operator()(const TickCommand& c) const { RunTicks(c.count, held); }
  void operator()(const KeyCommand& c) const {
    Act(c.action, c.vk, PressKey, ReleaseKey, held.keys);
  }
  void operator()(const MoveCommand& c) const { MoveMouseTo(c.x, c.y); }
  void operator()(const ButtonCommand& c) const {
    Act(c.action, c.button, PressButton, ReleaseButton, held.buttons);
  }
  void operator()(const TextCommand& c) const { TypeText(c.utf8); }
  // Execute gets Windows-1251, so the text is converted here; TypeText converts its own.
  void operator()(const ConsoleCommand& c) const { engine().console.Execute(Utf8ToCp1251(c.utf8)); }
  void operator()(const ShotCommand& c) const {
    if (!SaveShot(ScriptFilePath(c.file)))
      std::fprintf(stderr, "OMEGA_SCRIPT: cannot save the shot %s\n", c.file.c_str());
  }
  void operator()(const TraceCommand& c) const { StartTrace(c.file); }
  void operator()(const CloseCommand&) const { engine().quitRequested = true; }
};

}  // namespace

// A trace started on the script's first lines records the loading screen too.
void RunScriptPrelude() {
  auto& run = *engine().script;
  const auto& commands = run.script.commands;
  // The position is kept in the run, so RunScript goes on at the first command that is not a trace
  // and repeats none of these.
  for (; run.next < commands.size(); ++run.next) {
    const auto* trace = std::get_if<TraceCommand>(&commands[run.next]);
    if (!trace) break;
    StartTrace(trace->file);
  }
}

void RunScript() {
  auto& state = engine();
  auto& run = *state.script;
  HeldForOneTick held;
  // Running out of commands ends the loop as a quit does, and OE_Init then calls the exit
  // procedure.
  while (!state.quitRequested && run.next < run.script.commands.size())
    std::visit(Runner{held}, run.script.commands[run.next++]);
}

}  // namespace omega
