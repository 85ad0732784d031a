// The working folder the engine library was loaded in. The program may make
// its game folder the working folder afterwards; the test driver's script and
// the shots and traces it names are still taken from where the run started.
#pragma once

#include <string>
#include <string_view>

namespace omega {

// A path of the script driver as a path of this system: a relative one is
// taken inside the start folder, each component matched as os::ResolvePath does.
std::string ScriptFilePath(std::string_view path);

}  // namespace omega
