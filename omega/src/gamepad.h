// Game controllers through SDL's game controller API, played as keys: the
// d-pad and the left stick are the arrows, A is Enter, B Backspace, Start
// Escape and Back R. Controllers may come and go while the game runs.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace omega {

// The Windows virtual-key code a controller button plays, 0 for none.
int VirtualKeyOfButton(int button);

// Where a stick axis points (-1, 0 or 1) after it moved to `value`, having
// pointed at `held` before. It must pass half way to turn on and come back
// within a third of the way to turn off, so a resting stick never flickers.
int StickDirection(int held, int16_t value);

using ControllerPtr = std::unique_ptr<SDL_GameController, void (*)(SDL_GameController*)>;

// SDL's game controller subsystem, started for as long as it lives, and the
// controllers plugged in (the ones present at start arrive as added events).
class Gamepads {
 public:
  // Answers null when the subsystem cannot start.
  static std::unique_ptr<Gamepads> Start();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads();

  // Takes controller events; answers false for any other event.
  bool Handle(const SDL_Event& event);

 private:
  struct Pad {
    ControllerPtr controller;
    std::set<int> heldKeys;  // by the buttons
    int stickX = 0, stickY = 0;
  };

  Gamepads() = default;
  void Add(int deviceIndex);
  void Remove(SDL_JoystickID id);
  void Button(SDL_JoystickID id, int button, bool down);
  void Axis(SDL_JoystickID id, int axis, int16_t value);

  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace omega
