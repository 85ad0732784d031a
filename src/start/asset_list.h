// The asset catalogue in load order, written once. The list declares the
// handles (uRes.h), drives the loading (uRes.cpp), binds every handle in the
// tests' fake engine and gives the picture test its files.
//
// An entry is X(kind, handle, arguments...); the kinds and their arguments:
//   ScreenFont, Font         image, description (both in kGui), transparency, flags
//   ScreenTexture, Texture   folder, file, transparency, flags, frame size
//   TextureSet               count, folder, stem, digits, extension, transparency, flags
//   MaskedTexture            folder, file, transparency, frame size
//   MaskedSet                count, folder, stem, digits, extension, transparency, frame size
//   Sound                    file (in kSounds), copies that may sound at once
//
// LoadingScreen loads the two Screen kinds; LoadAssets loads the rest in this
// order, the sounds only while soundReady is false.
// - A set is an array handle; its files are the stem, the number with
//   `digits` digits and the extension (back00.jpg, sm_gem3.gif).
// - A masked texture takes its alpha from the file named with "_" before the
//   extension and loads with kMaskedFlags; a masked set gets its frame sizes
//   only once all of it is loaded.
// - A frame size n cuts the texture into n x n frames; 0 leaves it whole.
// - textureFlags is the variable LoadingScreen sets to kFlags before anything
//   loads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// clang-format off
#define VANTREL_ASSETS(X)                                                                         \
  X(ScreenFont, font_menu, "font_menu.tga", "font_menu.ofi", kOwnAlpha, kFlags)                   \
  X(ScreenTexture, zentrapo_a, kGui, "zentrapo_a.tga", kOwnAlpha, textureFlags, 0)                \
  X(Font, font_gmenu, "font_gmenu.tga", "font_cmenu.ofi", kOwnAlpha, kFlags)                      \
  X(Font, font_ymenu, "font_ymenu.tga", "font_cmenu.ofi", kOwnAlpha, kFlags)                      \
  X(Font, font_game, "font_game.tga", "font_game.ofi", kOwnAlpha, kFlags)                         \
  X(Texture, logo, kGui, "logo.tga", kOwnAlpha, textureFlags, 0)                                  \
  X(Texture, zentrapo_b, kGui, "zentrapo_b.tga", kOwnAlpha, textureFlags, 0)                      \
  X(Font, font_console, "font_console.gif", "font_console.ofi", kBlackClear, textureFlags)        \
  X(Texture, cursor, kGui, "cursor.tga", kOwnAlpha, textureFlags, 0)                              \
  X(Texture, Map, kBackgrounds, "Map.jpg", kOwnAlpha, textureFlags, 0)                            \
  X(Texture, Bar, kGui, "Bar.tga", kOwnAlpha, textureFlags, 0)                                    \
  X(Texture, BarP, kGui, "BarP.tga", kOwnAlpha, textureFlags, 0)                                  \
  X(Texture, Button_Disabled, kGui, "Button_Disabled.tga", kOwnAlpha, kFlags, 0)                  \
  X(Texture, Button_Simple, kGui, "Button_Simple.tga", kOwnAlpha, kFlags, 0)                      \
  X(Texture, Button_Pressed, kGui, "Button_Pressed.tga", kOwnAlpha, kFlags, 0)                    \
  X(Texture, Button_Focused, kGui, "Button_Focused.tga", kOwnAlpha, kFlags, 0)                    \
  X(Texture, Button_oreol, kGui, "Button_oreol.tga", kOwnAlpha, kFlags, 0)                        \
  X(Texture, Button_oreol2, kGui, "Button_oreol2.tga", kOwnAlpha, kFlags, 0)                      \
  X(Texture, CheckBox_Off, kGui, "CheckBox_Off.tga", kOwnAlpha, kFlags, 0)                        \
  X(Texture, CheckBox_On, kGui, "CheckBox_On.tga", kOwnAlpha, kFlags, 0)                          \
  X(Texture, Spin, kGui, "Spin.tga", kOwnAlpha, kFlags, 0)                                        \
  X(Texture, r1, kGui, "r1.tga", kOwnAlpha, textureFlags, 0)                                      \
  X(Texture, r2, kGui, "r2.tga", kOwnAlpha, textureFlags, 0)                                      \
  X(Texture, r3, kGui, "r3.tga", kOwnAlpha, textureFlags, 0)                                      \
  X(Texture, rs1, kGui, "rs1.tga", kOwnAlpha, textureFlags, 0)                                    \
  X(Texture, rs2, kGui, "rs2.tga", kOwnAlpha, textureFlags, 0)                                    \
  X(Texture, rs3, kGui, "rs3.tga", kOwnAlpha, textureFlags, 0)                                    \
  X(TextureSet, back, 6, kBackgrounds, "back", 2, ".jpg", kOwnAlpha, kFlags)                      \
  X(Texture, maker, kCommon, "maker.tga", kOwnAlpha, kFlags, 0)                                   \
  X(Texture, makery, kCommon, "makery.tga", kOwnAlpha, kFlags, 0)                                 \
  X(MaskedTexture, UFO, kCommon, "UFO.gif", kOwnAlpha, 64)                                        \
  X(Texture, ecircle, kEffects, "ecircle.jpg", kOwnAlpha, kFlags, 128)                            \
  X(TextureSet, laser, 6, kEffects, "laser", 2, ".tga", kOwnAlpha, kFlags)                        \
  X(MaskedSet, sm_gem, 7, kDiamonds, "sm_gem", 1, ".gif", kBlackClear, 48)                        \
  X(Texture, sparkle, kEffects, "sparkle.tga", kOwnAlpha, textureFlags, 0)                        \
  X(Sound, button, "button.wav", 2)                                                               \
  X(Sound, button2, "button2.wav", 2)                                                             \
  X(Sound, check, "check.wav", 2)                                                                 \
  X(Sound, electro_move, "electro_move.wav", 10)                                                  \
  X(Sound, scoreup, "scoreup.wav", 10)                                                            \
  X(Sound, score2x, "score2x.wav", 10)
