// Small helpers the game calls through the engine.
#include <cmath>
#include <numbers>

#include "engine_state.h"

extern "C" bool Col_PointInAABB(int32_t x, int32_t y, const OE_Rect* rect) {
  if (!rect) return false;
  const int64_t left = rect->x, top = rect->y;
  return x >= left && x < left + rect->w && y >= top && y < top + rect->h;
}

// Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
extern "C" int32_t M_Round(float value) { return static_cast<int32_t>(std::lround(value)); }

namespace {

// Whole degrees taken modulo 360 first, so that 90, 180 and 270 come out exact.
double Radians(int32_t degrees) { return (degrees % 360) * std::numbers::pi / 180.0; }

float Exact(double value) {
  constexpr double kEpsilon = 1e-12;
  return static_cast<float>(std::abs(value) < kEpsilon ? 0.0 : value);
}

}  // namespace

extern "C" float M_Sin(int32_t degrees) { return Exact(std::sin(Radians(degrees))); }
extern "C" float M_Cos(int32_t degrees) { return Exact(std::cos(Radians(degrees))); }

extern "C" const char* U_IntToStr(int32_t value) {
  auto& answer = omega::engine().answers.number;
  answer = std::to_string(value);
  return answer.c_str();
}
