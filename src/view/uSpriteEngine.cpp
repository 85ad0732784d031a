#include "view/uSpriteEngine.h"

#include <algorithm>
#include <numeric>

#include "engine/engine.h"

void CSprite::Draw() {
  if (texture == OE_Texture::None) return;
  if (animated)
    oe.ASprite_Draw(texture, x, y, w, h, oe.M_Round(frame), alpha, angle, fx);
  else
    oe.SSprite_Draw(texture, x, y, w, h, alpha, angle, fx);
}

// Wraps before the drawn frame would run past the end of the strip.
void CSprite::Update() {
  if (!animated) return;
  frame += animSpeed;
  if (oe.M_Round(frame) > oe.Tex_GetFramesCount(texture)) frame = 1.0f;
}

int32_t CSpriteEngine::Add() {
  ++count;
  sprites.resize(count);
  order.resize(count);
  order.back() = count - 1;
  return count - 1;
}

void CSpriteEngine::Put(int32_t position, std::unique_ptr<CSprite> sprite) {
  sprite->index = position;
  sprites[position] = std::move(sprite);
}

void CSpriteEngine::Remove(int32_t position) {
  if (position < 0 || position >= count) return;
  --count;
  sprites[position]->OnRemove();
  sprites.erase(sprites.begin() + position);
  for (auto moved = sprites.begin() + position; moved != sprites.end(); ++moved) --(*moved)->index;
  order.resize(count);
  std::iota(order.begin(), order.end(), 0);
}

// The bound is re-read at every step: a removal moves the next sprite into
// the same position, and a sprite added during the pass is updated in it.
void CSpriteEngine::Update() {
  int32_t i = 0;
  while (i <= count - 1) {
    CSprite& sprite = *sprites[i];
    if (sprite.dead) {
      Remove(sprite.index);
    } else {
      sprite.Update();
      ++i;
    }
  }
}

void CSpriteEngine::Draw() {
  if (count > 1) {
    const auto depth = [this](int32_t position) { return sprites[position]->z; };
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
      return ascending ? depth(a) < depth(b) : depth(a) > depth(b);
    });
  }
  for (const int32_t position : order) sprites[position]->Draw();
}
