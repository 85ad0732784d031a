#include "start/settings.h"

Settings settings;

void LoadSettings() {}
void NextResolution() {}
void PrevResolution() {}
void ToggleDepth() {}
void SoundVolumeUp() {}
void SoundVolumeDown() {}
void MusicVolumeUp() {}
void MusicVolumeDown() {}
void ApplyOptions() {}
