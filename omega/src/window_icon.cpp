// The window's icon.
#include <SDL_image.h>

#include "common/paths.h"
#include "engine_state.h"

namespace omega {

void ApplyWindowIcon() {
  // Needs both window and icon, so an icon set before the window opens waits here for
  // OpenWindowInMode.
  auto& state = engine();
  if (state.window && state.windowIcon)
    SDL_SetWindowIcon(state.window.get(), state.windowIcon.get());
}

}  // namespace omega

using omega::engine;

extern "C" void OE_SetWndIcon(const char* file) {
  omega::SurfacePtr icon(IMG_Load(os::ResolvePath(file ? file : "").c_str()));
  // A failed load keeps the icon set earlier.
  if (!icon) return;
  engine().windowIcon = std::move(icon);
  omega::ApplyWindowIcon();
}
