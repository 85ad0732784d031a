/*
 * Turns a nickname into the current player and keeps that player in two files: the name in
 * Last.dat and four numbers in a profile. Loading goes from the name to a path, then reads the
 * profile, creates a missing one, or sets an unusable one aside and starts anew. All of it works
 * on the global player, whose name must be set before SavePlayer derives the profile's path from
 * it.
 */
#include "records/player_INFO.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "platform/os.h"
#include "records/little_endian.h"
#include "records/record_files.h"
#include "screens/game_SCENES.h"

PlayerProgress player;

namespace {

constexpr const char* kLastPlayerPath = "Data\\PLAYERS\\Last.dat";
constexpr std::size_t kProfileSize = 16;

const std::string kPlayersFolder = "Data\\PLAYERS\\";

std::string ProfilePath(const std::string& nickname) {
  return kPlayersFolder + ProfileFileName(nickname) + ".dat";
}

// Takes an unsigned char so that bytes from 0x80 up do not turn negative and pass as below 0x20.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Everything up to the first line end.
std::string FirstLine(const std::vector<uint8_t>& bytes) {
  const auto end = std::ranges::find_if(bytes, [](uint8_t c) { return c == '\r' || c == '\n'; });
  return {bytes.begin(), end};
}

// The order of the values is the file's layout: ReadProfile takes level, score, lives and reserved
// back from offsets 0, 4, 8 and 12.
std::vector<uint8_t> ProfileBytes(const std::array<int32_t, 4>& values) {
  std::vector<uint8_t> bytes;
  for (const int32_t value : values) AppendInt32LE(bytes, value);
  return bytes;
}

// Keeps the bytes of a damaged profile under the first free name of
// "<file>.dat.bad", "<file>.dat.bad2", ... beside it, and says so.
void PutDamagedProfileAside(const std::string& nickname, const std::vector<uint8_t>& bytes) {
  const std::string file = ProfileFileName(nickname) + ".dat";
  std::string aside = file + ".bad";
  for (int n = 2; os::IsFile(kPlayersFolder + aside); ++n)
    aside = file + ".bad" + std::to_string(n);
  WriteOrDie(kPlayersFolder + aside, bytes);
  messageText = "Cannot read the profile!\rKept as " + aside + ",\ra new profile starts.";
}

// The game only ever writes 16 bytes with a level it can play; anything else
// was damaged outside it.
bool IsWholeProfile(const std::vector<uint8_t>& bytes) {
  if (bytes.size() != kProfileSize) return false;
  const int32_t level = ReadInt32LE(bytes, 0);
  // Level 0 or 23 is refused; the other three numbers are not checked.
  return level >= 1 && level <= kLastLevel;
}

void ReadProfile(const std::vector<uint8_t>& bytes) {
  player.level = ReadInt32LE(bytes, 0);
  player.score = ReadInt32LE(bytes, 4);
  // BackToMenu restores the score from this field, so it has to start at the loaded score.
  player.levelStartScore = player.score;
  player.lives = ReadInt32LE(bytes, 8);
  player.reserved = ReadInt32LE(bytes, 12);
}

void CreateProfile(const std::string& path) {
  // Must match the fields set below, in the order level, score, lives, reserved.
  WriteOrDie(path, ProfileBytes({1, 0, 3, 1}));
  player.level = 1;
  player.score = 0;
  player.lives = 3;
  player.reserved = 1;
  player.levelStartScore = 0;
}

}  // namespace

std::string ShownNickname(const std::string& nickname) {
  std::string shown = nickname;
  std::ranges::replace_if(shown, IsControl, '_');
  return shown;
}

std::string ProfileFileName(const std::string& nickname) {
  std::string file = ShownNickname(nickname);
  std::ranges::replace_if(file, ChangesPath, '_');
  if (!file.empty() && std::ranges::all_of(file, [](char c) { return c == '.'; }))
    std::ranges::fill(file, '_');
  if (os::SameIgnoringCase(file, "Last")) file += " (player)";
  return file;
}

void LoadLastPlayer() {
  if (!FileExists(kLastPlayerPath)) {
    WriteOrDie(kLastPlayerPath, {});
    nicknamePrompt = "Enter Nickname ";
    return;
  }
  const std::string name = FirstLine(ReadOrDie(kLastPlayerPath));
  // Ten characters still load; eleven bring up the prompt.
  if (name.size() > static_cast<std::size_t>(kNicknameLength))
    nicknamePrompt = "Enter Nickname ";
  else
    LoadOrCreatePlayer(name);
}

bool LoadOrCreatePlayer(const std::string& nickname) {
  player.name = ShownNickname(nickname);
  const std::string path = ProfilePath(player.name);
  if (!FileExists(path)) {
    CreateProfile(path);
    return true;
  }
  const auto bytes = ReadOrDie(path);
  if (IsWholeProfile(bytes)) {
    ReadProfile(bytes);
    return false;
  }
  // Comes before CreateProfile, which writes to the same path and would destroy the damaged bytes.
  PutDamagedProfileAside(player.name, bytes);
  CreateProfile(path);
  // Not reported as created, since ConfirmNickname would then replace the message about the
  // damaged profile with its greeting.
  return false;
}

void SavePlayer() {
  WriteOrDie(kLastPlayerPath, {player.name.begin(), player.name.end()});
  WriteOrDie(ProfilePath(player.name),
             ProfileBytes({player.level, player.score, player.lives, player.reserved}));
}

bool FileExists(const std::string& path) { return os::IsFile(path); }
