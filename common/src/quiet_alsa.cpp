/*
 * Swaps libasound's error handler for an empty one between construction and destruction, and does
 * nothing where the library is missing.
 */
#include "common/quiet_alsa.h"

#include <dlfcn.h>

namespace quiet_alsa {
namespace {

void Silent(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

Scope::Scope() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL), &dlclose) {
  if (!library_) return;
  setHandler_ =
      reinterpret_cast<decltype(setHandler_)>(dlsym(library_.get(), "snd_lib_error_set_handler"));
  if (setHandler_) setHandler_(&Silent);
}

// Back to libasound's own handler.
Scope::~Scope() {
  // Members are destroyed after this body, so the library is still loaded here.
  if (setHandler_) setHandler_(nullptr);
}

}  // namespace quiet_alsa
