#include "start/settings.h"

#include <algorithm>
#include <array>
#include <string>

#include "audio/music.h"
#include "common/paths.h"
#include "engine/engine.h"
#include "screens/game_SCENES.h"
#include "start/MAIN.h"
#include "start/uRes.h"

Settings settings;
std::optional<bool> fullScreenForThisRun;

namespace {

// The mode the engine runs in: set at start and by Apply.
Settings applied;

constexpr const char* kFile = "settings.ini";
constexpr const char* kCannotSave = "Cannot save the options\rto settings.ini!";
// The engine is handed the file's own path: the program may keep it in the
// user's folder.
std::string SettingsFile() { return os::ResolvePath(kFile); }
constexpr const char* kSection = "Settings";

struct IntKey {
  const char* name;
  int32_t Settings::*field;
};
struct BoolKey {
  const char* name;
  bool Settings::*field;
};

// The keys in the order the file is read and written: mode, switches, volumes.
constexpr std::array<IntKey, 3> kModeKeys{{
    {"Width", &Settings::screenWidth},
    {"Height", &Settings::screenHeight},
    {"BPP", &Settings::bitsPerPixel},
}};
constexpr std::array<BoolKey, 4> kSwitchKeys{{
    {"FullScreen", &Settings::fullScreen},
    {"VSync", &Settings::vSync},
    {"Sound", &Settings::soundOn},
    {"Music", &Settings::musicOn},
}};
constexpr std::array<IntKey, 2> kVolumeKeys{{
    {"Sound Volume", &Settings::soundVolume},
    {"Music Volume", &Settings::musicVolume},
}};

// The engine answers a missing key with the empty text.
bool IsMissing(const char* key) { return *oe.INI_ReadKeyStr(kSection, key) == '\0'; }

void Read(const IntKey& key) {
  settings.*key.field =
      IsMissing(key.name) ? kDefaultSettings.*key.field : oe.INI_ReadKeyInt(kSection, key.name);
}
void Read(const BoolKey& key) {
  const std::string text = oe.INI_ReadKeyStr(kSection, key.name);
  settings.*key.field = text.empty() ? kDefaultSettings.*key.field : text == "true";
}
void Write(const IntKey& key) { oe.INI_WriteKeyInt(kSection, key.name, settings.*key.field); }
void Write(const BoolKey& key) {
  oe.INI_WriteKeyStr(kSection, key.name, settings.*key.field ? "true" : "false");
}

template <typename Visit>
void ForEachKey(Visit visit) {
  for (const auto& key : kModeKeys) visit(key);
  for (const auto& key : kSwitchKeys) visit(key);
  for (const auto& key : kVolumeKeys) visit(key);
}

struct Mode {
  int32_t width, height;
};
constexpr std::array<Mode, 4> kModeCycle{{{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}}};

// What the options screen could not have chosen is brought into its ranges
// as it is read: a mode off the cycle becomes the default mode, a depth other
// than 16 or 32 the default depth, and volumes are held to 0..100.
void BringIntoRange() {
  const bool onCycle = std::ranges::any_of(kModeCycle, [](const Mode& mode) {
    return mode.width == settings.screenWidth && mode.height == settings.screenHeight;
  });
  if (!onCycle) {
    settings.screenWidth = kDefaultSettings.screenWidth;
    settings.screenHeight = kDefaultSettings.screenHeight;
  }
  if (settings.bitsPerPixel != 16 && settings.bitsPerPixel != 32)
    settings.bitsPerPixel = kDefaultSettings.bitsPerPixel;
  for (int32_t* volume : {&settings.soundVolume, &settings.musicVolume})
    *volume = std::clamp(*volume, 0, 100);
}

void ReadSettingsFile() {
  oe.INI_LoadFromFile(SettingsFile().c_str());
  ForEachKey([](const auto& key) { Read(key); });
  BringIntoRange();
}

// Keys the engine did not change, other sections included, survive. False
// when the file could not be written (a full disk, a folder of its name).
template <typename Keys>
bool WriteToSettingsFile(Keys writeKeys) {
  oe.INI_LoadFromFile(SettingsFile().c_str());
  writeKeys();
  return oe.INI_SaveToFile(SettingsFile().c_str());
}

bool WriteSettingsFile() {
  return WriteToSettingsFile([] { ForEachKey([](const auto& key) { Write(key); }); });
}

// Centred on the desktop; a window larger than the desktop gets a negative
// position (the division rounds toward zero).
void CentreWindow(const Settings& mode = settings) {
  const OE_Options& options = *oe.OE_GetOptions();
  oe.OE_SetWndPosition((options.desktopWidth - mode.screenWidth) / 2,
                       (options.desktopHeight - mode.screenHeight) / 2);
}

// Opens the mode, and centres it when it is a window.
void SwitchScreenMode(const Settings& mode) {
  oe.OE_ChangeScreenOptions(mode.screenWidth, mode.screenHeight, mode.bitsPerPixel, 0,
                            mode.fullScreen, mode.vSync);
  if (!mode.fullScreen) CentreWindow(mode);
}

// A mode at least as large as the desktop in both directions runs full screen.
void ForceFullScreenForDesktopSizedMode() {
  const OE_Options& options = *oe.OE_GetOptions();
  if (options.desktopWidth <= settings.screenWidth &&
      options.desktopHeight <= settings.screenHeight)
    settings.fullScreen = true;
}

// Moves `steps` places along the mode cycle; a width off the cycle stays.
void StepResolution(int steps) {
  for (std::size_t i = 0; i < kModeCycle.size(); ++i) {
    if (kModeCycle[i].width != settings.screenWidth) continue;
    const auto next = (i + kModeCycle.size() + steps) % kModeCycle.size();
    settings.screenWidth = kModeCycle[next].width;
    settings.screenHeight = kModeCycle[next].height;
    return;
  }
}

// Five percent up or down; leaving 0..100 wraps to the other end. Counted
// wide, so a huge value from the file cannot overflow.
void StepVolume(int32_t& volume, int32_t step) {
  const int64_t next = int64_t{volume} + step;
  volume = next > 100 ? 0 : next < 0 ? 100 : static_cast<int32_t>(next);
}

void StepMusicVolume(int32_t step) {
  StepVolume(settings.musicVolume, step);
  oe.Media_SetVolume(VolumeToEngine(settings.musicVolume));
}

void SwitchScaling() {
  if (settings.screenWidth != 1024)
    ScaleVirtualScreen();
  else
    oe.OE_Disable(OE_FlagScale);
}

void StopMusicWhenOff() {
  if (settings.musicOn || MusicMode == 0) return;
  MusicMode = 0;
  oe.Media_Stop();
}

void SetScreenOptions(bool fullScreen) {
  oe.OE_SetScreenOptions(settings.screenWidth, settings.screenHeight, settings.bitsPerPixel, 0,
                         fullScreen, settings.vSync);
}

}  // namespace

