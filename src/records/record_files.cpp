/*
 * Wraps the platform's file calls so that a failure ends in os::RuntimeError instead of reaching
 * the caller.
 */
#include "records/record_files.h"

#include "platform/os.h"

bool ChangesPath(unsigned char c) {
  return c == '\\' || c == '/' || c == ':' || c < 0x20 || c == 0x7F;
}

std::vector<uint8_t> ReadOrDie(const std::string& path) {
  auto bytes = os::ReadWholeFile(path);
  // This call must not return, as the next line dereferences the result.
  if (!bytes) os::RuntimeError(os::ReadErrorCode(path));
  return std::move(*bytes);
}

void WriteOrDie(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!os::WriteFileAtomically(path, bytes)) os::RuntimeError(os::kWriteFailed);
}
