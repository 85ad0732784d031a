#include "start/uRes.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "platform/os.h"
#include "records/player_INFO.h"
#include "start/settings.h"

OE_Font font_menu, font_gmenu, font_ymenu, font_game, font_console;
OE_Texture zentrapo_a, zentrapo_b, logo, cursor, Map, Bar, BarP;
OE_Texture Button_Disabled, Button_Simple, Button_Pressed, Button_Focused;
OE_Texture Button_oreol, Button_oreol2, CheckBox_Off, CheckBox_On, Spin;
OE_Texture r1, r2, r3, rs1, rs2, rs3;
std::array<OE_Texture, 6> back;
OE_Texture maker, makery, UFO, ecircle, sparkle;
std::array<OE_Texture, 6> laser;
std::array<OE_Texture, 7> sm_gem;
OE_Sound button, button2, check, electro_move, scoreup, score2x;
OE_Texture background;
int32_t textureFlags = 0;
bool soundReady = false;
std::array<MapPoint, 100> mapPoints;

namespace {

constexpr int32_t kFlags = 266;
constexpr int32_t kMaskedFlags = kFlags | OE_TexUseMask;
constexpr int32_t kUsualTransparency = -1;  // all but the diamonds and font_console

constexpr std::string_view kGui = "Data\\GFX\\GUI\\";
constexpr std::string_view kBackgrounds = "Data\\GFX\\Backgrounds\\";
constexpr std::string_view kCommon = "Data\\GFX\\Common\\";
constexpr std::string_view kEffects = "Data\\GFX\\FX\\";
constexpr std::string_view kDiamonds = "Data\\GFX\\Diamonds\\Low\\";
constexpr std::string_view kSounds = "DATA\\SND\\";
constexpr const char* kMapFile = "Data\\LEVELS\\Radivezad.map";

std::string Join(std::string_view folder, std::string_view file) {
  return std::string(folder).append(file);
}

OE_Texture LoadTexture(std::string_view folder, std::string_view file, int32_t transparency,
                       int32_t flags) {
  return oe.Tex_LoadFromFile(Join(folder, file).c_str(), transparency, flags);
}

OE_Texture LoadGui(std::string_view file, int32_t flags) {
  return LoadTexture(kGui, file, kUsualTransparency, flags);
}

// "UFO.gif" -> "UFO_.gif"
std::string MaskName(std::string_view file) {
  const auto dot = file.rfind('.');
  return Join(file.substr(0, dot), "_").append(file.substr(dot));
}

// A texture whose alpha comes from its mask file.
OE_Texture LoadMasked(std::string_view folder, std::string_view file, int32_t transparency) {
  oe.Tex_LoadMaskFromFile(Join(folder, MaskName(file)).c_str());
  const OE_Texture texture = LoadTexture(folder, file, transparency, kMaskedFlags);
  oe.Tex_FreeMask();
  return texture;
}

OE_Font LoadFont(std::string_view image, std::string_view description, int32_t transparency,
                 int32_t flags) {
  return oe.Text_LoadFontFromFile(Join(kGui, image).c_str(), Join(kGui, description).c_str(),
                                  transparency, flags);
}

OE_Sound LoadSound(std::string_view file, int32_t copies) {
  return oe.Snd_LoadFromFile(Join(kSounds, file).c_str(), copies);
}

// "back" 3 ".jpg" -> "back03.jpg"
std::string Numbered(std::string_view stem, std::size_t number, std::string_view extension) {
  return Join(stem, number < 10 ? "0" : "").append(std::to_string(number)).append(extension);
}

void DrawLoadingScreen() {
  constexpr const char* kText = "Loading...";
  oe.Pr2D_Rect(0, 0, 1024, 768, 0x000000u, 255, 1);
  const int32_t width = oe.Text_GetWidth(font_menu, kText, 1.0f, 0);
  oe.Text_Draw(font_menu, (1024 - width) / 2, 376, kText, 1.0f, 0, 255, 0xffffffu);
  oe.SSprite_Draw(zentrapo_a, 809, 705, 215, 63, 255, 0, OE_FxDraw);
}

void LoadFontsAndPanels() {
  font_gmenu = LoadFont("font_gmenu.tga", "font_cmenu.ofi", kUsualTransparency, kFlags);
  font_ymenu = LoadFont("font_ymenu.tga", "font_cmenu.ofi", kUsualTransparency, kFlags);
  font_game = LoadFont("font_game.tga", "font_game.ofi", kUsualTransparency, kFlags);
  logo = LoadGui("logo.tga", textureFlags);
  zentrapo_b = LoadGui("zentrapo_b.tga", textureFlags);
  font_console = LoadFont("font_console.gif", "font_console.ofi", 0, textureFlags);
  cursor = LoadGui("cursor.tga", textureFlags);
  Map = LoadTexture(kBackgrounds, "Map.jpg", kUsualTransparency, textureFlags);
  Bar = LoadGui("Bar.tga", textureFlags);
  BarP = LoadGui("BarP.tga", textureFlags);
}

void LoadWidgets() {
  Button_Disabled = LoadGui("Button_Disabled.tga", kFlags);
  Button_Simple = LoadGui("Button_Simple.tga", kFlags);
  Button_Pressed = LoadGui("Button_Pressed.tga", kFlags);
  Button_Focused = LoadGui("Button_Focused.tga", kFlags);
  Button_oreol = LoadGui("Button_oreol.tga", kFlags);
  Button_oreol2 = LoadGui("Button_oreol2.tga", kFlags);
  CheckBox_Off = LoadGui("CheckBox_Off.tga", kFlags);
  CheckBox_On = LoadGui("CheckBox_On.tga", kFlags);
  Spin = LoadGui("Spin.tga", kFlags);
  r1 = LoadGui("r1.tga", textureFlags);
  r2 = LoadGui("r2.tga", textureFlags);
  r3 = LoadGui("r3.tga", textureFlags);
  rs1 = LoadGui("rs1.tga", textureFlags);
  rs2 = LoadGui("rs2.tga", textureFlags);
  rs3 = LoadGui("rs3.tga", textureFlags);
}

void LoadBackgrounds() {
  for (std::size_t i = 0; i < back.size(); ++i)
    back[i] = LoadTexture(kBackgrounds, Numbered("back", i, ".jpg"), kUsualTransparency, kFlags);
  background = back[0];
}

// The diamonds are cut into frames only once all seven are loaded.
void LoadDiamonds() {
  for (std::size_t kind = 0; kind < sm_gem.size(); ++kind)
    sm_gem[kind] = LoadMasked(kDiamonds, "sm_gem" + std::to_string(kind) + ".gif", 0);
  for (const OE_Texture gem : sm_gem) oe.Tex_SetFramesSize(gem, 48, 48);
}

void LoadBoardPictures() {
  maker = LoadTexture(kCommon, "maker.tga", kUsualTransparency, kFlags);
  makery = LoadTexture(kCommon, "makery.tga", kUsualTransparency, kFlags);
  UFO = LoadMasked(kCommon, "UFO.gif", kUsualTransparency);
  oe.Tex_SetFramesSize(UFO, 64, 64);
  ecircle = LoadTexture(kEffects, "ecircle.jpg", kUsualTransparency, kFlags);
  oe.Tex_SetFramesSize(ecircle, 128, 128);
  for (std::size_t i = 0; i < laser.size(); ++i)
    laser[i] = LoadTexture(kEffects, Numbered("laser", i, ".tga"), kUsualTransparency, kFlags);
  LoadDiamonds();
  sparkle = LoadTexture(kEffects, "sparkle.tga", kUsualTransparency, textureFlags);
}

// Only while the sound is not ready: a failed Snd_Init is tried again at the
// next load, and the sounds are loaded whatever it answered.
void PrepareSounds() {
  if (soundReady) return;
  soundReady = oe.Snd_Init();
  oe.Snd_Active(settings.soundOn);
  button = LoadSound("button.wav", 2);
  button2 = LoadSound("button2.wav", 2);
  check = LoadSound("check.wav", 2);
  electro_move = LoadSound("electro_move.wav", 10);
  scoreup = LoadSound("scoreup.wav", 10);
  score2x = LoadSound("score2x.wav", 10);
}

// ---- The map file ----

constexpr std::string_view kWhiteSpace = " \t\r\n";

int32_t ParseInteger(std::string_view word) {
  if (word.size() > 1 && word.front() == '+' && word[1] != '-') word.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size())
    os::RuntimeError(os::kInvalidNumber);
  return value;
}

