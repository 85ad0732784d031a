// The XM music player over libmikmod, with an update thread of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace XmPlayer {

// Sets libmikmod up (before the engine library is loaded) and shuts it down
// (after the engine library is unloaded).
void Setup();
void Shutdown();

bool LoadFromFile(const std::string& name);
bool LoadFromMemory(const void* block, std::size_t size);
bool StartPlayback();
void StopPlayback();
void FreeModule();
void SetLoop(bool flag);
void SetVolume(uint8_t percent);

}  // namespace XmPlayer
