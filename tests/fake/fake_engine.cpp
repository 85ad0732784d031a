#include "fake/fake_engine.h"

#include <cmath>
#include <deque>
#include <numbers>

#include "omega_trace.h"

namespace fake {
namespace {

struct FakeFont {
  OE_FontRecord record;
  std::string name;
};

struct Registry {
  std::vector<std::string> textures;  // handle - 1 -> base name
  std::vector<std::string> sounds;
  std::deque<FakeFont> fonts;
};

State gState;
Registry gRegistry;
std::string gTextAnswer;

template <typename Handle>
Handle HandleFor(std::vector<std::string>& names, std::string_view baseName) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == baseName) return static_cast<Handle>(i + 1);
  names.emplace_back(baseName);
  return static_cast<Handle>(names.size());
}

std::string NameOf(const std::vector<std::string>& names, uint32_t handle) {
  if (handle == 0 || handle > names.size()) return "0";
  return names[handle - 1];
}

const omega_trace::HandleNames& Names() {
  static const omega_trace::HandleNames names{
      [](OE_Texture t) { return NameOf(gRegistry.textures, static_cast<uint32_t>(t)); },
      [](OE_Font f) {
        for (const auto& font : gRegistry.fonts)
          if (&font.record == f) return font.name;
        return std::string("0");
      },
      [](OE_Sound s) { return NameOf(gRegistry.sounds, static_cast<uint32_t>(s)); }};
  return names;
}

template <typename... Args>
void Record(std::string_view name, Args... args) {
  gState.calls.push_back(omega_trace::FormatCall(Names(), name, args...));
}

bool TakeOnce(std::set<int>& pending, int value) { return pending.erase(value) > 0; }

const char* Answer(std::string text) {
  gTextAnswer = std::move(text);
  return gTextAnswer.c_str();
}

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

// ---- Loop ----
bool Test(int32_t, int32_t) { return gState.testAnswer; }
void Init(int32_t a, int32_t b) { Record("OE_Init", a, b); }
void Quit() {
  gState.quitCalled = true;
  Record("OE_Quit");
}
void RegProcedure(int32_t kind, OE_Proc proc) {
  gState.procedures[kind] = proc;
  Record("OE_RegProcedure", kind);
}
int32_t TimerCreate(OE_Proc proc, int32_t interval, int32_t mode) {
  gState.timer = proc;
  Record("Timer_Create", interval, mode);
  return 1;
}
bool FixedSeed(uint32_t*) { return false; }

// ---- Window ----
void SetWndName(const char* name) { Record("OE_SetWndName", name); }
void SetWndIcon(const char* file) { Record("OE_SetWndIcon", file); }
void SetWndPosition(int32_t x, int32_t y) { Record("OE_SetWndPosition", x, y); }
void SetScreenOptions(int32_t w, int32_t h, int32_t bpp, int32_t r, bool fs, bool vs) {
  gState.options.fullScreen = fs;
  Record("OE_SetScreenOptions", w, h, bpp, r, fs, vs);
}
void ChangeScreenOptions(int32_t w, int32_t h, int32_t bpp, int32_t r, bool fs, bool vs) {
  gState.options.fullScreen = fs;
  Record("OE_ChangeScreenOptions", w, h, bpp, r, fs, vs);
}
void SetResolutionDependence(int32_t w, int32_t h) { Record("OE_SetResolutionDependence", w, h); }
void Enable(int32_t flag) { Record("OE_Enable", flag); }
void Disable(int32_t flag) { Record("OE_Disable", flag); }
void SetAdvancedOptions(int32_t a, int32_t b, int32_t c) {
  Record("OE_SetAdvancedOptions", a, b, c);
}
const OE_Options* GetOptions() { return &gState.options; }

