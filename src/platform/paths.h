// Turns a path as the program writes it ("Data\GFX\GUI\cursor.tga") into a
// path of this system: backslashes become slashes and every component that
// exists is matched without regard to ASCII case. Components that do not
// exist yet are kept as written, so a new file gets the name it was given.
// Shared by the program and the engine library, with the one whole-file reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {
std::string ResolvePath(std::string_view programPath);
// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view programPath);
}  // namespace os
