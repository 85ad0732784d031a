#include "puzzle/game_LEVEL.h"

Board board;

std::string LevelName(int level) { return (level < 10 ? "level0" : "level") + std::to_string(level); }
void LoadLevel(const std::string&) {}
void BoardTick() {}
void SetLevelBackground() {}
void PushSnapshot() {}
void StepBack() {}
void CopySnapshot(int, int) {}
