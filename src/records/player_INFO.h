// The current player's profile and the files that keep it.
//
// Data\PLAYERS\Last.dat     the last player's nickname, no line end
// Data\PLAYERS\<file>.dat   16 bytes: level, score, lives, reserved (int32 LE),
//                           <file> being ProfileFileName(nickname)
#pragma once

#include <cstdint>
#include <string>

// The longest nickname the nickname dialog takes.
inline constexpr int kNicknameLength = 10;

// Levels are numbered 1 to kLastLevel.
constexpr int32_t kLastLevel = 22;

struct PlayerProgress {
  std::string name;  // as typed; shown, recorded and kept in Last.dat
  // Stored in the profile.
  int32_t level = 0;
  int32_t score = 0;
  int32_t lives = 0;
  int32_t reserved = 0;
  // Kept in memory only.
  int32_t shownScore = 0;
  int32_t levelStartScore = 0;
  int32_t levelScore = 0;
  int32_t moveScore = 0;
};

extern PlayerProgress player;

// The nickname as the player's name: control characters, which no font
// draws and which would break Last.dat's single line, become '_'.
std::string ShownNickname(const std::string& nickname);
// The name of the nickname's profile file in Data\PLAYERS, without ".dat":
// separators and colons become '_' too, and so does every dot of a name made
// only of dots. "Last" in any case would name Last.dat itself and becomes
// "Last (player)", longer than a typed nickname can be. Other names come
// back as shown.
std::string ProfileFileName(const std::string& nickname);

// Continues with the player named in Last.dat. Arms the nickname prompt when
// there is no Last.dat, or when its name is longer than a nickname can be
// (a damaged file, which the next save replaces).
void LoadLastPlayer();
// Makes `nickname` the current player; true when its profile was created. A
// profile shorter than 16 bytes is put aside: its bytes are kept as
// "<file>.dat.bad" (or .bad2, .bad3 ...), a new profile takes its place, the
// message dialog says so, and the answer is false. Every other file failure
// here is fatal (os::RuntimeError).
bool LoadOrCreatePlayer(const std::string& nickname);
// Writes Last.dat and the current player's profile.
void SavePlayer();
// True when the path names an existing file (a folder does not count).
bool FileExists(const std::string& path);
