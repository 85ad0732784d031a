/*
 * Maps the program's path spelling onto the real file system. ResolvePath splits the path at
 * either separator and rebuilds it from the left, so each component is looked up in the folder
 * already matched before it. Nothing is cached: each call looks at the disk again.
 */
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace os {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      // Empty parts are dropped, so doubled or trailing separators have no effect: `Data\\SND\`
      // gives `Data` and `SND`.
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

// The entry of `folder` named `name` in any case; `name` itself when none.
std::string MatchEntry(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  // An exact spelling wins over entries that differ only in case, and it saves reading the folder.
  // If the folder cannot be opened, the loop below has no entries and the name comes back as
  // written.
  if (name == "." || name == ".." || std::filesystem::exists(folder / name, error)) return name;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const auto candidate = entry.path().filename().string();
    if (SameIgnoringCase(candidate, name)) return candidate;
  }
  return name;
}

}  // namespace

std::string ResolvePath(std::string_view programPath) {
  if (programPath.empty()) return {};
  const bool absolute = programPath.front() == '/';
  std::filesystem::path resolved = absolute ? "/" : "";
  for (const auto& part : Components(programPath)) {
    // A relative path starts out empty, which cannot be listed, so the first lookup uses `.`
    // without adding it to the result.
    const auto folder = resolved.empty() ? std::filesystem::path(".") : resolved;
    resolved /= MatchEntry(folder, part);
  }
  return resolved.string();
}

}  // namespace os
