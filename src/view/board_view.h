// Draws the loaded board: frame, trail, link markers, diamonds, glows, ring and UFO.
#pragma once

void DrawBoard();
void DrawTrail();
void DrawLinkMarks();
void DrawDiamonds();
