#include "files.h"

#include <fstream>
#include <iterator>

#include "platform/paths.h"

namespace omega {

std::optional<std::string> ReadFile(std::string_view programPath) {
  std::ifstream in(os::ResolvePath(programPath), std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace omega
