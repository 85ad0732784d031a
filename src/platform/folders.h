// Where the game's files are, found from the program's own file rather than
// the working folder.
//
// Two layouts:
// - A portable game folder (the one the build makes): the program, both
//   engine libraries, settings.ini and Data side by side. When it is writable
//   the players, records and settings live in it, exactly as they always did.
// - An installed game: PREFIX/bin/vantrel, the engine libraries in
//   PREFIX/lib/vantrel, the read-only Data tree and the default settings.ini
//   in PREFIX/share/vantrel.
// An installed game, and a portable folder that is not writable, keep each
// player's files in the player's own folders: players and records under
// $XDG_DATA_HOME/vantrel (default ~/.local/share/vantrel), settings at
// $XDG_CONFIG_HOME/vantrel/settings.ini (default ~/.config), the latter
// copied from the shipped defaults on first start.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace os {

struct GameFolders {
  std::filesystem::path libraries;  // libOMEGA_GL.so and libOMEGA_DX.so
  std::filesystem::path game;       // Data, settings.ini, the shortcut files
  // Whether the player's files live in the user's folders below, not in
  // the game folder; both are empty when the system names no such folders.
  bool perUser = false;
  std::filesystem::path userData;    // PLAYERS and HIGHSCORE
  std::filesystem::path userConfig;  // settings.ini
};

// What FindGameFolders asks of the system, so that tests can answer instead.
struct FolderQueries {
  std::function<std::optional<std::string>(const char* name)> environment;
  std::function<bool(const std::filesystem::path&)> isFolder;
  std::function<bool(const std::filesystem::path&)> isWritable;
  std::function<std::optional<std::string>()> homeOfUser;  // when HOME is unset
};
FolderQueries SystemQueries();

// The folders for a program at `programFile` (an absolute path). The user's
// folders are empty when neither the XDG variables (absolute paths only, as
// the XDG base directory rules say) nor a home folder give them.
GameFolders FindGameFolders(const std::filesystem::path& programFile, const FolderQueries& system);

// The program's own file, from /proc/self/exe.
std::filesystem::path ProgramFile();

// Makes the game folder the working folder, so that every path the program
// and the engine build is taken inside it as before; for per-user files it
// creates the user's folders, copies the default settings there once and
// redirects Data\PLAYERS, Data\HIGHSCORE and settings.ini into them. Answers
// why it could not, or nothing.
std::optional<std::string> EnterGameFolders(const GameFolders& folders);

}  // namespace os