void LoadSettings() {
  ReadSettingsFile();
  SetScreenOptions(false);
  ForceFullScreenForDesktopSizedMode();
  if (fullScreenForThisRun) settings.fullScreen = *fullScreenForThisRun;
  SetScreenOptions(settings.fullScreen);
  oe.OE_Disable(OE_FlagReserved1);
  oe.OE_Disable(OE_FlagReserved2);
  if (!settings.fullScreen) CentreWindow();
  applied = settings;
  cursorExactX = 512;
  cursorExactY = 384;
}

void ScaleVirtualScreen() {
  oe.OE_SetResolutionDependence(1024, 768);
  oe.OE_Enable(OE_FlagScale);
}

void NextResolution() { StepResolution(1); }
void PrevResolution() { StepResolution(-1); }

void ToggleDepth() {
  if (settings.bitsPerPixel == 16)
    settings.bitsPerPixel = 32;
  else if (settings.bitsPerPixel == 32)
    settings.bitsPerPixel = 16;
}

void SoundVolumeUp() { StepVolume(settings.soundVolume, 5); }
void SoundVolumeDown() { StepVolume(settings.soundVolume, -5); }
void MusicVolumeUp() { StepMusicVolume(5); }
void MusicVolumeDown() { StepMusicVolume(-5); }

void ApplyOptions() {
  // The options still take effect for this run when they cannot be saved.
  if (!WriteSettingsFile()) messageText = kCannotSave;
  applied = settings;
  SwitchScreenMode(applied);
  SwitchScaling();
  oe.Snd_Active(settings.soundOn);
  StopMusicWhenOff();
  oe.Text_FreeFontAll();
  oe.Tex_FreeAll();
  // The player's progress stays as it is in memory: reading the profile
  // again would throw away what was won since the last save.
  LoadingScreen();
  LoadCatalogueAndMap();
  StyleConsole();
  EnterScreen(ScreenId::MainMenu);
}

void ToggleFullScreen() {
  applied.fullScreen = settings.fullScreen = oe.OE_GetOptions()->fullScreen == 0;
  if (!WriteToSettingsFile([] { Write(kSwitchKeys[0]); })) messageText = kCannotSave;
  SwitchScreenMode(applied);
}
