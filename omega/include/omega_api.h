// The OMEGA engine's exported operations, one list for everybody.
//
// The engine library exports each operation below with C linkage under its
// name. The game never links against the library: it binds the same list by
// name at run time (src/engine), and the tests bind a recording fake instead
// (tests/fake). Adding an operation here adds it everywhere.
//
// Conventions
// - Coordinates and sizes are integers in the 1024 x 768 virtual screen,
//   origin top left. Alpha runs 0..255 (255 opaque).
// - Every uint32_t parameter is a colour 0xRRGGBB; nothing else uses that type.
// - Texts are NUL-terminated single-byte Windows-1251 strings. A returned text
//   stays valid until the next call of the same operation.
// - Handles are small values; the zero handle means "none" and every operation
//   accepts it and does nothing with it.
// - Integer arguments with a meaning of their own (fx bits, blend modes,
//   procedure kinds, OE_Enable flags, keys, mouse buttons) are named below;
//   callers use the names, the trace prints the integers.
// - Volumes run from -3300 (quietest) to 0 (full), in hundredths of a decibel.
#pragma once

#include <cstddef>
#include <cstdint>

enum class OE_Texture : uint32_t { None = 0 };
enum class OE_Sound : uint32_t { None = 0 };

// A loaded font. Its first byte is the character height in pixels.
struct OE_FontRecord {
  uint8_t charHeight;
};
using OE_Font = const OE_FontRecord*;

// The record OE_GetOptions points at.
struct OE_Options {
  uint8_t fullScreen;  // byte 0: nonzero while the window is full screen
  uint8_t reserved[19];
  int32_t desktopWidth;   // byte 20
  int32_t desktopHeight;  // byte 24
};
static_assert(offsetof(OE_Options, desktopWidth) == 20);
static_assert(offsetof(OE_Options, desktopHeight) == 24);

// Rectangle X, Y, W, H. It holds the points x..x+w-1 by y..y+h-1.
struct OE_Rect {
  int32_t x, y, w, h;
};

// ---- Named arguments ----
// fx bits of SSprite_Draw, ASprite_Draw and CSprite_Draw.
enum OE_Fx : int32_t {
  OE_FxDraw = 1,     // given with every draw
  OE_FxMirrorX = 2,  // mirror left-right
  OE_FxMirrorY = 4,  // mirror top-bottom
  OE_FxTint = 8,     // multiply by the colour of FX_SetColorMix
  OE_FxScale = 16,   // scale about the centre by the factors of FX_SetScale
};
// FX_SetBlendMode's modes; a draw keeps the mode until the next call.
enum OE_BlendMode : int32_t {
  OE_BlendNormal = 0,  // alpha blending
  OE_BlendGlow = 1,    // additive: glows and particles
};
// OE_RegProcedure's kinds, in the order the engine calls them: load once when
// the window is ready (its picture stays up while init runs), init once, draw
// every frame, exit after the loop. Close runs once, before exit, when the
// game is ended from outside after init: the window's close button, SIGINT,
// SIGTERM, SIGHUP, or a lost display (after which the process ends at once,
// without exit).
enum OE_ProcedureKind : int32_t {
  OE_ProcDraw = 0,
  OE_ProcInit = 1,
  OE_ProcExit = 2,
  OE_ProcLoad = 3,
  OE_ProcClose = 4,
};
// OE_Enable / OE_Disable flags. Only OE_FlagScale does anything here; the
// others are accepted and ignored, and the program switches them off at start.
enum OE_Flag : int32_t {
  OE_FlagReserved1 = 1,
  OE_FlagReserved2 = 2,
  OE_FlagScale = 4,  // scale the OE_SetResolutionDependence space to the mode
  OE_FlagReserved8 = 8,
  OE_FlagReserved16 = 16,
};
// Windows virtual-key codes of the keys the program asks about; letters are
// their capital ASCII codes ('A'..'Z'), F1..F12 are 0x70..0x7B.
enum OE_Key : int32_t {
  OE_KeyBackspace = 0x08,
  OE_KeyEnter = 0x0D,
  OE_KeyAlt = 0x12,  // either Alt
  OE_KeyEscape = 0x1B,
  OE_KeyLeft = 0x25,
  OE_KeyUp = 0x26,
  OE_KeyRight = 0x27,
  OE_KeyDown = 0x28,
  OE_KeyH = 'H',
  OE_KeyR = 'R',
  OE_KeyF4 = 0x73,
  OE_KeyF11 = 0x7A,
  OE_KeyConsole = 0xC0,  // the grave/tilde key left of 1: opens the console
};
// Buttons of Mouse_Down, Mouse_Press and Mouse_Click.
enum OE_MouseButton : int32_t {
  OE_MouseLeft = 1,
  OE_MouseRight = 2,
  OE_MouseMiddle = 3,
};
// Buttons of MouseEx_Down, numbered differently.
enum OE_MouseExButton : int32_t {
  OE_MouseExRight = 0,
  OE_MouseExLeft = 1,
  OE_MouseExMiddle = 2,
};
// Tex_LoadFromFile's flag bit that applies the pending Tex_LoadMaskFromFile
// mask; the engine ignores every other bit.
inline constexpr int32_t OE_TexUseMask = 64;

