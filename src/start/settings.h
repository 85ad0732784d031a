// Display and sound preferences, kept in settings.ini, section [Settings].
//
// A boolean reads as true exactly when its text is "true" (case-sensitive).
// A key that is missing or empty takes its default (kDefaultSettings), so a
// first start without settings.ini runs in a 1024 x 768 window with sound
// and music on. A value the options screen could not have set is brought
// into its range as it is read (a mode off the resolution cycle is the
// default mode, a depth is 16 or 32, a volume 0..100), so the next Apply
// writes it back in range.
#pragma once

#include <cstdint>
#include <optional>

struct Settings {
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  int32_t bitsPerPixel = 0;
  bool fullScreen = false;
  bool vSync = false;
  bool soundOn = false;
  bool musicOn = false;
  int32_t soundVolume = 0;
  int32_t musicVolume = 0;

  bool operator==(const Settings&) const = default;
};

inline constexpr Settings kDefaultSettings{
    .screenWidth = 1024,
    .screenHeight = 768,
    .bitsPerPixel = 32,
    .fullScreen = false,
    .vSync = true,
    .soundOn = true,
    .musicOn = true,
    .soundVolume = 80,
    .musicVolume = 60,
};

extern Settings settings;

// The command line's screen mode for this run: when set, LoadSettings takes
// it in place of the file's FullScreen (the file is not written).
extern std::optional<bool> fullScreenForThisRun;

// Reads settings.ini, sets the first screen mode (full screen when the mode
// is at least as large as the desktop, unless this run asked otherwise),
// centres the window and puts the cursor at the centre of the virtual screen.
void LoadSettings();

// Has the engine scale the 1024 x 768 virtual screen to the screen mode.
void ScaleVirtualScreen();

// The options screen's value rules.
void NextResolution();   // 640 -> 800 -> 1024 -> 1280 -> 640 by width; others stay
void PrevResolution();   // the same cycle backwards
void ToggleDepth();      // 16 <-> 32; others stay
void SoundVolumeUp();    // +5, above 100 wraps to 0
void SoundVolumeDown();  // -5, below 0 wraps to 100
void MusicVolumeUp();    // as the sound volume, and the MIDI follows at once
void MusicVolumeDown();

// Writes settings.ini, switches the screen mode, reloads the pictures and
// fonts and returns to the main menu. The player's progress is kept. When
// settings.ini cannot be written the message dialog says so.
void ApplyOptions();

// Between full screen and a window in the mode last applied, keeping the
// choice in settings.ini as Apply does; options not yet applied stay so.
void ToggleFullScreen();
