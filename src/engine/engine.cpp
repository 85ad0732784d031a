/*
 * Fills the engine's table of functions by name, and separately checks a library file's ELF
 * headers from its bytes alone, without loading it.
 */
#include "engine/engine.h"

#include <elf.h>

#include <cstring>
#include <optional>

OmegaApi oe;

bool BindEngine(const SymbolLookup& lookup) {
  // Filled aside, so `oe` is replaced in one assignment at the end. A missing name does not stop
  // the remaining lookups.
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

namespace {

// A field of type T at `at`, or nothing when it lies past the end.
template <typename T>
std::optional<T> FieldAt(std::span<const uint8_t> bytes, uint64_t at) {
  if (at > bytes.size() || sizeof(T) > bytes.size() - at) return std::nullopt;
  T field;
  // Copied rather than cast, since an offset in the file need not suit T's alignment.
  std::memcpy(&field, bytes.data() + at, sizeof(T));
  return field;
}

}  // namespace

bool IsWholeLibrary(std::span<const uint8_t> bytes) {
  const auto header = FieldAt<Elf64_Ehdr>(bytes, 0);
  if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
      header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_ident[EI_DATA] != ELFDATA2LSB ||
      header->e_type != ET_DYN || header->e_phentsize != sizeof(Elf64_Phdr) || header->e_phnum == 0)
    return false;
  for (uint64_t i = 0; i < header->e_phnum; ++i) {
    const auto segment = FieldAt<Elf64_Phdr>(bytes, header->e_phoff + i * sizeof(Elf64_Phdr));
    if (!segment) return false;
    // Only loaded segments are measured, and by p_filesz: p_memsz may be larger, for zero-filled
    // data that has no bytes in the file.
    if (segment->p_type == PT_LOAD &&
        (segment->p_offset > bytes.size() || segment->p_filesz > bytes.size() - segment->p_offset))
      return false;
  }
  return true;
}
