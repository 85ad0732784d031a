#include "view/board_view.h"

void DrawBoard() {}
void DrawTrail() {}
void DrawLinkMarks() {}
void DrawDiamonds() {}