// ---- INI ----
bool IniLoad(const char* file) {
  Record("INI_LoadFromFile", file);
  return true;
}
bool IniSave(const char* file) {
  if (gState.iniSaveAnswer) gState.savedIni[file] = gState.ini;
  Record("INI_SaveToFile", file);
  return gState.iniSaveAnswer;
}
const std::string* IniValue(const char* section, const char* key) {
  const auto s = gState.ini.find(section);
  if (s == gState.ini.end()) return nullptr;
  const auto k = s->second.find(key);
  return k == s->second.end() ? nullptr : &k->second;
}
int32_t IniReadInt(const char* section, const char* key) {
  const auto* value = IniValue(section, key);
  return value ? std::atoi(value->c_str()) : 0;
}
const char* IniReadStr(const char* section, const char* key) {
  const auto* value = IniValue(section, key);
  return Answer(value ? *value : "");
}
void IniWriteInt(const char* section, const char* key, int32_t value) {
  gState.ini[section][key] = std::to_string(value);
  Record("INI_WriteKeyInt", section, key, value);
}
void IniWriteStr(const char* section, const char* key, const char* value) {
  gState.ini[section][key] = value;
  Record("INI_WriteKeyStr", section, key, value);
}

// ---- Input ----
bool KeyDown(int32_t vk) { return gState.keysDown.contains(vk); }
bool KeyPress(int32_t vk) { return TakeOnce(gState.keyPresses, vk); }
bool MouseDown(int32_t b) { return gState.mouseDown.contains(b); }
bool MouseExDown(int32_t b) { return gState.mouseExDown.contains(b); }
bool MousePress(int32_t b) { return TakeOnce(gState.mousePresses, b); }
bool MouseClick(int32_t b) { return TakeOnce(gState.mouseClicks, b); }
int32_t MouseX() { return gState.mouseX; }
int32_t MouseY() { return gState.mouseY; }
int32_t DeltaX() { return std::exchange(gState.deltaX, 0); }
int32_t DeltaY() { return std::exchange(gState.deltaY, 0); }
void MouseLock() { Record("Mouse_Lock"); }
void MaxReadText(int32_t n) {
  gState.maxReadText = n;
  Record("Key_MaxReadText", n);
}
void BeginReadText(const char* initial) {
  gState.typedText = initial ? initial : "";
  Record("Key_BeginReadText", initial ? initial : "");
}
const char* EndReadText() { return Answer(gState.typedText); }

// ---- Console ----
void ConsoleActive(bool on) { Record("Console_Active", on); }
void ConsoleSetOptions(OE_Font f, int32_t x, int32_t y, int32_t back, uint32_t c, int32_t a) {
  Record("Console_SetOptions", f, x, y, back, c, a);
}
void ConsoleRegCommand(const char* name, OE_Proc proc) {
  gState.commands[name] = proc;
  Record("Console_RegCommand", name);
}
void ConsoleRegProcedure(const char* name, OE_TextProc proc) {
  gState.textCommands[name] = proc;
  Record("Console_RegProcedure", name);
}
void ConsoleDraw() { Record("Console_Draw"); }

// ---- Utilities ----
bool PointInAABB(int32_t x, int32_t y, const OE_Rect* r) {
  return x >= r->x && x < r->x + r->w && y >= r->y && y < r->y + r->h;
}
int32_t Round(float v) { return static_cast<int32_t>(std::lround(v)); }
float Sin(int32_t deg) { return static_cast<float>(std::sin(deg * std::numbers::pi / 180.0)); }
float Cos(int32_t deg) { return static_cast<float>(std::cos(deg * std::numbers::pi / 180.0)); }
const char* IntToStr(int32_t v) { return Answer(std::to_string(v)); }

// ---- Textures ----
OE_Texture TexLoad(const char* file, int32_t transparency, int32_t flags) {
  Record("Tex_LoadFromFile", file, transparency, flags);
  return HandleFor<OE_Texture>(gRegistry.textures, omega_trace::BaseName(file));
}
void TexLoadMask(const char* file) { Record("Tex_LoadMaskFromFile", file); }
void TexFreeMask() { Record("Tex_FreeMask"); }
void TexSetFrames(OE_Texture t, int32_t w, int32_t h) { Record("Tex_SetFramesSize", t, w, h); }
int32_t TexFramesCount(OE_Texture t) {
  const auto it = gState.frameCounts.find(NameOf(gRegistry.textures, static_cast<uint32_t>(t)));
  return it == gState.frameCounts.end() ? 1 : it->second;
}
void TexFreeAll() { Record("Tex_FreeAll"); }

