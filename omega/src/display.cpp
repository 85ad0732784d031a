// What the engine does when the X connection fails. Xlib's own handlers end
// the program through exit(): a protocol error that a broken GL driver raises
// would end it in the middle of the accelerated variant's self-test, and a
// lost connection would run static destructors that wait on it for ever.
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine_state.h"
// After the engine's headers: Xlib defines macros such as None.
#include <X11/Xlib.h>

namespace omega {
namespace {

std::atomic<int> trappedErrors{0};

int CountError(Display*, XErrorEvent*) {
  ++trappedErrors;
  return 0;
}

// Never returns: Xlib ends the program if its I/O error handler does.
int EndOnLostConnection(Display*) {
  EndAfterLostDisplay();
  return 0;
}

}  // namespace

XErrorTrap::XErrorTrap()
    : previous_(reinterpret_cast<void (*)()>(XSetErrorHandler(CountError))),
      errorsBefore_(trappedErrors.load()) {}

XErrorTrap::~XErrorTrap() { XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_)); }

bool XErrorTrap::Caught() const { return trappedErrors.load() != errorsBefore_; }

void WatchDisplayConnection() { XSetIOErrorHandler(EndOnLostConnection); }

void EndAfterLostDisplay() {
  const bool saved = CallCloseProcedure();
  std::fprintf(stderr, "OMEGA: the connection to the display was lost%s; ending.\n",
               saved ? " (the game's close procedure ran)" : "");
  // Nothing may wait on the dead connection: no destructors, no atexit work.
  std::fflush(nullptr);
  std::_Exit(kDisplayLostExitCode);
}

}  // namespace omega
