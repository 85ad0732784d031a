// The XM music player over libmikmod, with an update thread of its own.
//
// The module's own volume changes are shifted by the user's level: the
// player's tick is wrapped (MikMod_RegisterPlayer) so that whatever the
// module's data sets the song volume to lands at that value plus
// `volumeOffset` (the user's volume minus the module's initial global
// volume). See docs/audio.md.
#pragma once

#include <mikmod.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace XmPlayer {

// Sets libmikmod up (before the engine library is loaded): the default
// output device through PulseAudio or ALSA, the no-sound driver when neither
// opens, and the XM loader.
void Setup();
// The same with one given driver and its parameters (the wav writer's
// "file=..." for instance), for rendering.
void SetupWith(MDRIVER& driver, const std::string& parameters);
// Frees the module and shuts libmikmod down (after the engine library is
// unloaded).
void Shutdown();

// Reads a file named as the program writes it ("DATA\SND\music.xm"); a file
// that is missing or shorter than 20 bytes keeps the loaded module, and so
// does one that is unreadable, no regular file or refused by XmFits
// (xm_check.h), named on standard error. Of a file over 5 MiB only the first
// 5 MiB are read.
bool LoadFromFile(const std::string& name);
// A block that XmFits refuses keeps the loaded module.
bool LoadFromMemory(const void* block, std::size_t size);
bool StartPlayback();
// Stops the update thread and rewinds; the module stays loaded.
void StopPlayback();
void FreeModule();
void SetLoop(bool flag);
// 0..100 percent (more counts as 100) onto the library's 0..128.
void SetVolume(uint8_t percent);

// The loaded module, or nullptr. Its fields are read under MikMod_Lock.
const MODULE* LoadedModule();

}  // namespace XmPlayer
