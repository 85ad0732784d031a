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

std::string ProfilePath(const std::string& name) { return "Data\\PLAYERS\\" + name + ".dat"; }

// Everything up to the first line end.
std::string FirstLine(const std::vector<uint8_t>& bytes) {
  const auto end = std::ranges::find_if(bytes, [](uint8_t c) { return c == '\r' || c == '\n'; });
  return {bytes.begin(), end};
}

std::vector<uint8_t> ProfileBytes(const std::array<int32_t, 4>& values) {
  std::vector<uint8_t> bytes;
  for (const int32_t value : values) AppendInt32LE(bytes, value);
  return bytes;
}

void ReadProfile(const std::string& path) {
  const auto bytes = ReadOrDie(path);
  if (bytes.size() < kProfileSize) os::RuntimeError(os::kReadPastEnd);
  player.level = ReadInt32LE(bytes, 0);
  player.score = ReadInt32LE(bytes, 4);
  player.levelStartScore = player.score;
  player.lives = ReadInt32LE(bytes, 8);
  player.reserved = ReadInt32LE(bytes, 12);
}

void CreateProfile(const std::string& path) {
  WriteOrDie(path, ProfileBytes({1, 0, 3, 1}));
  player.level = 1;
  player.score = 0;
  player.lives = 3;
  player.reserved = 1;
  player.levelStartScore = 0;
}

}  // namespace

std::string SafeNickname(const std::string& nickname) {
  std::string safe = nickname;
  std::ranges::replace_if(safe, ChangesPath, '_');
  if (!safe.empty() && std::ranges::all_of(safe, [](char c) { return c == '.'; }))
    std::ranges::fill(safe, '_');
  return safe;
}

void LoadLastPlayer() {
  if (FileExists(kLastPlayerPath)) {
    LoadOrCreatePlayer(FirstLine(ReadOrDie(kLastPlayerPath)));
    return;
  }
  WriteOrDie(kLastPlayerPath, {});
  nicknamePrompt = "Enter Nickname ";
}

bool LoadOrCreatePlayer(const std::string& nickname) {
  player.name = SafeNickname(nickname);
  const std::string path = ProfilePath(player.name);
  if (FileExists(path)) {
    ReadProfile(path);
    return false;
  }
  CreateProfile(path);
  return true;
}

void SavePlayer() {
  const std::string name = SafeNickname(player.name);
  WriteOrDie(kLastPlayerPath, {name.begin(), name.end()});
  WriteOrDie(ProfilePath(name),
             ProfileBytes({player.level, player.score, player.lives, player.reserved}));
}

bool FileExists(const std::string& path) { return os::IsFile(path); }
