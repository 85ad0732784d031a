// While it lives, libasound (where the system has it) keeps its complaints
// off standard error. Trying a device that is not there is how SDL and
// libmikmod find out that a machine has no sound card, and libasound would
// say so in a dozen lines each time; whoever tries says it once instead.
#pragma once

#include <memory>

namespace quiet_alsa {

class Scope {
 public:
  Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
  ~Scope();

  // libasound, loaded as the audio libraries load it; null where it is missing.
  void* library() const { return library_.get(); }

 private:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  std::unique_ptr<void, int (*)(void*)> library_;
  int (*setHandler_)(Handler) = nullptr;
};

}  // namespace quiet_alsa
