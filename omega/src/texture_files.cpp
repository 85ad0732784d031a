// Loading textures, their masks and frames.
#include "common/paths.h"
#include "engine_state.h"

namespace omega {

// Flags bit 64 applies the pending mask; every other flag bit is accepted and ignored.
constexpr int32_t kApplyMask = 64;

Texture LoadTexture(const char* file, int32_t transparency, int32_t flags) {
  auto& state = engine();
  const std::string path = file ? file : "";
  auto picture = LoadPicture(os::ResolvePath(path), transparency);
  if (picture && (flags & kApplyMask) && state.pendingMask) ApplyMask(*picture, *state.pendingMask);
  return Texture(omega_trace::BaseName(path), std::move(picture), state.renderer.get());
}

}  // namespace omega

using omega::engine;

// A file that cannot be read still gives a handle: its texture draws nothing.
extern "C" OE_Texture Tex_LoadFromFile(const char* file, int32_t transparency, int32_t flags) {
  auto& state = engine();
  const auto handle = state.nextTexture++;
  state.textures.emplace(handle, omega::LoadTexture(file, transparency, flags));
  return static_cast<OE_Texture>(handle);
}

extern "C" void Tex_LoadMaskFromFile(const char* file) {
  engine().pendingMask = omega::LoadPicture(os::ResolvePath(file ? file : ""), omega::kOwnAlpha);
}

extern "C" void Tex_FreeMask() { engine().pendingMask.reset(); }

extern "C" void Tex_SetFramesSize(OE_Texture texture, int32_t w, int32_t h) {
  if (auto* found = omega::FindTexture(texture)) found->SetFrameSize(w, h);
}

extern "C" int32_t Tex_GetFramesCount(OE_Texture texture) {
  const auto* found = omega::FindTexture(texture);
  return found ? found->FrameCount() : 0;
}

extern "C" void Tex_FreeAll() { engine().textures.clear(); }
