// Built once per library variant, with OMEGA_ACCELERATED 1 or 0.
#include "engine_state.h"

namespace omega {

bool AcceleratedVariant() { return OMEGA_ACCELERATED != 0; }

}  // namespace omega
