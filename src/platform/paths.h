// Turns a path as the program writes it ("Data\GFX\GUI\cursor.tga") into a
// path of this system: backslashes become slashes and every component that
// exists is matched without regard to ASCII case. Components that do not
// exist yet are kept as written, so a new file gets the name it was given.
// Shared by the program and the engine library.
#pragma once

#include <string>
#include <string_view>

namespace os {
std::string ResolvePath(std::string_view programPath);
}
