#include "records/player_INFO.h"

PlayerProgress player;

void LoadLastPlayer() {}
bool LoadOrCreatePlayer(const std::string&) { return false; }
void SavePlayer() {}
bool FileExists(const std::string&) { return false; }