using OE_Proc = void (*)();
using OE_TextProc = void (*)(const char* argument);

// X(result, name, (parameters), (argument names)); kept as a hand-aligned table.
// clang-format off
#define OMEGA_OPERATIONS(X)                                                              \
  /* ---- Loop and procedures ---- */                                                    \
  /* true when this variant can run (an accelerated renderer for the GL variant) */      \
  X(bool, OE_Test, (int32_t a, int32_t b), (a, b))                                       \
  /* opens the window and runs the main loop until OE_Quit */                            \
  X(void, OE_Init, (int32_t a, int32_t b), (a, b))                                       \
  X(void, OE_Quit, (), ())                                                               \
  /* kind: an OE_ProcedureKind */                                                       \
  X(void, OE_RegProcedure, (int32_t kind, OE_Proc proc), (kind, proc))                   \
  /* calls proc every interval ms on the engine's thread; returns a handle */            \
  X(int32_t, Timer_Create, (OE_Proc proc, int32_t interval, int32_t mode),               \
    (proc, interval, mode))                                                              \
  /* fills *seed and answers true when the engine runs a deterministic script */         \
  X(bool, OE_FixedSeed, (uint32_t * seed), (seed))                                       \
  /* ---- Window and screen modes ---- */                                                \
  X(void, OE_SetWndName, (const char* name), (name))                                     \
  /* the window's icon from a picture file; a file that cannot be read keeps the old */   \
  X(void, OE_SetWndIcon, (const char* file), (file))                                     \
  X(void, OE_SetWndPosition, (int32_t x, int32_t y), (x, y))                             \
  X(void, OE_SetScreenOptions,                                                           \
    (int32_t width, int32_t height, int32_t bpp, int32_t refresh, bool fullScreen,       \
     bool vSync),                                                                        \
    (width, height, bpp, refresh, fullScreen, vSync))                                    \
  X(void, OE_ChangeScreenOptions,                                                        \
    (int32_t width, int32_t height, int32_t bpp, int32_t refresh, bool fullScreen,       \
     bool vSync),                                                                        \
    (width, height, bpp, refresh, fullScreen, vSync))                                    \
  X(void, OE_SetResolutionDependence, (int32_t width, int32_t height), (width, height))  \
  /* flag: an OE_Flag */                                                                 \
  X(void, OE_Enable, (int32_t flag), (flag))                                             \
  X(void, OE_Disable, (int32_t flag), (flag))                                            \
  X(void, OE_SetAdvancedOptions, (int32_t a, int32_t b, int32_t c), (a, b, c))           \
  X(const OE_Options*, OE_GetOptions, (), ())                                            \
  /* ---- INI files (a missing key reads as 0 or "") ---- */                             \
  X(bool, INI_LoadFromFile, (const char* file), (file))                                  \
  X(bool, INI_SaveToFile, (const char* file), (file))                                    \
  X(int32_t, INI_ReadKeyInt, (const char* section, const char* key), (section, key))     \
  X(const char*, INI_ReadKeyStr, (const char* section, const char* key), (section, key)) \
  X(void, INI_WriteKeyInt, (const char* section, const char* key, int32_t value),        \
    (section, key, value))                                                               \
  X(void, INI_WriteKeyStr, (const char* section, const char* key, const char* value),    \
    (section, key, value))                                                               \
  /* ---- Keyboard and mouse (vk: an OE_Key; buttons: OE_MouseButton, OE_MouseExButton) */ \
  X(bool, Key_Down, (int32_t vk), (vk))                                                  \
  X(bool, KeyEx_Down, (int32_t vk), (vk))                                                \
  /* each press once, to the first Key_Press call after it */                            \
  X(bool, Key_Press, (int32_t vk), (vk))                                                 \
  X(bool, Mouse_Down, (int32_t button), (button))                                        \
  X(bool, MouseEx_Down, (int32_t button), (button))                                      \
  /* Mouse_Press and Mouse_Click each keep their own latch */                            \
  X(bool, Mouse_Press, (int32_t button), (button))                                       \
  X(bool, Mouse_Click, (int32_t button), (button))                                       \
  X(int32_t, MouseEx_X, (), ())                                                          \
  X(int32_t, MouseEx_Y, (), ())                                                          \
  X(int32_t, Mouse_DeltaX, (), ())                                                       \
  X(int32_t, Mouse_DeltaY, (), ())                                                       \
  X(void, Mouse_Lock, (), ())                                                            \
  /* text entry: typed characters in Windows-1251, Backspace deletes, capped */          \
  X(void, Key_MaxReadText, (int32_t maxLength), (maxLength))                             \
  X(void, Key_BeginReadText, (const char* initial), (initial))                           \
  X(const char*, Key_EndReadText, (), ())                                                \
  /* ---- Console ---- */                                                                \
  X(void, Console_Active, (bool on), (on))                                               \
  X(void, Console_SetOptions,                                                            \
    (OE_Font font, int32_t x, int32_t y, int32_t backAlpha, uint32_t color,              \
     int32_t textAlpha),                                                                 \
    (font, x, y, backAlpha, color, textAlpha))                                           \
  X(void, Console_RegCommand, (const char* name, OE_Proc proc), (name, proc))            \
  X(void, Console_RegProcedure, (const char* name, OE_TextProc proc), (name, proc))      \
  X(void, Console_Draw, (), ())                                                          \
  /* ---- Utilities ---- */                                                              \
  X(bool, Col_PointInAABB, (int32_t x, int32_t y, const OE_Rect* rect), (x, y, rect))    \
  /* nearest integer, halves away from zero */                                           \
  X(int32_t, M_Round, (float value), (value))                                            \
  X(float, M_Sin, (int32_t degrees), (degrees))                                          \
  X(float, M_Cos, (int32_t degrees), (degrees))                                          \
  X(const char*, U_IntToStr, (int32_t value), (value))                                   \
  /* ---- Textures ---- */                                                               \
  X(OE_Texture, Tex_LoadFromFile, (const char* file, int32_t transparency, int32_t flags), \
    (file, transparency, flags))                                                         \
  /* the mask's brightness becomes the alpha of the next texture loaded */               \
  X(void, Tex_LoadMaskFromFile, (const char* file), (file))                              \
  X(void, Tex_FreeMask, (), ())                                                          \
  /* cuts the texture into frames numbered from 1, left to right, top to bottom */       \
  X(void, Tex_SetFramesSize, (OE_Texture texture, int32_t w, int32_t h), (texture, w, h)) \
  X(int32_t, Tex_GetFramesCount, (OE_Texture texture), (texture))                        \
  X(void, Tex_FreeAll, (), ())                                                           \
  /* ---- Fonts and text (character 13 starts a new line) ---- */                        \
  X(OE_Font, Text_LoadFontFromFile,                                                      \
    (const char* image, const char* description, int32_t transparency, int32_t flags),   \
    (image, description, transparency, flags))                                           \
  X(void, Text_Draw,                                                                     \
    (OE_Font font, int32_t x, int32_t y, const char* text, float scale, int32_t step,    \
     int32_t alpha, uint32_t color),                                                     \
    (font, x, y, text, scale, step, alpha, color))                                       \
  /* width of the widest line */                                                         \
  X(int32_t, Text_GetWidth, (OE_Font font, const char* text, float scale, int32_t step), \
    (font, text, scale, step))                                                           \
  X(void, Text_FreeFontAll, (), ())                                                      \
  /* ---- Sprites and effects ---- */                                                    \
  X(void, SSprite_Draw,                                                                  \
    (OE_Texture texture, int32_t x, int32_t y, int32_t w, int32_t h, int32_t alpha,      \
     int32_t angle, int32_t fx),                                                         \
    (texture, x, y, w, h, alpha, angle, fx))                                             \
  X(void, ASprite_Draw,                                                                  \
    (OE_Texture texture, int32_t x, int32_t y, int32_t w, int32_t h, int32_t frame,      \
     int32_t alpha, int32_t angle, int32_t fx),                                          \
    (texture, x, y, w, h, frame, alpha, angle, fx))                                      \
  X(void, CSprite_Draw,                                                                  \
    (OE_Texture texture, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX,       \
     int32_t srcY, int32_t srcW, int32_t srcH, int32_t alpha, int32_t angle, int32_t fx), \
    (texture, x, y, w, h, srcX, srcY, srcW, srcH, alpha, angle, fx))                     \
  X(void, FX_SetColorMix, (uint32_t color), (color))                                     \
  X(void, FX_SetScale, (float x, float y), (x, y))                                       \
  /* mode: an OE_BlendMode */                                                            \
  X(void, FX_SetBlendMode, (int32_t mode), (mode))                                       \
  /* ---- Primitives ---- */                                                             \
  X(void, Pr2D_Rect,                                                                     \
    (int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color, int32_t alpha,          \
     int32_t fill),                                                                      \
    (x, y, w, h, color, alpha, fill))                                                    \
  X(void, Pr2D_Line,                                                                     \
    (int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, int32_t alpha,      \
     int32_t smooth),                                                                    \
    (x1, y1, x2, y2, color, alpha, smooth))                                              \
  X(void, Pr2D_Pixel, (int32_t x, int32_t y, uint32_t color, int32_t alpha),             \
    (x, y, color, alpha))                                                                \
  /* ---- Sound and MIDI ---- */                                                         \
  X(bool, Snd_Init, (), ())                                                              \
  X(void, Snd_Active, (bool on), (on))                                                   \
  X(OE_Sound, Snd_LoadFromFile, (const char* file, int32_t copies), (file, copies))      \
  X(void, Snd_Play,                                                                      \
    (OE_Sound sound, int32_t loop, int32_t volume, int32_t pan, int32_t frequency),      \
    (sound, loop, volume, pan, frequency))                                               \
  X(void, Media_Play, (const char* file, int32_t repeat), (file, repeat))                \
  X(void, Media_Stop, (), ())                                                            \
  X(void, Media_SetVolume, (int32_t volume), (volume))
// clang-format on

extern "C" {
#define OMEGA_DECLARE(result, name, params, args) result name params;
OMEGA_OPERATIONS(OMEGA_DECLARE)
#undef OMEGA_DECLARE
}
