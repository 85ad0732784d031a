// Music mode and sound effects.
#pragma once

#include <cstdint>

#include "omega_api.h"

// 0 none yet, 1 menu music (MIDI), 2 play music (XM).
extern int32_t MusicMode;

void SetMusicMode(int32_t mode);

// A percentage turned into the engine's volume: 33 * v - 3300 of v's low 8 bits.
int32_t VolumeToEngine(int32_t percent);
// Snd_Play(sound, 0, VolumeToEngine(percent), 0, 0).
void PlaySound(OE_Sound sound, int32_t percent);
