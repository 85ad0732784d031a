#include "engine/engine.h"

OmegaApi oe;

bool BindEngine(const SymbolLookup& lookup) {
  OmegaApi bound;
  bool complete = true;
#define OMEGA_BIND(result, name, params, args)                    \
  bound.name = reinterpret_cast<result(*) params>(lookup(#name)); \
  complete = complete && bound.name != nullptr;
  OMEGA_OPERATIONS(OMEGA_BIND)
#undef OMEGA_BIND
  oe = complete ? bound : OmegaApi{};
  return complete;
}
