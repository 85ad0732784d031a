// The few things the program takes from the operating system.
//
// Paths are given the way the program builds them: relative to the working
// folder, with backslashes and any mix of case ("DATA\SND\menu.mid",
// "Data\PLAYERS\Ann.dat"). ResolvePath turns such a path into a real one:
// separators are translated and each existing component is matched without
// regard to case, so one Data tree serves every spelling.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace os {

// ---- Libraries ----
class Library;  // a loaded shared library; unloaded when the handle goes
using LibraryHandle = std::unique_ptr<Library, void (*)(Library*)>;
// Loads the library file; an empty handle when it cannot be loaded.
LibraryHandle LoadLibraryFile(const std::string& path);
// The address of an exported symbol, or nullptr.
void* FindSymbol(const Library& library, std::string_view name);

// ---- Message boxes (without a display the text goes to standard error) ----
enum class BoxIcon { Information, Error };
void ShowMessageBox(const std::string& caption, const std::string& text, BoxIcon icon);

// ---- Fatal errors ----
// Shows "Runtime error <code> at <caller's address in hex>" in a box captioned
// "Error" and ends the program with `code` as its exit code. Codes follow the
// usual I/O error numbers: 2 file not found, 3 path not found, 5 access
// denied, 100 read past the end, 101 write failed, 106 invalid number.
[[noreturn]] void RuntimeError(int code);

// ---- Files ----
bool IsFile(std::string_view programPath);  // an existing file, not a folder
// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view programPath);
// Writes the bytes to a temporary file beside the target and renames it over
// the target, so a crash or a full disk never leaves a half-written file.
bool WriteFileAtomically(std::string_view programPath, const std::vector<uint8_t>& bytes);

// ---- Shell ----
// Opens a shortcut file with the desktop's "open": a .url file's URL= line is
// handed to xdg-open as one argument, never through a shell. Answers whether
// a program was started.
bool OpenWithShell(std::string_view programPath);

// ---- Threads and time ----
// Runs `body` on a new thread at the highest priority the system grants this
// process (falling back quietly to normal priority). Join it by destroying
// the returned handle after asking `body` to end.
class Thread;
using ThreadHandle = std::unique_ptr<Thread, void (*)(Thread*)>;
ThreadHandle StartHighPriorityThread(std::function<void()> body);
void SleepMilliseconds(int ms);
// The system's high-resolution counter, for seeding the random generator.
uint64_t HighResolutionCounter();

}  // namespace os
