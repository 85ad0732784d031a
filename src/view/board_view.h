// Draws the loaded board: frame, trail, link markers, diamonds, glows, ring and UFO.
#pragma once

#include <cstdint>

// The whole board view, frame first; sets the ring's cell while the ring is 0.
// Draws nothing while no level is loaded.
void DrawBoard();
// The trail: one laser beam from every cell the UFO left toward the cell it went to.
void DrawTrail();
// A tinted marker on every open or used cell that holds no diamond.
void DrawLinkMarks();
// The diamonds (darkened, still or lit) and the glows on the picks toward the three.
void DrawDiamonds();

// True for the kinds drawn as a diamond, sm_gem0 .. sm_gem6.
bool IsDiamondKind(int32_t kind);
