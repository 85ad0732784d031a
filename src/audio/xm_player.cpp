#include "audio/xm_player.h"

namespace XmPlayer {
void Setup() {}
void Shutdown() {}
bool LoadFromFile(const std::string&) { return false; }
bool LoadFromMemory(const void*, std::size_t) { return false; }
bool StartPlayback() { return false; }
void StopPlayback() {}
void FreeModule() {}
void SetLoop(bool) {}
void SetVolume(uint8_t) {}
}  // namespace XmPlayer
