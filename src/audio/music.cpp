#include "audio/music.h"

#include "engine/engine.h"

int32_t MusicMode = 0;

void SetMusicMode(int32_t) {}
int32_t VolumeToEngine(int32_t percent) { return 33 * static_cast<uint8_t>(percent) - 3300; }
void PlaySound(OE_Sound sound, int32_t percent) {
  oe.Snd_Play(sound, 0, VolumeToEngine(percent), 0, 0);
}
