// An X server of the test's own (Xvfb) and the real program in a window on it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace window_test {

using Seconds = std::chrono::duration<double>;

// A child process, killed and reaped when the handle goes.
class Child {
 public:
  // Starts `argv` in `folder` with `extraEnvironment` added, output to `log`.
  Child(const std::vector<std::string>& argv, const std::filesystem::path& folder,
        const std::vector<std::string>& extraEnvironment, const std::filesystem::path& log);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  bool started() const { return pid_ > 0; }
  void Signal(int signal) const;
  // The exit code (128 + signal for a killed child) once it ended within `limit`.
  std::optional<int> WaitAtMost(Seconds limit);

 private:
  pid_t pid_ = -1;
  std::optional<int> exitCode_;
};

// Xvfb on a free display number, 1280 x 1024, ended with the handle.
class XServer {
 public:
  // Null when Xvfb is not installed or does not start.
  static std::optional<XServer> Start(const std::filesystem::path& folder);
  const std::string& display() const { return display_; }
  Child& process() { return *process_; }

 private:
  std::string display_;
  std::shared_ptr<Child> process_;
};

bool XvfbInstalled();

// True once the process has its own handler for `signal` (from /proc).
bool CatchesSignal(pid_t pid, int signal);

// Waits until a mapped top-level window of this title exists; answers its id or 0.
unsigned long WaitForWindow(const std::string& display, const std::string& title, Seconds limit);
// What a window manager sends when the window's close button is pressed.
bool SendCloseRequest(const std::string& display, unsigned long window);

// Puts the pointer at (x, y) of the window.
bool MovePointer(const std::string& display, unsigned long window, int x, int y);
// The window's pixels as 0xRRGGBB, row after row; empty when they cannot be read.
std::vector<uint32_t> WindowPixels(const std::string& display, unsigned long window);
// A window of another client over the whole screen for `time`, then gone again.
bool CoverScreenFor(const std::string& display, Seconds time);

// Polls `done` every 10 ms up to `limit`.
template <typename Done>
bool WaitUntil(Done done, Seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace window_test
