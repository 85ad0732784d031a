/*
 * Translates SDL keys, mouse buttons and UTF-8 text into the engine's key codes, button numbers
 * and Windows-1251 bytes, and keeps track of what is held down. KeyDown, PadHold and ButtonDown
 * record presses, while IsDown and ButtonIsDown answer from the held state. Keyboard and mouse
 * presses also leave a tap mark until EndTick, so a press and release within one tick is still
 * seen. A key or button without a translation gives 0, which the state methods ignore.
 */
#include "input.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "common/cp1251.h"

namespace omega {
namespace {

// Holds the keys outside the runs that VirtualKeyOf computes. Some share a code, as both Enter
// keys do, so the code alone does not tell them apart.
constexpr std::array<std::pair<SDL_Scancode, int>, 37> kNamedKeys{{
    {SDL_SCANCODE_RETURN, OE_KeyEnter},
    {SDL_SCANCODE_KP_ENTER, OE_KeyEnter},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_BACKSPACE, OE_KeyBackspace},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_LEFT, OE_KeyLeft},
    {SDL_SCANCODE_UP, OE_KeyUp},
    {SDL_SCANCODE_RIGHT, OE_KeyRight},
    {SDL_SCANCODE_DOWN, OE_KeyDown},
    {SDL_SCANCODE_LSHIFT, 0x10},
    {SDL_SCANCODE_RSHIFT, 0x10},
    {SDL_SCANCODE_LCTRL, 0x11},
    {SDL_SCANCODE_RCTRL, 0x11},
    {SDL_SCANCODE_LALT, OE_KeyAlt},
    {SDL_SCANCODE_RALT, OE_KeyAlt},
    {SDL_SCANCODE_PAUSE, 0x13},
    {SDL_SCANCODE_PAGEUP, 0x21},
    {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_END, 0x23},
    {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_INSERT, 0x2D},
    {SDL_SCANCODE_DELETE, 0x2E},
    {SDL_SCANCODE_GRAVE, OE_KeyConsole},
    {SDL_SCANCODE_MINUS, 0xBD},
    {SDL_SCANCODE_EQUALS, 0xBB},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
    {SDL_SCANCODE_BACKSLASH, 0xDC},
    {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_APOSTROPHE, 0xDE},
    {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_PERIOD, 0xBE},
    {SDL_SCANCODE_SLASH, 0xBF},
    {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_MINUS, 0x6D},
    {SDL_SCANCODE_CAPSLOCK, 0x14},
}};

// The Windows-1251 byte of a character, or nothing.
std::optional<char> Cp1251Of(char32_t code) {
  if (code < 0x80) return static_cast<char>(code);
  // These letters lie in the same order in the code page: 0x0416 becomes 0xC0 + 6 = 0xC6.
  if (code >= 0x0410 && code <= 0x044F) return static_cast<char>(0xC0 + (code - 0x0410));
  const auto& upper = cp1251::kUpperHalf;
  const auto found = std::ranges::find(upper, static_cast<char16_t>(code));
  // The search compares only the low 16 bits, so a code above 0xFFFF could match by chance:
  // 0x10410 would pass for 0x0410.
  if (code > 0xFFFF || found == upper.end()) return std::nullopt;
  return static_cast<char>(0x80 + (found - upper.begin()));
}

// Decodes one UTF-8 sequence at the front of `text`, consuming it; malformed
// bytes decode as U+FFFD, which no code page byte has.
char32_t NextCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // The mask leaves the lead byte's own bits: 0x1F, 0x0F or 0x07 for two, three or four bytes. D0
  // 96 gives 0x10, then 0x10 << 6 | 0x16 = 0x0416.
  char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
  if (lead >= 0x80 && lead < 0xC0) {
    text.remove_prefix(1);
    return 0xFFFD;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= text.size() ||
        (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // The byte that broke the sequence is left for the next call, so D0 41 gives U+FFFD and then
      // "A". At least the lead byte goes, so the loop in Utf8ToCp1251 ends.
      text.remove_prefix(static_cast<std::size_t>(i));
      return 0xFFFD;
    }
    code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  }
  text.remove_prefix(static_cast<std::size_t>(length));
  return code;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

int VirtualKeyOf(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return 'A' + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return '1' + (scancode - SDL_SCANCODE_1);
  // SDL numbers 0 after 9, here and on the keypad, so it falls outside the run that starts at 1.
  if (scancode == SDL_SCANCODE_0) return '0';
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return 0x70 + (scancode - SDL_SCANCODE_F1);
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return 0x61 + (scancode - SDL_SCANCODE_KP_1);
  if (scancode == SDL_SCANCODE_KP_0) return 0x60;
  const auto named = std::ranges::find(kNamedKeys, scancode, &std::pair<SDL_Scancode, int>::first);
  return named == kNamedKeys.end() ? 0 : named->second;
}