// ---- Fonts ----
OE_Font FontLoad(const char* image, const char* description, int32_t transparency, int32_t flags) {
  Record("Text_LoadFontFromFile", image, description, transparency, flags);
  return FontNamed(omega_trace::BaseName(image));
}
void TextDraw(OE_Font f, int32_t x, int32_t y, const char* text, float scale, int32_t step,
              int32_t alpha, uint32_t color) {
  Record("Text_Draw", f, x, y, text, scale, step, alpha, color);
}
int32_t TextWidth(OE_Font, const char* text, float scale, int32_t) {
  return static_cast<int32_t>(LineWidth(text ? text : "") * gState.charWidth * scale);
}
void FontFreeAll() { Record("Text_FreeFontAll"); }

// ---- Sprites ----
void SSprite(OE_Texture t, int32_t x, int32_t y, int32_t w, int32_t h, int32_t a, int32_t ang,
             int32_t fx) {
  Record("SSprite_Draw", t, x, y, w, h, a, ang, fx);
}
void ASprite(OE_Texture t, int32_t x, int32_t y, int32_t w, int32_t h, int32_t frame, int32_t a,
             int32_t ang, int32_t fx) {
  Record("ASprite_Draw", t, x, y, w, h, frame, a, ang, fx);
}
void CSprite(OE_Texture t, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
             int32_t sw, int32_t sh, int32_t a, int32_t ang, int32_t fx) {
  Record("CSprite_Draw", t, x, y, w, h, sx, sy, sw, sh, a, ang, fx);
}
void ColorMix(uint32_t c) { Record("FX_SetColorMix", c); }
void Scale(float x, float y) { Record("FX_SetScale", x, y); }
void BlendMode(int32_t m) { Record("FX_SetBlendMode", m); }

// ---- Primitives ----
void Rect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t c, int32_t a, int32_t fill) {
  Record("Pr2D_Rect", x, y, w, h, c, a, fill);
}
void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t c, int32_t a, int32_t s) {
  Record("Pr2D_Line", x1, y1, x2, y2, c, a, s);
}
void Pixel(int32_t x, int32_t y, uint32_t c, int32_t a) { Record("Pr2D_Pixel", x, y, c, a); }

// ---- Sound ----
bool SndInit() {
  Record("Snd_Init");
  return gState.sndInitAnswer;
}
void SndActive(bool on) { Record("Snd_Active", on); }
OE_Sound SndLoad(const char* file, int32_t copies) {
  Record("Snd_LoadFromFile", file, copies);
  return SoundNamed(omega_trace::BaseName(file));
}
void SndPlay(OE_Sound s, int32_t loop, int32_t volume, int32_t pan, int32_t freq) {
  Record("Snd_Play", s, loop, volume, pan, freq);
}
void MediaPlay(const char* file, int32_t repeat) { Record("Media_Play", file, repeat); }
void MediaStop() { Record("Media_Stop"); }
void MediaVolume(int32_t v) { Record("Media_SetVolume", v); }

}  // namespace

