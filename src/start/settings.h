// Display and sound preferences, kept in settings.ini, section [Settings].
#pragma once

#include <cstdint>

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
};

extern Settings settings;

void LoadSettings();
void NextResolution();
void PrevResolution();
void ToggleDepth();
void SoundVolumeUp();
void SoundVolumeDown();
void MusicVolumeUp();
void MusicVolumeDown();
void ApplyOptions();
