/*
 * Gives each screen test its own working folder, the recording engine fake and a known player and
 * settings, and undoes the folder change afterwards. The input helpers press something in the
 * fake, run one update tick and release it again, so a test sees the effect of a whole click or
 * key press. DrawFrameCalls empties the fake's call record before it draws, while CountCalls
 * counts whatever has been recorded since the last clearing.
 */
#include "screens_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio/music.h"
#include "engine/engine.h"
#include "fake/fake_assets.h"
#include "puzzle/game_LEVEL.h"
#include "puzzle/level_fixture.h"
#include "records/player_INFO.h"
#include "screens/gui_BUTTONS.h"
#include "start/MAIN.h"
#include "start/program_state.h"
#include "start/settings.h"
#include "start/uRes.h"

namespace screens_test {
namespace {

// The player and settings every screen test starts with.
void SetUpGame() {
  player = PlayerProgress{.name = "Ann", .level = 1, .score = 0, .lives = 3};
  settings = Settings{.screenWidth = 1024,
                      .screenHeight = 768,
                      .bitsPerPixel = 32,
                      .soundOn = true,
                      .musicOn = true,
                      .soundVolume = 100,
                      .musicVolume = 100};
}

// Each test runs in a fresh working folder holding the folders the game
// expects, so the player and best-record files it writes stay there.
std::filesystem::path originalFolder;
std::filesystem::path testFolder;

void EnterFreshFolder() {
  // The process id keeps test runs in parallel processes apart and the serial keeps the tests of
  // one process apart: the third test of process 812 gets vantrel_screens_812_3.
  static int serial = 0;
  originalFolder = std::filesystem::current_path();
  testFolder = std::filesystem::temp_directory_path() /
               ("vantrel_screens_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
  for (const char* folder : {"Data/PLAYERS", "Data/HIGHSCORE", "Data/LEVELS"})
    std::filesystem::create_directories(testFolder / folder);
  std::filesystem::current_path(testFolder);
}

void LeaveFreshFolder() {
  // Steps out before deleting: if the current folder vanished, current_path() in the next
  // EnterFreshFolder would fail.
  std::filesystem::current_path(originalFolder);
  std::filesystem::remove_all(testFolder);
}

}  // namespace

void ScreensTest::SetUp() {
  EnterFreshFolder();
  fake::Install();
  ResetProgramState();
  fake::BindAssets();
  // Runs after ResetProgramState so that these values are the ones the test starts with.
  SetUpGame();
  PlaceCursor(0, 0);
}

void ScreensTest::TearDown() {
  oe = OmegaApi{};
  LeaveFreshFolder();
}

void PlaceCursor(int32_t x, int32_t y) {
  fake::MoveMouse(x, y);
  // The position is also stored in the globals, so code that reads them sees it without a tick in
  // between.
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
  // Drawing is what gives the button under the cursor the focus; the press is made only
  // afterwards, so this draw does not see it.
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
  // The stream is a temporary, so the file is closed and complete when this statement ends.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators take the raw bytes, white space included; a file that cannot be opened
  // gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteLevelFiles() {
  const LevelData row = fixture::DrawnLevel({"0-0-0"}, 0, 0, 1);
  for (int level = 1; level <= kLastLevel; ++level) fixture::WriteLevel(LevelName(level), row);
}

int CountCalls(std::string_view prefix) { return static_cast<int>(fake::Calls(prefix).size()); }

}  // namespace screens_test
