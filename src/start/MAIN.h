// Program start and the frame loop.
#pragma once

#include <cstdint>

// The cursor: exact position accumulated in full screen, and this tick's position.
extern float cursorExactX, cursorExactY;
extern int32_t cursorX, cursorY;

// The whole program: choose and bind the engine library, run it, unbind.
// Answers the exit code.
int RunProgram();

void SetupEngine();
void InitProc();
void DrawProc();
void TimerProc();
void UpdateTick();
void ExitProc();
