/*
 * Puts recording functions behind the engine's operation table oe. Install clears gState and
 * gRegistry and then points the table at the functions in op. Many of these append a formatted
 * line to gState.calls, while queries answer from fields that a test sets through state() or the
 * input helpers. Textures, sounds and fonts are registered by base name, so recorded calls can
 * show names instead of numbers. Install has to run before anything calls through oe, and handles
 * obtained earlier lose their meaning.
 */
#include "fake/fake_engine.h"

#include <cmath>
#include <deque>
#include <numbers>

#include "omega_trace.h"

namespace fake {
namespace {

// A font handle is the address of record, so the name sits beside it for looking up when a call is
// recorded.
struct FakeFont {
  OE_FontRecord record;
  std::string name;
};

struct Registry {
  std::vector<std::string> textures;  // handle - 1 -> base name
  std::vector<std::string> sounds;
  // A deque, because push_back leaves its existing elements in place; in a vector, a growing list
  // would move the records and break the handles already given out.
  std::deque<FakeFont> fonts;
};

State gState;
Registry gRegistry;
// Holds the text behind the last pointer returned by Answer.
std::string gTextAnswer;

// Returns the position plus one, so 0 stays free for no handle. With an empty list, ball gives 1,
// wall gives 2, and ball again gives 1. Equal names share a handle, so binding an asset and
// loading its file agree.
template <typename Handle>
Handle HandleFor(std::vector<std::string>& names, std::string_view baseName) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == baseName) return static_cast<Handle>(i + 1);
  names.emplace_back(baseName);
  return static_cast<Handle>(names.size());
}

std::string NameOf(const std::vector<std::string>& names, uint32_t handle) {
  // 0 and numbers beyond the list, such as a handle kept from before Install, are written as 0
  // instead of being used as an index.
  if (handle == 0 || handle > names.size()) return "0";
  return names[handle - 1];
}

// Built once, but the lambdas look into gRegistry at the time of each call, so they remain right
// after Install replaces its contents.
const omega_trace::HandleNames& Names() {
  static const omega_trace::HandleNames names{
      [](OE_Texture t) { return NameOf(gRegistry.textures, static_cast<uint32_t>(t)); },
      [](OE_Font f) {
        // Compares addresses only and does not read through f, so a null or outdated font pointer
        // just ends up as 0.
        for (const auto& font : gRegistry.fonts)
          if (&font.record == f) return font.name;
        return std::string("0");
      },
      [](OE_Sound s) { return NameOf(gRegistry.sounds, static_cast<uint32_t>(s)); }};
  return names;
}

// Formats at the moment of the call, so the entry keeps the text even if the caller's strings
// change later.
template <typename... Args>
void Record(std::string_view name, Args... args) {
  gState.calls.push_back(omega_trace::FormatCall(Names(), name, args...));
}

// Reports a pending press once: erase returns 1 the first time and 0 until the value is put in
// again.
bool TakeOnce(std::set<int>& pending, int value) { return pending.erase(value) > 0; }

// The pointer holds until the next Answer. INI_ReadKeyStr, Key_EndReadText and U_IntToStr share
// the one buffer, so a caller needing two results at once has to copy the first.
const char* Answer(std::string text) {
  gTextAnswer = std::move(text);
  return gTextAnswer.c_str();
}

// Counts the bytes of the longest line: AB\rC gives 2, since the carriage return sets the count
// back to 0 and is not counted itself.
int32_t LineWidth(std::string_view text) {
  int32_t widest = 0, current = 0;
  for (char c : text) {
    if (c == '\r') {
      current = 0;
      continue;
    }
    widest = std::max(widest, ++current);
  }
  return widest;
}

