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

#include "common/paths.h"

namespace os {

// ---- Libraries ----
class Library;  // a loaded shared library; unloaded when the handle goes
using LibraryHandle = std::unique_ptr<Library, void (*)(Library*)>;
// Loads the library file (a program path: a relative one is taken in the
// working folder, so the program names its library folder); an empty handle
// when it cannot be loaded.
LibraryHandle LoadLibraryFile(const std::string& path);
// The address of an exported symbol, or nullptr.
void* FindSymbol(const Library& library, std::string_view name);

// ---- Message boxes ----
// The text goes to standard error as "caption: text", and into a box where
// there is a display: SDL's own (its X11 box needs no helper program, only
// the X server's core fonts), else xmessage's.
enum class BoxIcon { Information, Error };
void ShowMessageBox(const std::string& caption, const std::string& text, BoxIcon icon);

// ---- Fatal errors ----
// Error numbers of the failed file operations.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kReadPastEnd = 100;
inline constexpr int kWriteFailed = 101;
inline constexpr int kInvalidNumber = 106;
// Shows "Runtime error <code> at <caller's address>" in a box captioned
// "Error" and ends the program at once (no destructors run) with `code` as
// its exit code. The address is eight hexadecimal digits: the caller's offset
// in its own module, so the same place in the code always gives the same text.
[[noreturn]] void RuntimeError(int code);

// ---- Files ----
bool IsFile(std::string_view programPath);  // an existing file, not a folder
// Why ReadWholeFile could not read the file, as an error number above:
// kPathNotFound when a folder on the way is missing, kFileNotFound when only
// the file is, kAccessDenied when it cannot be opened (a folder included),
// kReadPastEnd when it opened but reading failed.
int ReadErrorCode(std::string_view programPath);

// ---- Shell ----
// The URL of a .url shortcut's text: the value of its first URL= line, when
// that is an http, https or mailto address of printable ASCII without blanks.
std::optional<std::string> ShortcutUrl(std::string_view shortcutText);
// Opens a shortcut file with the desktop's "open": its URL is handed to
// xdg-open as one argument, never through a shell, without waiting for it.
// Answers whether a program was started.
bool OpenWithShell(std::string_view programPath);

// ---- Threads and time ----
// Runs `body` on a new thread at the highest priority the system grants this
// process: real-time scheduling when allowed, else the lowest nice value the
// process may take, else normal priority. Join it by destroying the returned
// handle after asking `body` to end.
class Thread;
struct ThreadJoiner {
  void operator()(Thread* thread) const;
};
using ThreadHandle = std::unique_ptr<Thread, ThreadJoiner>;
ThreadHandle StartHighPriorityThread(std::function<void()> body);
void SleepMilliseconds(int ms);
// A monotonic counter in nanoseconds, for seeding the random generator.
uint64_t HighResolutionCounter();

}  // namespace os
