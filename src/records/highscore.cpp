#include "records/highscore.h"

void LoadBestRecords() {}
BestRecord GetBestScore() { return {}; }
BestRecord GetBestLevelScore() { return {}; }
BestRecord GetBestMoveScore() { return {}; }
void UpdateBestScores() {}
