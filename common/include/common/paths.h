// Turns a path as the program writes it ("Data\GFX\GUI\cursor.tga") into a
// path of this system: backslashes become slashes and every component that
// exists is matched without regard to ASCII case. Components that do not
// exist yet are kept as written, so a new file gets the name it was given.
// Shared by the program and the engine library, with the file access both use.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {
std::string ResolvePath(std::string_view programPath);
// Equal but for the case of ASCII letters, as ResolvePath matches names.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// From now on a relative program path whose leading components are
// `programPrefix` (matched without regard to case: "Data\PLAYERS",
// "settings.ini") resolves inside `folder` instead, the rest of it matched
// there as usual. Set at start, before any file is used; a later redirect of
// the same prefix replaces the earlier one.
void RedirectPath(std::string_view programPrefix, std::string folder);
// Back to paths relative to the working folder only.
void ClearRedirects();

// A file opened with fopen on a path of this system (already resolved).
using FilePointer = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
FilePointer OpenFile(const std::string& path, const char* mode);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view programPath);
// Writes the bytes to a temporary file beside the target, flushes it to the
// disk and renames it over the target, so a crash or a full disk never
// leaves a half-written file.
// The folder is flushed too, so the rename itself survives a power cut.
bool WriteFileAtomically(std::string_view programPath, const std::vector<uint8_t>& bytes);
// Removes what an interrupted WriteFileAtomically left behind: the
// temporary file of `programPath` when it names a file, every temporary file
// in it when it names a folder.
void RemoveInterruptedWrites(std::string_view programPath);
}  // namespace os
