/*
 * Works out the game's folders from the path of the running program, then makes them usable.
 * FindGameFolders only decides: it asks the FolderQueries callbacks and fills a GameFolders.
 * EnterGameFolders acts on that value: it changes the working folder, creates and fills the
 * player's folders and registers the redirections, stopping at the first error. It has to run
 * before the program reaches for game files by relative paths.
 */
#include "platform/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "common/paths.h"

namespace os {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "vantrel";

// An XDG variable counts only when it holds an absolute path.
std::optional<fs::path> XdgFolder(const FolderQueries& system, const char* variable,
                                  const char* underHome) {
  // A relative value counts as unset and falls through to the home folder. With HOME=/home/player
  // and no XDG_DATA_HOME, `.local/share` gives /home/player/.local/share.
  if (const auto value = system.environment(variable); value && value->starts_with('/'))
    return fs::path(*value);
  auto home = system.environment("HOME");
  // A relative HOME is replaced too, not just a missing one. The account's entry can be missing or
  // relative as well, hence the second check.
  if (!home || !home->starts_with('/')) home = system.homeOfUser();
  if (!home || !home->starts_with('/')) return std::nullopt;
  return fs::path(*home) / underHome;
}

// A folder of the game as the path rules find it, in any case.
fs::path InGame(const fs::path& game, std::string_view programPath) {
  return ResolvePath((game / programPath).string());
}

// A writable portable folder needs its record folders writable as well.
bool KeepsItsOwnFiles(const fs::path& game, const FolderQueries& system) {
  // SystemQueries answers through access, which fails for a missing folder, so a portable copy
  // without Data/PLAYERS counts as not writable.
  return system.isWritable(game) && system.isWritable(InGame(game, "Data/PLAYERS")) &&
         system.isWritable(InGame(game, "Data/HIGHSCORE"));
}

std::optional<std::string> MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return "cannot make the folder " + folder.string() + ": " + error.message();
  return std::nullopt;
}

// The shipped defaults go to the user once; a settings.ini already there is theirs.
std::optional<std::string> CopyDefaultSettings(const GameFolders& folders) {
  const auto target = folders.userConfig / "settings.ini";
  const auto shipped = fs::path(ResolvePath((folders.game / "settings.ini").string()));
  std::error_code error;
  // Without a shipped file nothing is copied and the start goes on; that is not an error.
  if (fs::exists(target, error) || !fs::is_regular_file(shipped, error)) return std::nullopt;
  fs::copy_file(shipped, target, error);
  if (error)
    return "cannot copy " + shipped.string() + " to " + target.string() + ": " + error.message();
  // The copy can take over read-only permissions from the shipped file, so the owner's read and
  // write bits are added. A failure here is not reported, as the copy itself is in place.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                  error);
  return std::nullopt;
}

}  // namespace

FolderQueries SystemQueries() {
  return {
      .environment = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') return std::nullopt;
        return value;
      },
      .isFolder =
          [](const fs::path& path) {
            std::error_code error;
            return fs::is_directory(path, error);
          },
      .isWritable = [](const fs::path& path) { return access(path.c_str(), W_OK) == 0; },
      .homeOfUser = []() -> std::optional<std::string> {
        // The entry lies in storage that getpwuid may reuse; returning a std::string copies the
        // folder name out of it.
        const passwd* entry = getpwuid(getuid());
        if (entry == nullptr || entry->pw_dir == nullptr) return std::nullopt;
        return entry->pw_dir;
      },
  };
}

GameFolders FindGameFolders(const fs::path& programFile, const FolderQueries& system) {
  const auto beside = programFile.parent_path();
  const auto prefix = beside.parent_path();
  const auto installed = prefix / "share" / kName;
  GameFolders folders;
  // A Data folder beside the program wins over an installed tree. For /usr/bin/vantrel, `beside`
  // is /usr/bin, `prefix` is /usr and `installed` is /usr/share/vantrel.
  if (!system.isFolder(InGame(beside, "Data")) && system.isFolder(installed)) {
    folders.libraries = prefix / "lib" / kName;
    folders.game = installed;
  } else {
    folders.libraries = folders.game = beside;
    if (KeepsItsOwnFiles(beside, system)) return folders;
  }
  folders.perUser = true;
  const auto data = XdgFolder(system, "XDG_DATA_HOME", ".local/share");
  const auto config = XdgFolder(system, "XDG_CONFIG_HOME", ".config");
  // Both folders are set or neither, so EnterGameFolders can test userData alone.
  if (data && config) {
    folders.userData = *data / kName;
    folders.userConfig = *config / kName;
  }
  return folders;
}

fs::path ProgramFile() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error);
}

std::optional<std::string> EnterGameFolders(const GameFolders& folders) {
  std::error_code error;
  fs::current_path(folders.game, error);
  if (error)
    return "cannot enter the game folder " + folders.game.string() + ": " + error.message();
  if (!folders.perUser) return std::nullopt;
  if (folders.userData.empty())
    return "no folder for the player's files: neither XDG_DATA_HOME nor a home folder is set";
  for (const auto& folder :
       {folders.userData / "PLAYERS", folders.userData / "HIGHSCORE", folders.userConfig})
    if (auto failed = MakeFolder(folder)) return failed;
  if (auto failed = CopyDefaultSettings(folders)) return failed;
  // The redirections come last, so a failure above leaves none registered.
  RedirectPath("Data\\PLAYERS", (folders.userData / "PLAYERS").string());
  RedirectPath("Data\\HIGHSCORE", (folders.userData / "HIGHSCORE").string());
  RedirectPath("settings.ini", (folders.userConfig / "settings.ini").string());
  return std::nullopt;
}

}  // namespace os
