#include "view/uParticles.h"

std::unique_ptr<CSpriteEngine> particles;

void TParticle::Init(uint8_t, int32_t, float, float) {}
void TParticle::Draw() {}
void TParticle::Update() {}
void SpawnParticle(uint8_t, int32_t, float, float) {}
void CreateParticleEngine() {}
void UpdateParticles() {}
void DrawParticles() {}
