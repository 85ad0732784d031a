/*
 * Switches between two players, the engine's for the menu tune and XmPlayer for play, stopping one
 * before the other starts.
 */
#include "audio/music.h"

#include "audio/xm_player.h"
#include "engine/engine.h"
#include "start/settings.h"

int32_t MusicMode = 0;

namespace {

void StartMenuMusic() {
  XmPlayer::StopPlayback();
  oe.Media_Play("DATA\\SND\\menu.mid", 1);
  oe.Media_SetVolume(VolumeToEngine(settings.musicVolume));
}

void StartPlayMusic() {
  oe.Media_Stop();
  // A failed load keeps the module loaded earlier, which then plays.
  XmPlayer::LoadFromFile("DATA\\SND\\music.xm");
  XmPlayer::StartPlayback();
  XmPlayer::SetLoop(true);
  XmPlayer::SetVolume(static_cast<uint8_t>(settings.musicVolume));
}

}  // namespace

void SetMusicMode(int32_t mode) {
  if (!settings.musicOn) return;
  MusicMode = mode;
  if (mode == 1) StartMenuMusic();
  if (mode == 2) StartPlayMusic();
}

// 100 gives 0, 50 gives -1650 and 0 gives -3300.
int32_t VolumeToEngine(int32_t percent) { return 33 * static_cast<uint8_t>(percent) - 3300; }

void PlaySound(OE_Sound sound, int32_t percent) {
  oe.Snd_Play(sound, 0, VolumeToEngine(percent), 0, 0);
}
