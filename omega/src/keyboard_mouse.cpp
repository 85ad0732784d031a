// Keyboard, mouse and typed text: SDL's events in, the game's queries out.
#include <algorithm>
#include <utility>

#include "engine_state.h"

namespace omega {
namespace {

// The console key opens and closes the console; while it is open the
// console takes every key and the game sees none.
void KeyDown(int vk, bool repeat) {
  auto& state = engine();
  if (vk == OE_KeyConsole && state.console.enabled()) {
    if (!repeat) state.console.Toggle();
    return;
  }
  if (state.console.open()) {
    state.console.Key(vk);
    return;
  }
  if (vk == OE_KeyBackspace) state.input.text.Backspace();
  if (!repeat) state.input.KeyDown(vk);
}

bool GameSeesKeys() { return !engine().console.open(); }

bool IsDown(int32_t vk) { return GameSeesKeys() && engine().input.IsDown(vk); }

SDL_Point OnScreen(int32_t x, int32_t y) {
  const auto& size = engine().virtualSize;
  return {std::clamp(x, 0, size.x - 1), std::clamp(y, 0, size.y - 1)};
}

void MouseMoved(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  auto& input = engine().input;
  const auto at = OnScreen(x, y);
  input.mouseX = at.x;
  input.mouseY = at.y;
  input.deltaX += dx;
  input.deltaY += dy;
}

}  // namespace

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      engine().closeRequested = true;
      break;
    case SDL_KEYDOWN: {
      const int vk = VirtualKeyOf(event.key.keysym.scancode);
      engine().input.dropConsoleKeyText = vk == OE_KeyConsole && engine().console.enabled();
      KeyDown(vk, event.key.repeat);
      break;
    }
    case SDL_KEYUP:
      ReleaseKey(VirtualKeyOf(event.key.keysym.scancode));
      break;
    case SDL_TEXTINPUT:
      if (!std::exchange(engine().input.dropConsoleKeyText, false)) TypeText(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      MouseMoved(event.motion.x, event.motion.y, event.motion.xrel, event.motion.yrel);
      break;
    case SDL_MOUSEBUTTONDOWN:
      PressButton(ButtonNumber(event.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      ReleaseButton(ButtonNumber(event.button.button));
      break;
    // Shown again, exposed, resized: what the window shows may be gone.
    case SDL_WINDOWEVENT:
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      ForgetShownFrame();
      break;
    default:
      if (engine().gamepads) engine().gamepads->Handle(event);
      break;
  }
}

void PressKey(int vk) { KeyDown(vk, false); }
void ReleaseKey(int vk) { engine().input.KeyUp(vk); }
void PressButton(int button) { engine().input.ButtonDown(button); }
void ReleaseButton(int button) { engine().input.ButtonUp(button); }

// The delta is the cursor's own movement on the screen, so a far target cannot overflow it.
void MoveMouseTo(int32_t x, int32_t y) {
  const auto& input = engine().input;
  const auto at = OnScreen(x, y);
  MouseMoved(at.x, at.y, at.x - input.mouseX, at.y - input.mouseY);
}

void CentreScriptMouse() {
  auto& state = engine();
  state.input.mouseX = state.virtualSize.x / 2;
  state.input.mouseY = state.virtualSize.y / 2;
}

void TypeText(std::string_view utf8) {
  auto& state = engine();
  auto typed = Utf8ToCp1251(utf8);
  if (state.console.enabled()) std::erase_if(typed, [](char c) { return c == '`' || c == '~'; });
  if (state.console.open())
    state.console.Type(typed);
  else
    state.input.text.Type(typed);
}

}  // namespace omega

using omega::engine;

extern "C" bool Key_Down(int32_t vk) { return omega::IsDown(vk); }
// Both key queries see the same keys: the left and right Alt, Ctrl and Shift
// are one key each.
extern "C" bool KeyEx_Down(int32_t vk) { return omega::IsDown(vk); }
extern "C" bool Key_Press(int32_t vk) {
  return omega::GameSeesKeys() && engine().input.keyPresses.Take(vk);
}

extern "C" bool Mouse_Down(int32_t button) { return engine().input.ButtonIsDown(button); }
extern "C" bool MouseEx_Down(int32_t button) {
  return engine().input.ButtonIsDown(omega::ButtonOfExNumber(button));
}
extern "C" bool Mouse_Press(int32_t button) { return engine().input.mousePresses.Take(button); }
extern "C" bool Mouse_Click(int32_t button) { return engine().input.mouseClicks.Take(button); }

extern "C" int32_t MouseEx_X() { return engine().input.mouseX; }
extern "C" int32_t MouseEx_Y() { return engine().input.mouseY; }
extern "C" int32_t Mouse_DeltaX() { return std::exchange(engine().input.deltaX, 0); }
extern "C" int32_t Mouse_DeltaY() { return std::exchange(engine().input.deltaY, 0); }

// Relative mouse mode keeps movement coming at the screen's edges; only in full screen.
extern "C" void Mouse_Lock() {
  if (engine().mode.fullScreen && engine().window && !SDL_GetRelativeMouseMode())
    SDL_SetRelativeMouseMode(SDL_TRUE);
}

extern "C" void Key_MaxReadText(int32_t maxLength) { engine().input.text.SetMaxLength(maxLength); }
extern "C" void Key_BeginReadText(const char* initial) {
  engine().input.text.Begin(initial ? initial : "");
}
extern "C" const char* Key_EndReadText() {
  auto& state = engine();
  state.answers.typed = state.input.text.Text();
  return state.answers.typed.c_str();
}
