// Test helpers: a fresh working folder per test, and a stand-in for xdg-open.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/paths.h"

namespace testing_support {

// Makes a new empty folder the working folder; goes back and removes it at
// the end. Message boxes fall back to standard error inside it, since no
// display is reachable.
struct ScratchFolder {
  ScratchFolder() : previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-XXXXXX").string();
    path = mkdtemp(pattern.data());
    std::filesystem::current_path(path);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
  }
  ~ScratchFolder() {
    os::ClearRedirects();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(path);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Writes a file below the folder, creating the folders on its way.
  void Write(const std::filesystem::path& relative, std::string_view content) const {
    const auto file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

  std::filesystem::path path, previous;
};

// Puts an xdg-open first on PATH that writes its arguments, one per line, to
// the file opened.txt of `folder`.
inline std::filesystem::path InstallFakeOpener(const ScratchFolder& folder) {
  const auto bin = folder.path / "bin";
  const auto record = folder.path / "opened.txt";
  folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.string() + "'\n");
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  setenv("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str(), 1);
  return record;
}

// Waits for the one program the test started; false when none was started.
inline bool WaitForStartedProgram() {
  int status = 0;
  return waitpid(-1, &status, 0) > 0;
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testing_support
