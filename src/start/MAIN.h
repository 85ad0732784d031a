// Program start and the frame loop.
//
// The engine calls back: LoadingScreen once the window is ready, InitProc
// once, DrawProc every frame, TimerProc every 16 ms and ExitProc after its
// main loop, one at a time on its own thread; when the game is closed from
// outside, CloseProc first.
#pragma once

#include <cstdint>

#include "platform/folders.h"

// The cursor: exact position accumulated in full screen, and this tick's position.
extern float cursorExactX, cursorExactY;
extern int32_t cursorX, cursorY;

// The whole program: choose and bind the engine library (libOMEGA_GL.so, or
// libOMEGA_DX.so when the first cannot run here), enter the game folders,
// run the engine, unload it. Answers the exit code: 0, or 1 when no engine
// library could be loaded or the game folders cannot be used.
// RunProgram finds the folders from the program's own file.
int RunProgram();
int RunProgramIn(const os::GameFolders& folders);

// Caption, timer, procedures, settings and screen mode.
void SetupEngine();
// Loads the assets and the last player, opens the console.
void InitProc();
// The console's look, with the console font of the loaded catalogue: again
// after every reload, since freed fonts are never handed out again.
void StyleConsole();
// The current screen, then the console above it.
void DrawProc();
// Alt+F4, Alt+Enter or F11 (full screen on or off), then one update tick.
void TimerProc();
// Hover sound, progress easing, cursor, then (from the tenth tick on a
// screen) the open dialog or the current screen; last, every tick, the
// presses of Enter and mouse 1 that nothing took are dropped.
void UpdateTick();
// Opens play.url when it exists.
void ExitProc();
// The window's close button, SIGINT, SIGTERM, SIGHUP or a lost display: the
// player is saved exactly as the quit question's Yes saves it.
void CloseProc();
