/* Preloaded into a program by scripts/bench-window.sh: writes one line per
 * frame sent to the display, "frame-number seconds.nanoseconds" of the wall
 * clock, to the file PRESENT_PROBE names. A frame is sent whole by
 * SDL_RenderPresent or SDL_UpdateWindowSurface, or in parts by
 * SDL_UpdateWindowSurfaceRects. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void NoteFrame(void) {
  static FILE* out;
  static unsigned long frames;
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

void SDL_RenderPresent(void* renderer) {
  static void (*present)(void*);
  if (!present) present = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  present(renderer);
  NoteFrame();
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
  static int (*update)(void*, const void*, int);
  if (!update)
    update = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  const int result = update(window, rects, count);
  NoteFrame();
  return result;
}

int SDL_UpdateWindowSurface(void* window) {
  static int (*update)(void*);
  if (!update) update = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  const int result = update(window);
  NoteFrame();
  return result;
}
