/* Preloaded into a program by scripts/bench-window.sh: writes one line per
 * presented frame (SDL_RenderPresent), "frame-number seconds.nanoseconds" of
 * the wall clock, to the file PRESENT_PROBE names. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

void SDL_RenderPresent(void* renderer) {
  static void (*present)(void*);
  static FILE* out;
  static unsigned long frames;
  if (!present) present = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  present(renderer);
  if (!out) {
    const char* path = getenv("PRESENT_PROBE");
    out = path ? fopen(path, "w") : NULL;
    if (!out) return;
    setvbuf(out, NULL, _IOLBF, 0);
  }
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  fprintf(out, "%lu %lld.%09ld\n", ++frames, (long long)now.tv_sec, now.tv_nsec);
}
