// Particles: sprites that fly straight from where they were born, turned to
// their heading, tinted, scaled, drawn in the glow blend mode, and fading out.
#pragma once

#include <cstdint>
#include <memory>

#include "view/uSpriteEngine.h"

class TParticle : public CSprite {
 public:
  void Init(uint8_t newPreset, int32_t newColor, float newX, float newY);
  void Draw() override;
  void Update() override;

  uint8_t preset = 0;
  float posX = 0, posY = 0;
  int32_t color = 0;
  float scale = 0;
  float heading = 0;
  float opacity = 0;
  float fadeStep = 0;
  float speed = 0;
  float turn = 0;
};

// The one particle engine, created by CreateParticleEngine.
extern std::unique_ptr<CSpriteEngine> particles;

void SpawnParticle(uint8_t preset, int32_t color, float x, float y);
void CreateParticleEngine();
void UpdateParticles();
void DrawParticles();
