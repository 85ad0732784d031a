// The play panel along the top of the play screen, and the shown score's easing.
#pragma once

void DrawPlayPanel();
// Moves player.shownScore one tick toward player.score.
void EaseShownScore();
