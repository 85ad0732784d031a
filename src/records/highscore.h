// Best results: one record per file under Data\HIGHSCORE, 29 bytes each:
// name length (0..24), 24 name bytes, int32 LE value.
//   hs.dat                  best total score (higher is better)
//   hsLevel<N>LScore.dat    best level score of level N (higher is better)
//   hsLevel<N>GScore.dat    best move score of level N (lower is better)
#pragma once

#include <cstdint>
#include <string>

struct BestRecord {
  std::string holder;  // at most 24 characters
  int32_t value = 0;
};

// Refreshes the caches from the files of the player's current level.
void LoadBestRecords();
// Each answers its cache, first creating its file from the player's result
// when the file does not exist.
BestRecord GetBestScore();
BestRecord GetBestLevelScore();
BestRecord GetBestMoveScore();
// Replaces the records that the finished level beats.
void UpdateBestScores();
