#include "view/uSpriteEngine.h"

void CSprite::Draw() {}
void CSprite::Update() {}
void CSpriteEngine::Draw() {}
void CSpriteEngine::Update() {}
int32_t CSpriteEngine::Add() { return 0; }
void CSpriteEngine::Put(int32_t, std::unique_ptr<CSprite>) {}
void CSpriteEngine::Remove(int32_t) {}
