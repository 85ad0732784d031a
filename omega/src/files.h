// The engine's text files (scripts, INI, .ofi) as text, through the shared
// whole-file reader of common/paths.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace omega {

// The bytes of the file at a path as the program writes it (see
// os::ResolvePath); nothing when it cannot be read.
std::optional<std::string> ReadFile(std::string_view programPath);

}  // namespace omega
