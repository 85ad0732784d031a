/*
 * Turns controller events into key holds on the engine's shared input state. Handle routes an
 * event to Add, Remove, Button or Axis; the last two update the Pad kept under the controller's
 * instance id and call Hold when a key changes. A Pad remembers the keys and stick directions it
 * plays, which is how repeats are dropped and how Remove knows what to let go.
 */
#include "gamepad.h"

#include <cstdlib>

#include "engine_state.h"

namespace omega {
namespace {

constexpr int kStickOn = 16384, kStickOff = 10923;

// The key a stick direction plays on each axis: {negative, positive}.
constexpr int kStickKeys[2][2] = {{OE_KeyLeft, OE_KeyRight}, {OE_KeyUp, OE_KeyDown}};

// A centred stick plays key 0, which Hold ignores, so callers need no test of their own.
int StickKey(int axis, int direction) {
  return direction == 0 ? 0 : kStickKeys[axis][direction > 0 ? 1 : 0];
}

void Hold(int vk, bool down) {
  if (vk == 0) return;
  auto& input = engine().input;
  // Like the keyboard's keys, the controller's are not the game's while the console is open.
  if (!down)
    input.PadRelease(vk);
  else if (!engine().console.open())
    input.PadHold(vk);
}

}  // namespace

int VirtualKeyOfButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return OE_KeyLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return OE_KeyUp;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return OE_KeyRight;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return OE_KeyDown;
    case SDL_CONTROLLER_BUTTON_A:
      return OE_KeyEnter;
    case SDL_CONTROLLER_BUTTON_B:
      return OE_KeyBackspace;
    case SDL_CONTROLLER_BUTTON_START:
      return OE_KeyEscape;
    case SDL_CONTROLLER_BUTTON_BACK:
      return OE_KeyR;
    default:
      return 0;
  }
}

// With 12000, short of 16384 but past 10923, a stick held at 1 stays at 1 and one at 0 stays at 0.
// A jump from 1 to -20000 answers -1 at once, without passing 0.
int StickDirection(int held, int16_t value) {
  const int v = value;
  if (v >= kStickOn) return 1;
  if (v <= -kStickOn) return -1;
  if (held > 0 && v >= kStickOff) return 1;
  if (held < 0 && v <= -kStickOff) return -1;
  return 0;
}

std::unique_ptr<Gamepads> Gamepads::Start() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  return std::unique_ptr<Gamepads>(new Gamepads());
}

Gamepads::~Gamepads() {
  // The controllers must be closed while the subsystem still runs; left to the member's own
  // destructor, they would be closed after SDL_QuitSubSystem.
  pads_.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added event `which` is a device index; the other events carry the instance id that
      // pads_ is keyed by.
      Add(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Remove(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Button(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      Axis(event.caxis.which, event.caxis.axis, event.caxis.value);
      return true;
    default:
      return false;
  }
}

void Gamepads::Add(int deviceIndex) {
  ControllerPtr controller(SDL_GameControllerOpen(deviceIndex), SDL_GameControllerClose);
  if (!controller) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
  // SDL reports a controller present at start both at start and as added.
  pads_.try_emplace(id, Pad{std::move(controller), {}, 0, 0});
}

// Whatever the controller held is let go.
void Gamepads::Remove(SDL_JoystickID id) {
  const auto found = pads_.find(id);
  if (found == pads_.end()) return;
  Pad& pad = found->second;
  for (const int vk : pad.heldKeys) Hold(vk, false);
  Hold(StickKey(0, pad.stickX), false);
  Hold(StickKey(1, pad.stickY), false);
  pads_.erase(found);
}

void Gamepads::Button(SDL_JoystickID id, int button, bool down) {
  const auto found = pads_.find(id);
  const int vk = VirtualKeyOfButton(button);
  if (found == pads_.end() || vk == 0) return;
  auto& held = found->second.heldKeys;
  // A repeated press or a stray release ends here, so a pad's buttons add no second hold for the
  // same key.
  if (down == held.contains(vk)) return;
  if (down)
    held.insert(vk);
  else
    held.erase(vk);
  Hold(vk, down);
}

void Gamepads::Axis(SDL_JoystickID id, int axis, int16_t value) {
  const auto found = pads_.find(id);
  if (found == pads_.end() ||
      (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY))
    return;
  const int index = axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
  int& held = index == 0 ? found->second.stickX : found->second.stickY;
  const int next = StickDirection(held, value);
  if (next == held) return;
  // The old direction is let go before the new one starts: going from -1 to 1 on the x axis
  // releases Left, then holds Right.
  Hold(StickKey(index, held), false);
  Hold(StickKey(index, next), true);
  held = next;
}

}  // namespace omega
