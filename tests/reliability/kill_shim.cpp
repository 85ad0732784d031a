// Preloaded into the game to stop it dead in the middle of a save. It counts
// the file operations that can change a watched file: opening one for writing,
// writing, flushing or closing it, syncing it (or a watched folder), renaming
// or removing it. A file is watched when its path holds one of the fragments
// in VANTREL_WATCH (separated by ':'). Each counted operation is logged to
// VANTREL_OPS_LOG as "N what path" before it runs; when N equals
// VANTREL_KILL_AT the process sends itself SIGKILL instead of running it.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

struct Watch {
  std::mutex lock;
  std::string fragments;
  long killAt = 0;
  int logFd = -1;
  long count = 0;
  std::set<int> fds;  // open descriptors of watched files and folders
  std::set<FILE*> files;
};

Watch& State() {
  static Watch* watch = [] {
    auto* made = new Watch;
    if (const char* fragments = std::getenv("VANTREL_WATCH")) made->fragments = fragments;
    if (const char* killAt = std::getenv("VANTREL_KILL_AT")) made->killAt = std::atol(killAt);
    if (const char* log = std::getenv("VANTREL_OPS_LOG"))
      made->logFd = static_cast<int>(
          syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    return made;
  }();
  return *watch;
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool Watched(const char* path) {
  if (!path) return false;
  const std::string& fragments = State().fragments;
  std::size_t start = 0;
  while (start < fragments.size()) {
    std::size_t end = fragments.find(':', start);
    if (end == std::string::npos) end = fragments.size();
    if (end > start && std::strstr(path, fragments.substr(start, end - start).c_str())) return true;
    start = end + 1;
  }
  return false;
}

// Counts one operation; the caller runs it after this returns.
void Operation(const char* what, const char* path) {
  Watch& watch = State();
  const std::lock_guard guard(watch.lock);
  ++watch.count;
  if (watch.logFd >= 0) {
    const std::string line = std::to_string(watch.count) + " " + what + " " + path + "\n";
    syscall(SYS_write, watch.logFd, line.data(), line.size());
  }
  if (watch.count == watch.killAt) syscall(SYS_kill, getpid(), SIGKILL);
}

bool WatchedFd(int fd) {
  Watch& watch = State();
  const std::lock_guard guard(watch.lock);
  return watch.fds.contains(fd);
}

bool WatchedFile(FILE* file) {
  Watch& watch = State();
  const std::lock_guard guard(watch.lock);
  return watch.files.contains(file);
}

void Remember(int fd) {
  if (fd < 0) return;
  Watch& watch = State();
  const std::lock_guard guard(watch.lock);
  watch.fds.insert(fd);
}

void Forget(int fd) {
  Watch& watch = State();
  const std::lock_guard guard(watch.lock);
  watch.fds.erase(fd);
}

bool Writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

// An open of a watched path: counted when it may write; remembered when it may
// write or is a folder, whose descriptor a save may sync.
int Opened(const char* path, int flags, int fd) {
  if (Watched(path) && (Writes(flags) || (flags & O_DIRECTORY))) Remember(fd);
  return fd;
}

void BeforeOpen(const char* path, int flags) {
  if (Watched(path) && Writes(flags)) Operation("open", path);
}

mode_t ModeOf(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

using OpenFn = int (*)(const char*, int, ...);
using OpenAtFn = int (*)(int, const char*, int, ...);
using FopenFn = FILE* (*)(const char*, const char*);

FILE* OpenStream(const char* path, const char* mode) {
  const bool writes = Watched(path) && std::strpbrk(mode, "wa+");
  if (writes) Operation("fopen", path);
  FILE* file = Next<FopenFn>("fopen")(path, mode);
  if (writes && file) {
    Remember(fileno(file));
    Watch& watch = State();
    const std::lock_guard guard(watch.lock);
    watch.files.insert(file);
  }
  return file;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  BeforeOpen(path, flags);
  return Opened(path, flags, Next<OpenFn>("open")(path, flags, mode));
}

int openat(int folder, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  BeforeOpen(path, flags);
  return Opened(path, flags, Next<OpenAtFn>("openat")(folder, path, flags, mode));
}

// 64-bit offsets are the only ones here: the 64 names are the same calls.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat64(int folder, const char* path, int flags, ...) __attribute__((alias("openat")));

int creat(const char* path, mode_t mode) { return open(path, O_CREAT | O_WRONLY | O_TRUNC, mode); }

FILE* fopen(const char* path, const char* mode) { return OpenStream(path, mode); }
FILE* fopen64(const char* path, const char* mode) __attribute__((alias("fopen")));

ssize_t write(int fd, const void* bytes, size_t count) {
  if (WatchedFd(fd)) Operation("write", std::to_string(fd).c_str());
  return Next<ssize_t (*)(int, const void*, size_t)>("write")(fd, bytes, count);
}

size_t fwrite(const void* bytes, size_t size, size_t count, FILE* file) {
  if (WatchedFile(file)) Operation("fwrite", std::to_string(fileno(file)).c_str());
  return Next<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite")(bytes, size, count, file);
}

int fflush(FILE* file) {
  if (file && WatchedFile(file)) Operation("fflush", std::to_string(fileno(file)).c_str());
  return Next<int (*)(FILE*)>("fflush")(file);
}

int fclose(FILE* file) {
  if (WatchedFile(file)) {
    Operation("fclose", std::to_string(fileno(file)).c_str());
    Forget(fileno(file));
    Watch& watch = State();
    const std::lock_guard guard(watch.lock);
    watch.files.erase(file);
  }
  return Next<int (*)(FILE*)>("fclose")(file);
}

int close(int fd) {
  if (WatchedFd(fd)) {
    Operation("close", std::to_string(fd).c_str());
    Forget(fd);
  }
  return Next<int (*)(int)>("close")(fd);
}

int fsync(int fd) {
  if (WatchedFd(fd)) Operation("fsync", std::to_string(fd).c_str());
  return Next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
  if (WatchedFd(fd)) Operation("fdatasync", std::to_string(fd).c_str());
  return Next<int (*)(int)>("fdatasync")(fd);
}

int rename(const char* from, const char* to) {
  if (Watched(from) || Watched(to)) Operation("rename", to);
  return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  if (Watched(from) || Watched(to)) Operation("renameat", to);
  return Next<int (*)(int, const char*, int, const char*)>("renameat")(fromFolder, from, toFolder,
                                                                       to);
}

int unlink(const char* path) {
  if (Watched(path)) Operation("unlink", path);
  return Next<int (*)(const char*)>("unlink")(path);
}

int unlinkat(int folder, const char* path, int flags) {
  if (Watched(path)) Operation("unlinkat", path);
  return Next<int (*)(int, const char*, int)>("unlinkat")(folder, path, flags);
}

int remove(const char* path) {
  if (Watched(path)) Operation("remove", path);
  return Next<int (*)(const char*)>("remove")(path);
}

}  // extern "C"
