#include "audio/xm_player.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "audio/xm_check.h"
#include "common/quiet_alsa.h"
#include "platform/os.h"

namespace XmPlayer {
namespace {

constexpr std::uintmax_t kMinimumFileSize = 20;
constexpr std::uintmax_t kMaximumFileSize = 5 * 1024 * 1024;
constexpr int kMaxChannels = 64;
constexpr int kFullVolume = 128;
constexpr int kRoundMs = 4;

struct ModuleFree {
  void operator()(MODULE* m) const { Player_Free(m); }
};

// The player's fields.
std::unique_ptr<MODULE, ModuleFree> module;
constexpr int32_t kInitialVolume = 96;
int32_t volume = kInitialVolume;
bool loop = false;

std::atomic<bool> stopRequested{true};
os::ThreadHandle updateThread;

// Written by the game thread under MikMod_Lock (or while no update thread
// runs), read by the wrapped tick, which always runs under the library's lock.
int16_t volumeOffset = 0;
int moduleInitialVolume = kFullVolume;  // read right after loading
MikMod_player_t libraryTick = nullptr;

int ClampVolume(int v) { return std::clamp(v, 0, kFullVolume); }

// During a tick the song volume holds an odd stand-in for the corrected level
// (or 0), so that what the tick did can be told apart afterwards: the levels
// the module sets outright (its set-global-volume command, or the initial
// volume, 128 for XM, on a reset) are always even; its slides keep the parity.
int StandIn(int corrected) {
  if (corrected == 0 || corrected % 2 != 0) return corrected;
  return corrected < kFullVolume ? corrected + 1 : kFullVolume - 1;
}

void ShiftedTick() {
  MODULE* m = module.get();
  if (m == nullptr || volumeOffset == 0) {
    libraryTick();
    return;
  }
  const int corrected = m->volume;
  const int standIn = StandIn(corrected);
  m->volume = static_cast<SWORD>(standIn);
  libraryTick();
  const int after = m->volume;
  int next = corrected;
  if (after != standIn) {
    const bool absolute = after % 2 == 0;
    next = absolute ? after + volumeOffset : corrected + (after - standIn);
  }
  m->volume = static_cast<SWORD>(ClampVolume(next));
}

void UpdateLoop() {
  while (!stopRequested.load()) {
    if (Player_Active()) MikMod_Update();
    os::SleepMilliseconds(kRoundMs);
  }
}

void StartUpdateThread() {
  if (!stopRequested.exchange(false)) return;
  updateThread = os::StartHighPriorityThread(UpdateLoop);
}

void StopUpdateThread() {
  if (stopRequested.exchange(true)) return;
  updateThread.reset();
}

// Player_SetVolume also overwrites the initial volume; the module's own is
// put back so that its resets go through the shifted tick. The offset follows
// from `volume` itself, as the library sets no song volume while stopped.
void ApplyVolume() {
  Player_SetVolume(static_cast<SWORD>(volume));
  if (!module) return;
  MikMod_Lock();
  volumeOffset = static_cast<int16_t>(volume - moduleInitialVolume);
  module->initvolume = static_cast<UBYTE>(moduleInitialVolume);
  MikMod_Unlock();
}

// The library keeps what was registered across MikMod_Exit, and a loader
// registered twice links to itself, so each is registered once per process.
void RegisterOnce(MDRIVER& driver) {
  static std::set<const MDRIVER*> registered;
  if (registered.insert(&driver).second) MikMod_RegisterDriver(&driver);
}

void RegisterXmLoader() {
  static bool registered = false;
  if (!std::exchange(registered, true)) MikMod_RegisterLoader(&load_xm);
}

// libmikmod's ALSA driver closes the device it failed to open, which aborts
// inside libasound when there is no default device, so that device is tried
// here first (libasound loaded as the library itself loads it).
bool AlsaDefaultDeviceOpens() {
  const quiet_alsa::Scope quiet;
  if (!quiet.library()) return false;
  using Open = int (*)(void**, const char*, int, int);
  using Close = int (*)(void*);
  const auto open = reinterpret_cast<Open>(dlsym(quiet.library(), "snd_pcm_open"));
  const auto close = reinterpret_cast<Close>(dlsym(quiet.library(), "snd_pcm_close"));
  if (!open || !close) return false;
  constexpr int kPlayback = 0, kNonBlocking = 1;
  void* device = nullptr;
  const bool opened = open(&device, "default", kPlayback, kNonBlocking) >= 0;
  if (opened) close(device);
  return opened;
}

bool OpenDriver(MDRIVER& driver, const char* parameters) {
  RegisterOnce(driver);
  md_device = static_cast<UWORD>(MikMod_DriverFromAlias(driver.Alias));
  return MikMod_Init(parameters) == 0;
}

// Step 1 of the set-up: the initial values, and the shifted tick in place.
void BeginSetup() {
  volume = kInitialVolume;
  loop = false;
  volumeOffset = 0;
  MikMod_InitThreads();
  libraryTick = MikMod_RegisterPlayer(ShiftedTick);
}

// The no-sound driver when no other output opened, then the XM loader.
void FinishSetup(bool outputOpened) {
  if (!outputOpened) OpenDriver(drv_nos, "");
  RegisterXmLoader();
}

std::vector<char> ReadStart(const std::filesystem::path& path, std::size_t size) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> block(size);
  if (!in || !in.read(block.data(), static_cast<std::streamsize>(size))) return {};
  return block;
}

}  // namespace

