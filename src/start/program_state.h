// The program's module state as a whole.
#pragma once

// Puts every module's state back to its value at program start: the screens
// and dialogs, the widgets' focus, the cursor, the board, the player, the
// settings, the music mode, the particles and the asset catalogue (handles,
// background, flags, sound readiness, map points). Test fixtures call it
// first, so no test sees what an earlier one left.
void ResetProgramState();
