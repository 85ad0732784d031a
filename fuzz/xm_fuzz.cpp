// The XM check; a module it lets through is loaded and played for a while by
// libmikmod on its no-sound driver.
#include "audio/xm_check.h"
#include "audio/xm_player.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool setUp = [] {
    XmPlayer::SetupWith(drv_nos, "");
    return true;
  }();
  (void)setUp;
  if (size > 1 << 20 || !XmPlayer::XmFits(fuzz::Bytes(data, size))) return 0;
  MODULE* module =
      Player_LoadMem(reinterpret_cast<const char*>(data), static_cast<int>(size), 64, 0);
  if (!module) return 0;
  Player_Start(module);
  for (int i = 0; i < 20 && Player_Active(); ++i) MikMod_Update();
  Player_Stop();
  Player_Free(module);
  return 0;
}