// The fake of each operation, under the operation's own name.
namespace op {

// ---- Loop ----
bool OE_Test(int32_t, int32_t) { return gState.testAnswer; }
void OE_Init(int32_t a, int32_t b) { Record("OE_Init", a, b); }
void OE_Quit() {
  gState.quitCalled = true;
  Record("OE_Quit");
}
// Keeps the procedure by kind so that a test can run it itself; registering a kind again replaces
// the earlier one.
void OE_RegProcedure(int32_t kind, OE_Proc proc) {
  gState.procedures[kind] = proc;
  Record("OE_RegProcedure", kind);
}
// Keeps just the latest procedure and does not run it; time passes when a test calls gState.timer.
int32_t Timer_Create(OE_Proc proc, int32_t interval, int32_t mode) {
  gState.timer = proc;
  Record("Timer_Create", interval, mode);
  return 1;
}
// Answers that there is no fixed seed and leaves the argument unwritten.
bool OE_FixedSeed(uint32_t*) { return false; }

// ---- Window ----
void OE_SetWndName(const char* name) { Record("OE_SetWndName", name); }
void OE_SetWndIcon(const char* file) { Record("OE_SetWndIcon", file); }
void OE_SetWndPosition(int32_t x, int32_t y) { Record("OE_SetWndPosition", x, y); }
// Full screen is the one setting stored, so that OE_GetOptions reports the program's choice back
// to it; the others are visible in the recorded call.
void OE_SetScreenOptions(int32_t w, int32_t h, int32_t bpp, int32_t r, bool fs, bool vs) {
  gState.options.fullScreen = fs;
  Record("OE_SetScreenOptions", w, h, bpp, r, fs, vs);
}
void OE_ChangeScreenOptions(int32_t w, int32_t h, int32_t bpp, int32_t r, bool fs, bool vs) {
  gState.options.fullScreen = fs;
  Record("OE_ChangeScreenOptions", w, h, bpp, r, fs, vs);
}
void OE_SetResolutionDependence(int32_t w, int32_t h) {
  Record("OE_SetResolutionDependence", w, h);
}
void OE_Enable(int32_t flag) { Record("OE_Enable", flag); }
void OE_Disable(int32_t flag) { Record("OE_Disable", flag); }
void OE_SetAdvancedOptions(int32_t a, int32_t b, int32_t c) {
  Record("OE_SetAdvancedOptions", a, b, c);
}
// Points into gState, so the caller sees later changes without asking again.
const OE_Options* OE_GetOptions() { return &gState.options; }

// ---- INI ----
bool INI_LoadFromFile(const char* file) {
  Record("INI_LoadFromFile", file);
  return true;
}
// A successful save stores a copy under the file name, so later writes do not alter it. A refused
// save leaves savedIni as it was but is still recorded.
bool INI_SaveToFile(const char* file) {
  if (gState.iniSaveAnswer) gState.savedIni[file] = gState.ini;
  Record("INI_SaveToFile", file);
  return gState.iniSaveAnswer;
}
// Returns null for a missing section or key, which keeps it apart from a key holding an empty
// text. It uses find, as operator[] would add the missing entry to the settings.
const std::string* IniValue(const char* section, const char* key) {
  const auto s = gState.ini.find(section);
  if (s == gState.ini.end()) return nullptr;
  const auto k = s->second.find(key);
  return k == s->second.end() ? nullptr : &k->second;
}
// A missing key reads as 0, and so does text that does not start with a number.
int32_t INI_ReadKeyInt(const char* section, const char* key) {
  const auto* value = IniValue(section, key);
  return value ? std::atoi(value->c_str()) : 0;
}
const char* INI_ReadKeyStr(const char* section, const char* key) {
  const auto* value = IniValue(section, key);
  return Answer(value ? *value : "");
}
// Stored as text like the string values, so either read function can fetch it.
void INI_WriteKeyInt(const char* section, const char* key, int32_t value) {
  gState.ini[section][key] = std::to_string(value);
  Record("INI_WriteKeyInt", section, key, value);
}
void INI_WriteKeyStr(const char* section, const char* key, const char* value) {
  gState.ini[section][key] = value;
  Record("INI_WriteKeyStr", section, key, value);
}

// ---- Input ----
bool Key_Down(int32_t vk) { return gState.keysDown.contains(vk); }
bool KeyEx_Down(int32_t vk) { return Key_Down(vk); }
// Consumes the press, while Key_Down goes on being true until ReleaseKey.
bool Key_Press(int32_t vk) { return TakeOnce(gState.keyPresses, vk); }
bool Mouse_Down(int32_t b) { return gState.mouseDown.contains(b); }
// Has its own set, which PressMouse does not fill; a test has to put the button into mouseExDown
// directly.
bool MouseEx_Down(int32_t b) { return gState.mouseExDown.contains(b); }
bool Mouse_Press(int32_t b) { return TakeOnce(gState.mousePresses, b); }
bool Mouse_Click(int32_t b) { return TakeOnce(gState.mouseClicks, b); }
int32_t MouseEx_X() { return gState.mouseX; }
int32_t MouseEx_Y() { return gState.mouseY; }
// Hands the movement over once and leaves 0, so a second read in the same frame finds none.
int32_t Mouse_DeltaX() { return std::exchange(gState.deltaX, 0); }
int32_t Mouse_DeltaY() { return std::exchange(gState.deltaY, 0); }
void Mouse_Lock() { Record("Mouse_Lock"); }
void Key_MaxReadText(int32_t n) {
  gState.maxReadText = n;
  Record("Key_MaxReadText", n);
}
// The initial text becomes the typed text, which Key_EndReadText returns unless a test changes
// typedText in between. Null counts as empty.
void Key_BeginReadText(const char* initial) {
  gState.typedText = initial ? initial : "";
  Record("Key_BeginReadText", initial ? initial : "");
}
const char* Key_EndReadText() { return Answer(gState.typedText); }

// ---- Console ----
void Console_Active(bool on) { Record("Console_Active", on); }
void Console_SetOptions(OE_Font f, int32_t x, int32_t y, int32_t back, uint32_t c, int32_t a) {
  Record("Console_SetOptions", f, x, y, back, c, a);
}
// Kept by name, so a test can run a console command as if it had been typed.
void Console_RegCommand(const char* name, OE_Proc proc) {
  gState.commands[name] = proc;
  Record("Console_RegCommand", name);
}
void Console_RegProcedure(const char* name, OE_TextProc proc) {
  gState.textCommands[name] = proc;
  Record("Console_RegProcedure", name);
}
void Console_Draw() { Record("Console_Draw"); }

// ---- Utilities ----
bool Col_PointInAABB(int32_t x, int32_t y, const OE_Rect* r) {
  // The right and bottom edges lie outside: x = 10 with w = 5 holds 10 to 14.
  return x >= r->x && x < r->x + r->w && y >= r->y && y < r->y + r->h;
}
// lround takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int32_t M_Round(float v) { return static_cast<int32_t>(std::lround(v)); }
float M_Sin(int32_t deg) { return static_cast<float>(std::sin(deg * std::numbers::pi / 180.0)); }
float M_Cos(int32_t deg) { return static_cast<float>(std::cos(deg * std::numbers::pi / 180.0)); }
const char* U_IntToStr(int32_t v) { return Answer(std::to_string(v)); }

// ---- Textures ----
OE_Texture Tex_LoadFromFile(const char* file, int32_t transparency, int32_t flags) {
  Record("Tex_LoadFromFile", file, transparency, flags);
  return HandleFor<OE_Texture>(gRegistry.textures, omega_trace::BaseName(file));
}
void Tex_LoadMaskFromFile(const char* file) { Record("Tex_LoadMaskFromFile", file); }
void Tex_FreeMask() { Record("Tex_FreeMask"); }
void Tex_SetFramesSize(OE_Texture t, int32_t w, int32_t h) { Record("Tex_SetFramesSize", t, w, h); }
// Looked up by the texture's name, so a test can set a count before the texture has a handle. A
// texture without an entry has one frame.
int32_t Tex_GetFramesCount(OE_Texture t) {
  const auto it = gState.frameCounts.find(NameOf(gRegistry.textures, static_cast<uint32_t>(t)));
  return it == gState.frameCounts.end() ? 1 : it->second;
}
void Tex_FreeAll() { Record("Tex_FreeAll"); }

// ---- Fonts ----
OE_Font Text_LoadFontFromFile(const char* image, const char* description, int32_t transparency,
                              int32_t flags) {
  Record("Text_LoadFontFromFile", image, description, transparency, flags);
  // The picture's name identifies the font; the description is recorded but not opened.
  return FontNamed(omega_trace::BaseName(image));
}
void Text_Draw(OE_Font f, int32_t x, int32_t y, const char* text, float scale, int32_t step,
               int32_t alpha, uint32_t color) {
  Record("Text_Draw", f, x, y, text, scale, step, alpha, color);
}
// Ignores the font and the step. With charWidth 10 and scale 1.5, AB\rC is 2 * 10 * 1.5 = 30 wide;
// a fraction is cut off, not rounded.
int32_t Text_GetWidth(OE_Font, const char* text, float scale, int32_t) {
  return static_cast<int32_t>(LineWidth(text ? text : "") * gState.charWidth * scale);
}
void Text_FreeFontAll() { Record("Text_FreeFontAll"); }

// ---- Sprites ----
void SSprite_Draw(OE_Texture t, int32_t x, int32_t y, int32_t w, int32_t h, int32_t a, int32_t ang,
                  int32_t fx) {
  Record("SSprite_Draw", t, x, y, w, h, a, ang, fx);
}
void ASprite_Draw(OE_Texture t, int32_t x, int32_t y, int32_t w, int32_t h, int32_t frame,
                  int32_t a, int32_t ang, int32_t fx) {
  Record("ASprite_Draw", t, x, y, w, h, frame, a, ang, fx);
}
void CSprite_Draw(OE_Texture t, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                  int32_t sw, int32_t sh, int32_t a, int32_t ang, int32_t fx) {
  Record("CSprite_Draw", t, x, y, w, h, sx, sy, sw, sh, a, ang, fx);
}
void FX_SetColorMix(uint32_t c) { Record("FX_SetColorMix", c); }
void FX_SetScale(float x, float y) { Record("FX_SetScale", x, y); }
void FX_SetBlendMode(int32_t m) { Record("FX_SetBlendMode", m); }

// ---- Primitives ----
void Pr2D_Rect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t c, int32_t a, int32_t fill) {
  Record("Pr2D_Rect", x, y, w, h, c, a, fill);
}
void Pr2D_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t c, int32_t a, int32_t s) {
  Record("Pr2D_Line", x1, y1, x2, y2, c, a, s);
}
void Pr2D_Pixel(int32_t x, int32_t y, uint32_t c, int32_t a) { Record("Pr2D_Pixel", x, y, c, a); }

