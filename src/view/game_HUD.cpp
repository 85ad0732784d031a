#include "view/game_HUD.h"

void DrawPlayPanel() {}
void EaseShownScore() {}
