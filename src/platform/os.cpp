/*
 * Wraps the system calls behind library loading, message boxes, fatal errors, file checks and
 * opening links. Program paths are turned into real ones by ResolvePath before stat or dlopen sees
 * them. To open a shortcut, OpenWithShell reads the file, ShortcutUrl picks and checks the
 * address, and Spawn starts the opener, whose process id stays in startedOpeners until a later
 * call reaps it. RuntimeError reports through ShowMessageBox, which falls back from SDL to
 * xmessage.
 */
#include "platform/os.h"

#include <SDL.h>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

extern char** environ;

namespace os {

// Owns one dlopen handle. Copying is deleted because two owners would each call dlclose on it.
class Library {
 public:
  explicit Library(void* loaded) : handle(loaded) {}
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library() { dlclose(handle); }

  void* const handle;
};

namespace {

bool IsFolder(const std::string& path) {
  struct stat info {};
  // An empty path means the working folder: the parent of a bare file name such as `a.txt` is
  // empty, and stat would fail on that.
  return stat(path.empty() ? "." : path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// ---- Shortcuts ----

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::ranges::equal(text.substr(0, prefix.size()), prefix, [](char a, char b) {
           // std::tolower is undefined for negative values, which a plain char can hold, so both
           // sides go through unsigned char.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  // The text has a non-blank character by now, so the last match is at or after the first: ` ab\r`
  // gives first 1, last 2 and length 2.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool IsPrintableWithoutBlanks(std::string_view text) {
  // Bytes from 0x80 up fail whether char is signed (negative, so below the blank) or unsigned
  // (above 0x7f). Empty text passes, so callers test for it themselves.
  return std::ranges::all_of(text, [](char c) { return c > ' ' && c < 0x7f; });
}

bool IsOpenableUrl(std::string_view url) {
  if (url.empty() || !IsPrintableWithoutBlanks(url)) return false;
  for (const std::string_view scheme : {"http://", "https://"})
    if (StartsWithIgnoringCase(url, scheme)) return url.size() > scheme.size();
  constexpr std::string_view mail = "mailto:";
  return StartsWithIgnoringCase(url, mail) && url.size() > mail.size();
}

// Programs started by OpenWithShell that have not been waited for yet.
std::vector<pid_t> startedOpeners;

void ReapFinishedOpeners() {
  // waitpid answers 0 only while the child still runs. An ended child (its id) and a failed call
  // (-1) both leave the list, so finished openers do not pile up as zombies.
  std::erase_if(startedOpeners, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// The arguments are taken by value because argv points into these strings, which must stay alive
// and writable until posix_spawnp returns.
std::optional<pid_t> Spawn(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
  return pid;
}

// SDL's own X11 box draws with the X server's core fonts and shows nothing
// where they are missing; xmessage, where installed, needs only the server's
// built-in font. Waits until the player closes it.
void ShowWithXmessage(const std::string& caption, std::string text) {
  if (std::getenv("DISPLAY") == nullptr) return;
  std::ranges::replace(text, '\r', '\n');
  const auto pid = Spawn({"xmessage", "-center", "-default", "okay", "-title", caption, text});
  if (pid) waitpid(*pid, nullptr, 0);
}

}  // namespace

// ---- Libraries ----

LibraryHandle LoadLibraryFile(const std::string& path) {
  std::error_code error;
  const auto file = std::filesystem::absolute(ResolvePath(path), error);
  // RTLD_NOW makes a library with missing symbols fail here instead of at its first call.
  // RTLD_LOCAL keeps its symbols from being used to resolve libraries loaded later.
  void* const handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto unload = [](Library* library) { delete library; };
  if (handle == nullptr) return {nullptr, unload};
  return {new Library(handle), unload};
}

void* FindSymbol(const Library& library, std::string_view name) {
  // A string_view need not end in a zero byte, which dlsym requires, so the name is copied into a
  // string.
  return dlsym(library.handle, std::string(name).c_str());
}

// ---- Message boxes ----

// Standard error first: it keeps the text when no box can be shown, and
// while the box waits for the player.
void ShowMessageBox(const std::string& caption, const std::string& text, BoxIcon icon) {
  std::cerr << caption << ": " << text << std::endl;
  const Uint32 flags = icon == BoxIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr) != 0)
    ShowWithXmessage(caption, text);
}

// ---- Fatal errors ----

[[gnu::noinline]] void RuntimeError(int code) {
  // This is the caller's address only because the function is not inlined; otherwise it would
  // belong to a frame further up.
  void* const caller = __builtin_return_address(0);
  Dl_info module{};
  // When dladdr finds no module the base is 0 and the low 32 bits of the plain address are shown.
  // With caller 0x7f0000012345 and base 0x7f0000010000 the text is 00002345.
  const auto base =
      dladdr(caller, &module) != 0 ? reinterpret_cast<uintptr_t>(module.dli_fbase) : uintptr_t{0};
  std::array<char, 16> location{};
  std::snprintf(location.data(), location.size(), "%08X",
                static_cast<uint32_t>(reinterpret_cast<uintptr_t>(caller) - base));
  ShowMessageBox("Error", "Runtime error " + std::to_string(code) + " at " + location.data(),
                 BoxIcon::Error);
  // Ends at once: a thread of the program may still run, and the destructors
  // of module-level objects must not wait for it.
  std::fflush(nullptr);
  std::_Exit(code);
}

// ---- Files ----

bool IsFile(std::string_view programPath) {
  struct stat info {};
  return stat(ResolvePath(programPath).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int ReadErrorCode(std::string_view programPath) {
  const std::string path = ResolvePath(programPath);
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    // errno must be read before another call can change it. Reasons other than a missing file or
    // folder, such as a forbidden folder on the way, count as access denied.
    if (errno != ENOENT && errno != ENOTDIR) return kAccessDenied;
    return IsFolder(std::filesystem::path(path).parent_path()) ? kFileNotFound : kPathNotFound;
  }
  // The file is opened only as a test. If that works, the earlier failure must have come from
  // reading, hence the last answer.
  if (!S_ISREG(info.st_mode) || !OpenFile(path, "rb")) return kAccessDenied;
  return kReadPastEnd;
}

// ---- Shell ----

std::optional<std::string> ShortcutUrl(std::string_view shortcutText) {
  constexpr std::string_view key = "URL=";
  while (!shortcutText.empty()) {
    // A last line without a line feed runs to the end: for `URL=x`, find gives npos, `end` becomes
    // 5, and the prefix removal below is capped at 5, which ends the loop.
    const auto end = std::min(shortcutText.find('\n'), shortcutText.size());
    const auto line = TrimBlanks(shortcutText.substr(0, end));
    shortcutText.remove_prefix(std::min(end + 1, shortcutText.size()));
    if (!StartsWithIgnoringCase(line, key)) continue;
    const auto url = TrimBlanks(line.substr(key.size()));
    // The first URL= line decides. If its address is not acceptable the search stops, even if a
    // later line has a good one.
    if (!IsOpenableUrl(url)) return std::nullopt;
    return std::string(url);
  }
  return std::nullopt;
}

bool OpenWithShell(std::string_view programPath) {
  ReapFinishedOpeners();
  const auto bytes = ReadWholeFile(programPath);
  if (!bytes) return false;
  const auto url = ShortcutUrl({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
  if (!url) return false;
  const auto pid = Spawn({"xdg-open", *url});
  if (!pid) return false;
  startedOpeners.push_back(*pid);
  return true;
}

}  // namespace os