// The next word as an integer, skipping blanks and line ends before it; 0 at
// the end of the text.
int32_t ReadInteger(std::string_view& text) {
  const auto start = text.find_first_not_of(kWhiteSpace);
  if (start == std::string_view::npos) {
    text = {};
    return 0;
  }
  text.remove_prefix(start);
  const auto length = std::min(text.find_first_of(kWhiteSpace), text.size());
  const int32_t value = ParseInteger(text.substr(0, length));
  text.remove_prefix(length);
  return value;
}

void SkipLine(std::string_view& text) {
  const auto end = text.find('\n');
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
}

int32_t ReadLineValue(std::string_view& text) {
  const int32_t value = ReadInteger(text);
  SkipLine(text);
  return value;
}

}  // namespace

void LoadingScreen() {
  if (settings.screenWidth != 1024) ScaleVirtualScreen();
  textureFlags = kFlags;
  font_menu = LoadFont("font_menu.tga", "font_menu.ofi", kUsualTransparency, kFlags);
  zentrapo_a = LoadGui("zentrapo_a.tga", textureFlags);
  DrawLoadingScreen();
}

void LoadAssets() {
  LoadCatalogueAndMap();
  LoadLastPlayer();
}

void LoadCatalogueAndMap() {
  LoadFontsAndPanels();
  LoadWidgets();
  LoadBackgrounds();
  LoadBoardPictures();
  PrepareSounds();
  ReadMapPoints();
}

void ReadMapPoints() {
  const auto bytes = os::ReadWholeFile(kMapFile);
  if (!bytes) os::RuntimeError(os::ReadErrorCode(kMapFile));
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  for (auto& point : mapPoints) {
    point.x = ReadLineValue(text);
    point.y = ReadLineValue(text);
  }
}
