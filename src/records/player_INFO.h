// The current player's profile and the files that keep it.
//
// Data\PLAYERS\Last.dat     the last player's nickname, no line end
// Data\PLAYERS\<name>.dat   16 bytes: level, score, lives, reserved (int32 LE)
#pragma once

#include <cstdint>
#include <string>

struct PlayerProgress {
  std::string name;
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

// The nickname as it may be used in a file name of Data\PLAYERS: separators,
// colons and control characters become '_', and so does every dot of a name
// made only of dots. Other names come back unchanged.
std::string SafeNickname(const std::string& nickname);

// Continues with the player named in Last.dat, or arms the nickname prompt.
void LoadLastPlayer();
// Makes `nickname` (made safe) the current player; true when its profile was
// created. Every file failure here is fatal (os::RuntimeError).
bool LoadOrCreatePlayer(const std::string& nickname);
// Writes Last.dat and the current player's profile.
void SavePlayer();
// True when the path names an existing file (a folder does not count).
bool FileExists(const std::string& path);