// ---- Sound ----
bool Snd_Init() {
  Record("Snd_Init");
  return gState.sndInitAnswer;
}
void Snd_Active(bool on) { Record("Snd_Active", on); }
OE_Sound Snd_LoadFromFile(const char* file, int32_t copies) {
  Record("Snd_LoadFromFile", file, copies);
  return SoundNamed(omega_trace::BaseName(file));
}
void Snd_Play(OE_Sound s, int32_t loop, int32_t volume, int32_t pan, int32_t freq) {
  Record("Snd_Play", s, loop, volume, pan, freq);
}
void Media_Play(const char* file, int32_t repeat) { Record("Media_Play", file, repeat); }
void Media_Stop() { Record("Media_Stop"); }
void Media_SetVolume(int32_t v) { Record("Media_SetVolume", v); }

}  // namespace op

}  // namespace

// Starts a test afresh: calls, settings, input and names are dropped before the table is filled.
// Values placed in state() beforehand are lost, so set them afterwards.
void Install() {
  gState = State{};
  gState.options.desktopWidth = 1920;
  gState.options.desktopHeight = 1080;
  gRegistry = Registry{};
  // A missing operation fails to compile here.
#define FAKE_OPERATION(result, name, params, args) .name = op::name,
  // Each entry of OMEGA_OPERATIONS becomes .name = op::name, so a function is tied to its slot by
  // name and not by its position in the argument list.
  oe = OmegaApi{OMEGA_OPERATIONS(FAKE_OPERATION)};
#undef FAKE_OPERATION
}