void Install() {
  gState = State{};
  gState.options.desktopWidth = 1920;
  gState.options.desktopHeight = 1080;
  gRegistry = Registry{};
  oe = OmegaApi{
      .OE_Test = Test,
      .OE_Init = Init,
      .OE_Quit = Quit,
      .OE_RegProcedure = RegProcedure,
      .Timer_Create = TimerCreate,
      .OE_FixedSeed = FixedSeed,
      .OE_SetWndName = SetWndName,
      .OE_SetWndIcon = SetWndIcon,
      .OE_SetWndPosition = SetWndPosition,
      .OE_SetScreenOptions = SetScreenOptions,
      .OE_ChangeScreenOptions = ChangeScreenOptions,
      .OE_SetResolutionDependence = SetResolutionDependence,
      .OE_Enable = Enable,
      .OE_Disable = Disable,
      .OE_SetAdvancedOptions = SetAdvancedOptions,
      .OE_GetOptions = GetOptions,
      .INI_LoadFromFile = IniLoad,
      .INI_SaveToFile = IniSave,
      .INI_ReadKeyInt = IniReadInt,
      .INI_ReadKeyStr = IniReadStr,
      .INI_WriteKeyInt = IniWriteInt,
      .INI_WriteKeyStr = IniWriteStr,
      .Key_Down = KeyDown,
      .KeyEx_Down = KeyDown,
      .Key_Press = KeyPress,
      .Mouse_Down = MouseDown,
      .MouseEx_Down = MouseExDown,
      .Mouse_Press = MousePress,
      .Mouse_Click = MouseClick,
      .MouseEx_X = MouseX,
      .MouseEx_Y = MouseY,
      .Mouse_DeltaX = DeltaX,
      .Mouse_DeltaY = DeltaY,
      .Mouse_Lock = MouseLock,
      .Key_MaxReadText = MaxReadText,
      .Key_BeginReadText = BeginReadText,
      .Key_EndReadText = EndReadText,
      .Console_Active = ConsoleActive,
      .Console_SetOptions = ConsoleSetOptions,
      .Console_RegCommand = ConsoleRegCommand,
      .Console_RegProcedure = ConsoleRegProcedure,
      .Console_Draw = ConsoleDraw,
      .Col_PointInAABB = PointInAABB,
      .M_Round = Round,
      .M_Sin = Sin,
      .M_Cos = Cos,
      .U_IntToStr = IntToStr,
      .Tex_LoadFromFile = TexLoad,
      .Tex_LoadMaskFromFile = TexLoadMask,
      .Tex_FreeMask = TexFreeMask,
      .Tex_SetFramesSize = TexSetFrames,
      .Tex_GetFramesCount = TexFramesCount,
      .Tex_FreeAll = TexFreeAll,
      .Text_LoadFontFromFile = FontLoad,
      .Text_Draw = TextDraw,
      .Text_GetWidth = TextWidth,
      .Text_FreeFontAll = FontFreeAll,
      .SSprite_Draw = SSprite,
      .ASprite_Draw = ASprite,
      .CSprite_Draw = CSprite,
      .FX_SetColorMix = ColorMix,
      .FX_SetScale = Scale,
      .FX_SetBlendMode = BlendMode,
      .Pr2D_Rect = Rect,
      .Pr2D_Line = Line,
      .Pr2D_Pixel = Pixel,
      .Snd_Init = SndInit,
      .Snd_Active = SndActive,
      .Snd_LoadFromFile = SndLoad,
      .Snd_Play = SndPlay,
      .Media_Play = MediaPlay,
      .Media_Stop = MediaStop,
      .Media_SetVolume = MediaVolume,
  };
}

State& state() { return gState; }

std::vector<std::string> Calls(std::string_view prefix) {
  std::vector<std::string> matching;
  for (const auto& call : gState.calls)
    if (call.starts_with(prefix)) matching.push_back(call);
  return matching;
}

void ClearCalls() { gState.calls.clear(); }

OE_Texture TextureNamed(std::string_view baseName) {
  return HandleFor<OE_Texture>(gRegistry.textures, baseName);
}
OE_Sound SoundNamed(std::string_view baseName) {
  return HandleFor<OE_Sound>(gRegistry.sounds, baseName);
}
OE_Font FontNamed(std::string_view baseName) {
  for (const auto& font : gRegistry.fonts)
    if (font.name == baseName) return &font.record;
  gRegistry.fonts.push_back({{gState.charHeight}, std::string(baseName)});
  return &gRegistry.fonts.back().record;
}

void PressKey(int vk) {
  gState.keysDown.insert(vk);
  gState.keyPresses.insert(vk);
}
void ReleaseKey(int vk) { gState.keysDown.erase(vk); }
void PressMouse(int button) {
  gState.mouseDown.insert(button);
  gState.mousePresses.insert(button);
  gState.mouseClicks.insert(button);
}
void ReleaseMouse(int button) { gState.mouseDown.erase(button); }
void MoveMouse(int32_t x, int32_t y) {
  gState.mouseX = x;
  gState.mouseY = y;
}

}  // namespace fake
