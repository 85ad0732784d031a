// Runs the real program headless: a copy of the game folder, a script for the
// engine's test driver, and what the run left behind.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// A fresh copy of the built game folder with empty player and record folders,
// named after `name` and this process, so that test runs of several build
// trees on one machine stay apart. It is removed when it goes unless the test
// failed: then it stays for a look.
class GameFolder {
 public:
  explicit GameFolder(const std::string& name);
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct RunResult {
  int exitCode = -1;   // -1 when it could not start; 128 + the signal when a signal ended it
  std::string output;  // standard output and error of the program
  bool timedOut = false;
  long peakRssKb = 0;  // the largest resident set the program reached
};

// How long a run may take unless a test says otherwise.
constexpr std::chrono::seconds kRunLimit(300);

// Writes `script` beside the program and runs it through the driver, in the
// game folder or in `workingFolder` when one is given. A run that has not
// ended after `limit` is killed (a hang fails the test instead of stopping
// the suite). The program runs in this process's environment with the
// "NAME=value" entries of `environment` set over it.
RunResult RunScript(const std::filesystem::path& folder, const std::string& script,
                    const std::filesystem::path& workingFolder = {},
                    std::chrono::seconds limit = kRunLimit,
                    const std::vector<std::string>& environment = {});

std::string ReadText(const std::filesystem::path& file);

// Copies the run's screenshots (the .png files beside the program) to `keep`.
void KeepShots(const std::filesystem::path& folder, const std::filesystem::path& keep);

}  // namespace e2e
