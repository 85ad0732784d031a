// Keyboard, mouse and text entry as the game sees them: Windows virtual-key
// codes, press latches and typed text in Windows-1251.
#pragma once

#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "omega_api.h"

namespace omega {

// The Windows virtual-key code of a key by its position, 0 for keys without one.
int VirtualKeyOf(SDL_Scancode scancode);

// UTF-8 to Windows-1251; characters the code page lacks are dropped.
std::string Utf8ToCp1251(std::string_view utf8);
// One Windows-1251 byte as UTF-8 (bytes without a character give "").
std::string Cp1251ToUtf8(unsigned char byte);

// Remembers presses until asked: each press is answered once, to the first
// Take of that code after it.
class PressLatch {
 public:
  void Press(int code) {
    if (Valid(code)) pending_.set(static_cast<std::size_t>(code));
  }
  bool Take(int code) {
    if (!Valid(code) || !pending_.test(static_cast<std::size_t>(code))) return false;
    pending_.reset(static_cast<std::size_t>(code));
    return true;
  }

 private:
  static bool Valid(int code) { return code >= 0 && code < 256; }
  std::bitset<256> pending_;
};

// The typed text, in Windows-1251, at most `maxLength` characters.
class TextEntry {
 public:
  void SetMaxLength(int maxLength);
  void Begin(std::string_view initial);
  void Type(std::string_view cp1251);
  void Backspace();
  const std::string& Text() const { return text_; }

 private:
  std::size_t maxLength_ = 255;
  std::string text_;
};

// Mouse buttons as the game numbers them: Mouse_* 1 left, 2 right, 3 middle;
// MouseEx_* 0 right, 1 left, 2 middle. Both answer the Mouse_* number, 0 for none.
int ButtonNumber(uint8_t sdlButton);
int ButtonOfExNumber(int exButton);

struct InputState {
  std::bitset<256> keysDown;
  PressLatch keyPresses;
  std::bitset<8> buttonsDown;  // by Mouse_* number
  // Went down since the last tick began: a tap that is over before the next
  // tick (a touchpad's tap, a quick key) still reads as down for that tick.
  std::bitset<256> keysTapped;
  std::bitset<8> buttonsTapped;
  PressLatch mousePresses;
  PressLatch mouseClicks;
  int32_t mouseX = 0, mouseY = 0;
  int32_t deltaX = 0, deltaY = 0;
  TextEntry text;
  // The console key just went down: the character it types on the keyboard's
  // layout (` on some, a letter on others) is not typed.
  bool dropConsoleKeyText = false;

  // Keys a controller holds, counted: the d-pad and the stick may hold one
  // arrow together. They read as down beside the keyboard's own.
  std::array<uint8_t, 256> padHolds{};

  void KeyDown(int vk);
  void KeyUp(int vk);
  // The first hold of a key that the keyboard does not hold is a press.
  void PadHold(int vk);
  void PadRelease(int vk);
  bool IsDown(int vk) const;
  void ButtonDown(int button);
  void ButtonUp(int button);
  bool ButtonIsDown(int button) const;
  // A tick has run: what went down before it reads as down only while held.
  void EndTick();
};

}  // namespace omega
