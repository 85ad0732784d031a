/*
 * Copies a whole file's bytes unchanged into a string; a failed read gives no value.
 */
#include "files.h"

#include "common/paths.h"

namespace omega {

std::optional<std::string> ReadFile(std::string_view programPath) {
  const auto bytes = os::ReadWholeFile(programPath);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace omega