void Setup() {
  BeginSetup();
  FinishSetup(OpenDriver(drv_pulseaudio, "") ||
              (AlsaDefaultDeviceOpens() && OpenDriver(drv_alsa, "")));
}

void SetupWith(MDRIVER& driver, const std::string& parameters) {
  BeginSetup();
  FinishSetup(OpenDriver(driver, parameters.c_str()));
}

void Shutdown() {
  FreeModule();
  MikMod_Exit();
  MikMod_RegisterPlayer(libraryTick);
}

bool LoadFromFile(const std::string& name) {
  const std::filesystem::path path = os::ResolvePath(name);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return false;
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  if (!error && length < kMinimumFileSize) return false;
  const std::vector<char> block =
      error ? std::vector<char>{} : ReadStart(path, std::min(length, kMaximumFileSize));
  if (!block.empty() && LoadFromMemory(block.data(), block.size())) return true;
  std::fprintf(stderr, "XM player: %s is not a usable module; it is left out\n", path.c_str());
  return false;
}

bool LoadFromMemory(const void* block, std::size_t size) {
  if (size > static_cast<std::size_t>(INT_MAX) ||
      !XmFits({static_cast<const uint8_t*>(block), size}))
    return false;
  FreeModule();
  module.reset(
      Player_LoadMem(static_cast<const char*>(block), static_cast<int>(size), kMaxChannels, 0));
  if (!module) return false;
  moduleInitialVolume = std::min<int>(module->initvolume, kFullVolume);
  return true;
}

bool StartPlayback() {
  if (!module) return false;
  Player_Start(module.get());
  ApplyVolume();
  SetLoop(loop);
  StartUpdateThread();
  return true;
}

void StopPlayback() {
  if (!module) return;
  StopUpdateThread();
  Player_SetPosition(0);
  Player_Stop();
}

void FreeModule() {
  if (!module) return;
  StopUpdateThread();
  Player_Stop();
  module.reset();
}

void SetLoop(bool flag) {
  loop = flag;
  if (!module) return;
  MikMod_Lock();
  module->wrap = flag;
  MikMod_Unlock();
}

void SetVolume(uint8_t percent) {
  const int capped = std::min<int>(percent, 100);
  volume = (capped * kFullVolume + 50) / 100;
  ApplyVolume();
}

const MODULE* LoadedModule() { return module.get(); }

}  // namespace XmPlayer
