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
  virtual void OnRemove() {}
  virtual void Draw();
  virtual void Update();

  int32_t index = 0;
  int32_t x = 0, y = 0, z = 0, w = 0, h = 0;
  uint8_t alpha = 255;
  int32_t angle = 0;
  int32_t fx = 1;
  bool animated = false;
  float animSpeed = 0.0f;
  float frame = 1.0f;
  OE_Texture texture = OE_Texture::None;
  bool dead = false;
};

class CSpriteEngine {
 public:
  virtual ~CSpriteEngine() = default;
  virtual void Draw();
  virtual void Update();
  // Appends an empty slot and answers its position; the caller puts its
  // sprite there with Put.
  int32_t Add();
  void Put(int32_t position, std::unique_ptr<CSprite> sprite);
  void Remove(int32_t position);

  std::vector<std::unique_ptr<CSprite>> sprites;
  std::vector<int32_t> order;
  int32_t count = 0;
  bool ascending = false;
};
