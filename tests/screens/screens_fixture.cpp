#include "screens_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio/music.h"
#include "engine/engine.h"
#include "puzzle/game_LEVEL.h"
#include "puzzle/level_fixture.h"
#include "records/player_INFO.h"
#include "screens/gui_BUTTONS.h"
#include "start/MAIN.h"
#include "start/settings.h"
#include "start/uRes.h"

namespace screens_test {
namespace {

void BindAssets() {
  for (auto [font, name] : {std::pair{&font_menu, "font_menu"},
                            {&font_gmenu, "font_gmenu"},
                            {&font_ymenu, "font_ymenu"}})
    *font = fake::FontNamed(name);
  const std::pair<OE_Texture*, const char*> textures[] = {{&zentrapo_a, "zentrapo_a"},
                                                          {&zentrapo_b, "zentrapo_b"},
                                                          {&logo, "logo"},
                                                          {&cursor, "cursor"},
                                                          {&Map, "Map"},
                                                          {&Button_Disabled, "Button_Disabled"},
                                                          {&Button_Simple, "Button_Simple"},
                                                          {&Button_Pressed, "Button_Pressed"},
                                                          {&Button_Focused, "Button_Focused"},
                                                          {&Button_oreol, "Button_oreol"},
                                                          {&Button_oreol2, "Button_oreol2"},
                                                          {&CheckBox_Off, "CheckBox_Off"},
                                                          {&CheckBox_On, "CheckBox_On"},
                                                          {&Spin, "Spin"},
                                                          {&r1, "r1"},
                                                          {&r2, "r2"},
                                                          {&r3, "r3"},
                                                          {&rs1, "rs1"},
                                                          {&rs2, "rs2"},
                                                          {&rs3, "rs3"},
                                                          {&maker, "maker"},
                                                          {&makery, "makery"},
                                                          {&back[0], "back00"}};
  for (auto [texture, name] : textures) *texture = fake::TextureNamed(name);
  for (std::size_t kind = 0; kind < sm_gem.size(); ++kind)
    sm_gem[kind] = fake::TextureNamed("sm_gem" + std::to_string(kind));
  for (auto [sound, name] :
       {std::pair{&button, "button"}, {&button2, "button2"}, {&check, "check"}})
    *sound = fake::SoundNamed(name);
}

void ResetGame() {
  currentScreen = ScreenId::Start;
  screenTicks = 0;
  introCountdown = 0;
  logoGlow = 0;
  messageText.clear();
  nicknamePrompt.clear();
  typedNickname.clear();
  levelName.clear();
  focusId = prevFocusId = 1;
  cursorBlocked = false;
  player = PlayerProgress{.name = "Ann", .level = 1, .score = 0, .lives = 3};
  settings = Settings{.screenWidth = 1024,
                      .screenHeight = 768,
                      .bitsPerPixel = 32,
                      .soundOn = true,
                      .musicOn = true,
                      .soundVolume = 100,
                      .musicVolume = 100};
  board = Board{};
  MusicMode = 0;
  background = OE_Texture::None;
}

// Each test runs in a fresh working folder holding the folders the game
// expects, so the player and best-record files it writes stay there.
std::filesystem::path originalFolder;
std::filesystem::path testFolder;

void EnterFreshFolder() {
  static int serial = 0;
  originalFolder = std::filesystem::current_path();
  testFolder = std::filesystem::temp_directory_path() /
               ("vantrel_screens_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
  for (const char* folder : {"Data/PLAYERS", "Data/HIGHSCORE", "Data/LEVELS"})
    std::filesystem::create_directories(testFolder / folder);
  std::filesystem::current_path(testFolder);
}

void LeaveFreshFolder() {
  std::filesystem::current_path(originalFolder);
  std::filesystem::remove_all(testFolder);
}

}  // namespace

void ScreensTest::SetUp() {
  EnterFreshFolder();
  fake::Install();
  BindAssets();
  ResetGame();
  PlaceCursor(0, 0);
}

void ScreensTest::TearDown() {
  oe = OmegaApi{};
  LeaveFreshFolder();
}

void PlaceCursor(int32_t x, int32_t y) {
  fake::MoveMouse(x, y);
  cursorX = x;
  cursorY = y;
}

void Tick() { UpdateTick(); }

void Ticks(int count) {
  for (int i = 0; i < count; ++i) Tick();
}

void EnterAndSettle(ScreenId screen) {
  EnterScreen(screen);
  Ticks(9);
}

void ClickAt(int32_t x, int32_t y) {
  PlaceCursor(x, y);
  DrawScreen();
  fake::PressMouse(OE_MouseLeft);
  Tick();
  fake::ReleaseMouse(OE_MouseLeft);
}

void PressEnter() {
  fake::PressKey(OE_KeyEnter);
  Tick();
  fake::ReleaseKey(OE_KeyEnter);
}

std::vector<std::string> DrawFrameCalls(std::string_view prefix) {
  fake::ClearCalls();
  DrawScreen();
  return fake::Calls(prefix);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteLevelFiles() {
  const LevelData row = fixture::DrawnLevel({"0-0-0"}, 0, 0, 1);
  for (int level = 1; level <= 22; ++level) fixture::WriteLevel(LevelName(level), row);
}

int CountCalls(std::string_view prefix) { return static_cast<int>(fake::Calls(prefix).size()); }

}  // namespace screens_test