// Characters the code page lacks, and malformed bytes, are left out rather than replaced.
std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  while (!utf8.empty())
    if (const auto byte = Cp1251Of(NextCodePoint(utf8))) out += *byte;
  return out;
}

std::string Cp1251ToUtf8(unsigned char byte) {
  const auto code = cp1251::UnicodeOf(byte);
  std::string out;
  if (code != 0 || byte == 0) AppendUtf8(out, code);
  return out;
}

void TextEntry::SetMaxLength(int maxLength) {
  maxLength_ = static_cast<std::size_t>(std::max(maxLength, 0));
  if (text_.size() > maxLength_) text_.resize(maxLength_);
}

void TextEntry::Begin(std::string_view initial) {
  text_ = initial.substr(0, std::min(initial.size(), maxLength_));
}

// Control bytes below 32 are dropped. Without the cast, bytes from 0x80 up would be negative where
// char is signed, and Cyrillic letters would be dropped too.
void TextEntry::Type(std::string_view cp1251) {
  for (const char c : cp1251)
    if (text_.size() < maxLength_ && static_cast<unsigned char>(c) >= 32) text_ += c;
}

void TextEntry::Backspace() {
  if (!text_.empty()) text_.pop_back();
}

int ButtonNumber(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return OE_MouseLeft;
    case SDL_BUTTON_RIGHT:
      return OE_MouseRight;
    case SDL_BUTTON_MIDDLE:
      return OE_MouseMiddle;
    default:
      return 0;
  }
}

int ButtonOfExNumber(int exButton) {
  switch (exButton) {
    case OE_MouseExRight:
      return OE_MouseRight;
    case OE_MouseExLeft:
      return OE_MouseLeft;
    case OE_MouseExMiddle:
      return OE_MouseMiddle;
    default:
      return 0;
  }
}

void InputState::KeyDown(int vk) {
  // A key already down returns here, so keyboard auto-repeat adds no further presses.
  if (vk <= 0 || vk >= 256 || keysDown.test(static_cast<std::size_t>(vk))) return;
  keysDown.set(static_cast<std::size_t>(vk));
  keysTapped.set(static_cast<std::size_t>(vk));
  keyPresses.Press(vk);
}

void InputState::KeyUp(int vk) {
  if (vk > 0 && vk < 256) keysDown.reset(static_cast<std::size_t>(vk));
}

void InputState::PadHold(int vk) {
  if (vk <= 0 || vk >= 256) return;
  // Holds are counted because several controls may play one key: d-pad left and stick left make 2,
  // and Left stays down until both are let go. Only the first hold is a press, and not even that
  // while the keyboard has the key down.
  auto& holds = padHolds[static_cast<std::size_t>(vk)];
  if (holds++ == 0 && !keysDown.test(static_cast<std::size_t>(vk))) keyPresses.Press(vk);
}

void InputState::PadRelease(int vk) {
  if (vk <= 0 || vk >= 256) return;
  auto& holds = padHolds[static_cast<std::size_t>(vk)];
  // Hold in gamepad.cpp passes on releases even of presses an open console kept back, so the count
  // may already be 0.
  if (holds > 0) --holds;
}

bool InputState::IsDown(int vk) const {
  return vk > 0 && vk < 256 &&
         (keysDown.test(static_cast<std::size_t>(vk)) ||
          keysTapped.test(static_cast<std::size_t>(vk)) ||
          padHolds[static_cast<std::size_t>(vk)] > 0);
}

void InputState::ButtonDown(int button) {
  if (button <= 0 || button >= 8 || buttonsDown.test(static_cast<std::size_t>(button))) return;
  buttonsDown.set(static_cast<std::size_t>(button));
  buttonsTapped.set(static_cast<std::size_t>(button));
  mousePresses.Press(button);
  mouseClicks.Press(button);
}

void InputState::ButtonUp(int button) {
  if (button > 0 && button < 8) buttonsDown.reset(static_cast<std::size_t>(button));
}

bool InputState::ButtonIsDown(int button) const {
  return button > 0 && button < 8 &&
         (buttonsDown.test(static_cast<std::size_t>(button)) ||
          buttonsTapped.test(static_cast<std::size_t>(button)));
}

// What is still held stays down; only the tap marks go. Run before the tick's reads, this would
// lose a quick press.
void InputState::EndTick() {
  keysTapped.reset();
  buttonsTapped.reset();
}

}  // namespace omega