// clang-format on

// The handle type of an entry: VANTREL_ASSET_TYPE(kind, arguments...).
#define VANTREL_ASSET_TYPE(kind, ...) VANTREL_ASSET_TYPE_##kind(__VA_ARGS__)
#define VANTREL_ASSET_TYPE_ScreenFont(...) OE_Font
#define VANTREL_ASSET_TYPE_Font(...) OE_Font
#define VANTREL_ASSET_TYPE_ScreenTexture(...) OE_Texture
#define VANTREL_ASSET_TYPE_Texture(...) OE_Texture
#define VANTREL_ASSET_TYPE_MaskedTexture(...) OE_Texture
#define VANTREL_ASSET_TYPE_TextureSet(count, ...) std::array<OE_Texture, count>
#define VANTREL_ASSET_TYPE_MaskedSet(count, ...) std::array<OE_Texture, count>
#define VANTREL_ASSET_TYPE_Sound(...) OE_Sound

namespace assets {

// The folders, as the program writes them.
inline constexpr std::string_view kGui = "Data\\GFX\\GUI\\";
inline constexpr std::string_view kBackgrounds = "Data\\GFX\\Backgrounds\\";
inline constexpr std::string_view kCommon = "Data\\GFX\\Common\\";
inline constexpr std::string_view kEffects = "Data\\GFX\\FX\\";
inline constexpr std::string_view kDiamonds = "Data\\GFX\\Diamonds\\Low\\";
inline constexpr std::string_view kSounds = "DATA\\SND\\";

// The flags of most textures.
inline constexpr int32_t kFlags = 266;
// Transparency: the picture's own alpha, or black pixels clear as well.
inline constexpr int32_t kOwnAlpha = -1;
inline constexpr int32_t kBlackClear = 0;

// The name of member `number` of a set: ("back", 3, 2) -> "back03".
inline std::string MemberName(std::string_view stem, std::size_t number, int digits) {
  std::string digitsText = std::to_string(number);
  if (static_cast<int>(digitsText.size()) < digits)
    digitsText.insert(0, static_cast<std::size_t>(digits) - digitsText.size(), '0');
  return std::string(stem).append(digitsText);
}

// The mask file of a picture: "UFO.gif" -> "UFO_.gif".
inline std::string MaskName(std::string_view file) {
  const auto dot = file.rfind('.');
  return std::string(file.substr(0, dot)).append("_").append(file.substr(dot));
}

}  // namespace assets
