// Music mode and sound effects.
//
// Entry points for the screen flow and the options:
// - SetMusicMode(1) on entering the main menu when MusicMode is not 1;
// - SetMusicMode(2) on entering a level (and at the level intro's middle)
//   when MusicMode is not 2. SetMusicMode(2) itself always reloads
//   "DATA\SND\music.xm", so the caller's check is what keeps a restarted
//   level from reloading it;
// - Apply with music off sets MusicMode to 0 and calls Media_Stop itself.
#pragma once

#include <cstdint>

#include "omega_api.h"

// 0 none yet, 1 menu music (MIDI), 2 play music (XM).
extern int32_t MusicMode;

// Does nothing while settings.musicOn is false.
void SetMusicMode(int32_t mode);

// A percentage turned into the engine's volume: 33 * v - 3300 of v's low 8 bits.
int32_t VolumeToEngine(int32_t percent);
// Snd_Play(sound, 0, VolumeToEngine(percent), 0, 0).
void PlaySound(OE_Sound sound, int32_t percent);
