/*
 * Splits a program path into components, swaps a redirected prefix for its folder and matches what
 * is left against the disk one component at a time. Reading, writing and cleaning up all resolve
 * their path this way first, while OpenFile takes a path already resolved. The redirect list is a
 * plain global without a lock, so it must not change while another thread resolves a path.
 */
#include "common/paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace os {
namespace {

// Empty components vanish: "/Data//GFX/" gives Data and GFX. The leading slash is lost too, so
// ResolvePath tests for it itself.
std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '\\' || c == '/') {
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
// Of several spellings the first in byte order wins, so the answer does not
// depend on the order the folder lists its entries in.
std::string MatchEntry(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  // An exact spelling wins without listing the folder, even over one that sorts earlier.
  if (name == "." || name == ".." || std::filesystem::exists(folder / name, error)) return name;
  std::string match;
  // With an error code a missing folder gives no entries instead of throwing, and the name comes
  // back as written.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    auto candidate = entry.path().filename().string();
    if (SameIgnoringCase(candidate, name) && (match.empty() || candidate < match))
      match = std::move(candidate);
  }
  return match.empty() ? name : match;
}

struct Redirect {
  std::vector<std::string> prefix;
  std::string folder;
};
// Holds one entry per prefix. ResolvePath takes the first that matches, so of "Data" and
// "Data/PLAYERS" the one set earlier wins.
std::vector<Redirect> redirects;

bool StartsWith(const std::vector<std::string>& parts, const std::vector<std::string>& prefix) {
  // The size test comes first because std::equal reads prefix.size() elements of `parts`.
  return parts.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), parts.begin(), SameIgnoringCase);
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Taking the characters as unsigned keeps bytes above 0x7f from reaching tolower as negative
  // values, which it does not allow.
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string ResolvePath(std::string_view programPath) {
  if (programPath.empty()) return {};
  const bool absolute = programPath.front() == '/';
  std::filesystem::path resolved = absolute ? "/" : "";
  auto parts = Components(programPath);
  const auto redirect = std::ranges::find_if(
      redirects, [&parts](const Redirect& r) { return StartsWith(parts, r.prefix); });
  if (!absolute && redirect != redirects.end()) {
    resolved = redirect->folder;
    // With "Data/PLAYERS" sent to "/srv/p", "data/players/Last.dat" becomes "/srv/p/Last.dat".
    parts.erase(parts.begin(),
                parts.begin() + static_cast<std::ptrdiff_t>(redirect->prefix.size()));
  }
  for (const auto& part : parts) {
    // The working folder is listed as ".", but `resolved` stays empty, so the result is "Data/x"
    // and not "./Data/x".
    const auto folder = resolved.empty() ? std::filesystem::path(".") : resolved;
    resolved /= MatchEntry(folder, part);
  }
  return resolved.string();
}

void RedirectPath(std::string_view programPrefix, std::string folder) {
  auto prefix = Components(programPrefix);
  // The size test spares longer prefixes: setting "Data" again keeps "Data/PLAYERS".
  std::erase_if(redirects, [&prefix](const Redirect& r) {
    return r.prefix.size() == prefix.size() && StartsWith(r.prefix, prefix);
  });
  redirects.push_back({std::move(prefix), std::move(folder)});
}

void ClearRedirects() { redirects.clear(); }

FilePointer OpenFile(const std::string& path, const char* mode) {
  return {std::fopen(path.c_str(), mode), std::fclose};
}

std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view programPath) {
  const auto file = OpenFile(ResolvePath(programPath), "rb");
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes;
  std::array<uint8_t, 4096> block{};
  while (const auto count = std::fread(block.data(), 1, block.size(), file.get()))
    bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(count));
  // fread returns 0 both at the end and on an error; only ferror tells them apart.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

namespace {

constexpr const char* kTemporarySuffix = ".tmp";

// The rename is only on the disk once the folder holding it is. A file
// system that cannot sync a folder has nothing more to do.
void SyncFolderOf(const std::string& file) {
  const std::string folder = std::filesystem::path(file).parent_path().string();
  const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

bool WriteFileAtomically(std::string_view programPath, const std::vector<uint8_t>& bytes) {
  const std::string target = ResolvePath(programPath);
  const std::string temporary = target + kTemporarySuffix;
  auto file = OpenFile(temporary, "wb");
  if (!file) return false;
  // fflush hands the buffered bytes to the system and fsync then puts them on the disk, so the
  // order matters.
  const bool written =
      (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size()) &&
      std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
  // release() keeps the pointer from closing the file a second time. The close runs even after a
  // failed write, before the temporary file is removed.
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  SyncFolderOf(target);
  return true;
}

void RemoveInterruptedWrites(std::string_view programPath) {
  const std::filesystem::path path = ResolvePath(programPath);
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) {
    std::filesystem::remove(path.string() + kTemporarySuffix, error);
    return;
  }
  // Subfolders are not entered. Any regular file ending in the suffix goes, so this must not run
  // during a write.
  for (const auto& entry : std::filesystem::directory_iterator(path, error))
    if (entry.path().filename().string().ends_with(kTemporarySuffix) &&
        entry.is_regular_file(error))
      std::filesystem::remove(entry.path(), error);
}

}  // namespace os
