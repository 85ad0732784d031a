#include "start/MAIN.h"

float cursorExactX = 0, cursorExactY = 0;
int32_t cursorX = 0, cursorY = 0;

int RunProgram() { return 0; }
void SetupEngine() {}
void InitProc() {}
void DrawProc() {}
void TimerProc() {}
void UpdateTick() {}
void ExitProc() {}
