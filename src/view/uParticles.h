// Particles: sprites that fly straight from where they were born, turned to
// their heading, tinted, scaled, drawn in the glow blend mode, and fading out.
#pragma once

#include <cstdint>
#include <memory>

#include "view/uSpriteEngine.h"

class TParticle : public CSprite {
 public:
  // Stores the particle's birth and applies the values of preset 0 or 1.
  void Init(uint8_t newPreset, int32_t newColor, float newX, float newY);
  // The sparkle, 32 x 32 before scaling, tinted, scaled and glowing.
  void Draw() override;
  // Flies one step, fades, and marks itself dead once too faint for another step.
  void Update() override;

  uint8_t preset = 0;
  float posX = 0, posY = 0;  // exact position; x and y hold it rounded
  int32_t color = 0;         // colour mix, 0xFFFFFF white
  float scale = 0;
  float heading = 0;  // degrees
  float opacity = 0;
  float fadeStep = 0;  // opacity lost per update
  float speed = 0;     // pixels per update
  float turn = 0;      // degrees added to heading per update
};

// The one particle engine, created by CreateParticleEngine.
extern std::unique_ptr<CSpriteEngine> particles;

// One particle in `particles`; presets other than 0 and 1 spawn nothing.
// These three do nothing before the engine is created.
void SpawnParticle(uint8_t preset, int32_t color, float x, float y);
void UpdateParticles();
void DrawParticles();
void CreateParticleEngine();
