// A small sprite engine: a list of sprites updated once per tick and drawn
// sorted by depth. The sprites are the program's only classes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "omega_api.h"

class CSprite {
 public:
  CSprite() = default;  // Create
  virtual ~CSprite() = default;
  // Called by the engine just before it frees a removed sprite.
  virtual void OnRemove() {}
  // One frame of an animation strip when animated, else the whole texture.
  virtual void Draw();
  // One tick of the sprite's own life: here, the animation.
  virtual void Update();

  int32_t index = 0;  // the sprite's position in its engine's `sprites`
  int32_t x = 0, y = 0, z = 0, w = 0, h = 0;
  uint8_t alpha = 255;
  int32_t angle = 0;       // whole degrees
  int32_t fx = OE_FxDraw;  // OE_Fx bits
  bool animated = false;
  float animSpeed = 0.0f;  // frames per update
  float frame = 1.0f;      // counted from 1
  OE_Texture texture = OE_Texture::None;
  bool dead = false;  // finished: the engine removes and frees it
};

// Owns its sprites, so it is neither copied nor moved.
class CSpriteEngine {
 public:
  CSpriteEngine() = default;
  CSpriteEngine(const CSpriteEngine&) = delete;
  CSpriteEngine& operator=(const CSpriteEngine&) = delete;
  virtual ~CSpriteEngine() = default;
  // Draws every sprite in depth order: the largest z first unless ascending.
  virtual void Draw();
  // Removes the dead sprites and updates the others, in one pass.
  virtual void Update();
  // Appends an empty slot and answers its position; the caller fills it with
  // Put before any other call on the engine.
  int32_t Add();
  // Stores the sprite at a position answered by Add and sets its index.
  void Put(int32_t position, std::unique_ptr<CSprite> sprite);
  // Frees the sprite at the position; the ones after it move down by one and
  // the draw order becomes the identity. Positions out of range are ignored.
  void Remove(int32_t position);

  std::vector<std::unique_ptr<CSprite>> sprites;  // sprites[i]->index == i
  std::vector<int32_t> order;                     // draw order: positions in sprites
  int32_t count = 0;                              // the length of both arrays
  bool ascending = false;
};
