// Runs the real program headless: a copy of the game folder, a script for the
// engine's test driver, and what the run left behind.
#pragma once

#include <filesystem>
#include <string>

namespace e2e {

// A fresh copy of the built game folder with empty player and record folders.
std::filesystem::path FreshGameFolder(const std::string& name);

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output and error of the program
};

// Writes `script` beside the program and runs it there through the driver.
RunResult RunScript(const std::filesystem::path& folder, const std::string& script);

std::string ReadText(const std::filesystem::path& file);

// Copies the run's screenshots (the .png files beside the program) to `keep`.
void KeepShots(const std::filesystem::path& folder, const std::filesystem::path& keep);

}  // namespace e2e
