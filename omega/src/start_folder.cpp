#include "start_folder.h"

#include <filesystem>
#include <system_error>

#include "common/paths.h"

namespace omega {
namespace {

std::string CurrentFolder() {
  std::error_code error;
  return std::filesystem::current_path(error).string();
}

// Taken when the library is loaded, before the program can change folders.
const std::string startFolder = CurrentFolder();

}  // namespace

std::string ScriptFilePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || startFolder.empty()) return os::ResolvePath(path);
  return os::ResolvePath(startFolder + "/" + std::string(path));
}

}  // namespace omega
