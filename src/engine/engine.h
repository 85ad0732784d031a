// The program's binding of the engine: one table of the engine's operations,
// bound by name. Game code calls `oe.SSprite_Draw(...)`; the program binds the
// table from the loaded library, tests bind a recording fake.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "omega_api.h"

struct OmegaApi {
#define OMEGA_MEMBER(result, name, params, args) result(*name) params = nullptr;
  OMEGA_OPERATIONS(OMEGA_MEMBER)
#undef OMEGA_MEMBER
};

extern OmegaApi oe;

// Looks up one operation by its export name; answers nullptr when missing.
using SymbolLookup = std::function<void*(std::string_view name)>;

// Binds every operation of `oe` through `lookup`. Answers false, and leaves
// `oe` empty, when any operation is missing.
bool BindEngine(const SymbolLookup& lookup);

// An engine library file this machine's loader can map: a 64-bit
// little-endian shared object whose program headers, and every segment they
// load, lie inside the file. The loader itself crashes on a cut-off one.
bool IsWholeLibrary(std::span<const uint8_t> bytes);
