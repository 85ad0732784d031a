/*
 * Runs the sparkle particles: SpawnParticle puts a TParticle into the one shared engine,
 * UpdateParticles moves and fades it, and DrawParticles draws it glowing. A particle marks itself
 * dead in its own update, and the engine frees it in the next pass, so a draw between the two
 * still shows it.
 */
#include "view/uParticles.h"

#include "engine/engine.h"
#include "start/random.h"
#include "start/uRes.h"

std::unique_ptr<CSpriteEngine> particles;

namespace {

// The plain draw with the colour mix (8) and the scale (16) applied.
constexpr int32_t kTintedScaledDraw = OE_FxDraw | OE_FxTint | OE_FxScale;
constexpr int32_t kSparkleSize = 32;

// Random(n) / divisor + offset, a fresh draw each call.
float RandomStep(int32_t n, double divisor, double offset) {
  return static_cast<float>(Random(n) / divisor + offset);
}

}  // namespace

void TParticle::Init(uint8_t newPreset, int32_t newColor, float newX, float newY) {
  preset = newPreset;
  color = newColor;
  posX = newX;
  posY = newY;
  opacity = 255.0f;
  heading = static_cast<float>(Random(360));
  turn = 0.0f;
  if (preset == 0) {
    fadeStep = RandomStep(50, 10.0, 5.0);
    speed = 0.5f;
    scale = RandomStep(50, 100.0, 0.5);
  } else {
    fadeStep = RandomStep(25, 10.0, 2.0);
    speed = RandomStep(5, 10.0, 1.5);
    scale = 2.0f;
  }
}

void TParticle::Draw() {
  oe.FX_SetBlendMode(OE_BlendGlow);
  oe.FX_SetScale(scale, scale);
  oe.FX_SetColorMix(static_cast<uint32_t>(color));
  oe.SSprite_Draw(sparkle, x, y, kSparkleSize, kSparkleSize, oe.M_Round(opacity), angle,
                  kTintedScaledDraw);
  oe.FX_SetBlendMode(OE_BlendNormal);
}

// M_Cos and M_Sin take whole degrees; y grows downward on the screen.
void TParticle::Update() {
  heading += turn;
  angle = oe.M_Round(heading);
  // The position is summed in floats, because steps of half a pixel would be lost in whole
  // numbers.
  posX += oe.M_Cos(angle) * speed;
  posY += oe.M_Sin(angle) * speed;
  x = oe.M_Round(posX);
  y = oe.M_Round(posY);
  opacity -= fadeStep;
  // With fadeStep 6, update 41 leaves 9 and update 42 leaves 3, which is below 6, so the particle
  // dies there. The opacity thus never falls below 0.
  if (opacity < fadeStep) dead = true;
}

void SpawnParticle(uint8_t preset, int32_t color, float x, float y) {
  if (!particles || preset > 1) return;
  const int32_t position = particles->Add();
  auto particle = std::make_unique<TParticle>();
  // Taken before the move; it stays valid because moving the pointer leaves the particle where it
  // is.
  TParticle& born = *particle;
  particles->Put(position, std::move(particle));
  born.Init(preset, color, x, y);
}

void CreateParticleEngine() { particles = std::make_unique<CSpriteEngine>(); }

void UpdateParticles() {
  if (particles) particles->Update();
}

void DrawParticles() {
  if (particles) particles->Draw();
}