// Returned by reference, so a test can change the answers as well as read the records.
State& state() { return gState; }

// Returns copies in call order, which stay valid after ClearCalls. The match is on the start of
// the text, so Text_ finds Text_Draw and Text_FreeFontAll alike.
std::vector<std::string> Calls(std::string_view prefix) {
  std::vector<std::string> matching;
  for (const auto& call : gState.calls)
    if (call.starts_with(prefix)) matching.push_back(call);
  return matching;
}

// Drops just the record; settings, held keys and handles stay, so a test can look at one step
// alone.
void ClearCalls() { gState.calls.clear(); }

OE_Texture TextureNamed(std::string_view baseName) {
  return HandleFor<OE_Texture>(gRegistry.textures, baseName);
}
OE_Sound SoundNamed(std::string_view baseName) {
  return HandleFor<OE_Sound>(gRegistry.sounds, baseName);
}
// The height is taken from gState.charHeight when a name first appears; changing it later does not
// affect fonts already registered.
OE_Font FontNamed(std::string_view baseName) {
  for (const auto& font : gRegistry.fonts)
    if (font.name == baseName) return &font.record;
  gRegistry.fonts.push_back({{gState.charHeight}, std::string(baseName)});
  return &gRegistry.fonts.back().record;
}

// Marks the key as held and as newly pressed. Pressing twice before a read still counts once, as
// the set holds a key only once.
void PressKey(int vk) {
  gState.keysDown.insert(vk);
  gState.keyPresses.insert(vk);
}
// Ends the hold but leaves an unread press pending, so a quick tap between two frames is still
// noticed.
void ReleaseKey(int vk) { gState.keysDown.erase(vk); }
// The click is pending from the press on, without waiting for ReleaseMouse.
void PressMouse(int button) {
  gState.mouseDown.insert(button);
  gState.mousePresses.insert(button);
  gState.mouseClicks.insert(button);
}
void ReleaseMouse(int button) { gState.mouseDown.erase(button); }
// Sets the position only; movement read through Mouse_DeltaX and Mouse_DeltaY has to be set in the
// state.
void MoveMouse(int32_t x, int32_t y) {
  gState.mouseX = x;
  gState.mouseY = y;
}

}  // namespace fake
