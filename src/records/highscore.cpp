/*
 * Keeps the best total, level and move results, each as a 29-byte file mirrored by a cache in
 * memory. One constant per kind ties together a cache, a player field and a file name, so loading,
 * querying and replacing share the same code. The two per-level caches follow player.level: after
 * it changes, LoadBestRecords has to run before they are compared or queried.
 */
#include "records/highscore.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/os.h"
#include "records/little_endian.h"
#include "records/player_INFO.h"
#include "records/record_files.h"

namespace {

constexpr std::size_t kNameLength = 24;
constexpr std::size_t kRecordSize = 1 + kNameLength + 4;

// A cache holds a record's 29 bytes as a file would, so a short file can
// overwrite just the bytes it has.
using RecordBytes = std::array<uint8_t, kRecordSize>;

RecordBytes bestScore{}, bestLevelScore{}, bestMoveScore{};

struct RecordKind {
  // A reference, so that the const kinds below can still write to their cache.
  RecordBytes& cache;
  int32_t PlayerProgress::*result;
  const char* levelFileSuffix;  // nullptr for the one total-score file
};

const RecordKind kTotal{bestScore, &PlayerProgress::score, nullptr};
const RecordKind kLevel{bestLevelScore, &PlayerProgress::levelScore, "LScore.dat"};
const RecordKind kMoves{bestMoveScore, &PlayerProgress::moveScore, "GScore.dat"};

std::string PathOf(const RecordKind& kind) {
  if (!kind.levelFileSuffix) return "Data\\HIGHSCORE\\hs.dat";
  return "Data\\HIGHSCORE\\hsLevel" + std::to_string(player.level) + kind.levelFileSuffix;
}

BestRecord Decode(const RecordBytes& bytes) {
  // The length byte may come from a file, so it is capped: 200 reads as 24, and the name cannot
  // run into the value at byte 25.
  const std::size_t length = std::min<std::size_t>(bytes[0], kNameLength);
  return {std::string(bytes.begin() + 1, bytes.begin() + 1 + length),
          ReadInt32LE(bytes, 1 + kNameLength)};
}

std::vector<uint8_t> Encode(const BestRecord& record) {
  const std::size_t length = std::min(record.holder.size(), kNameLength);
  // Zero-filled, so a short name is padded: "Ann" gives 3, the three letters, 21 zeros, then the
  // value.
  std::vector<uint8_t> bytes(1 + kNameLength, 0);
  bytes[0] = static_cast<uint8_t>(length);
  std::copy_n(record.holder.begin(), length, bytes.begin() + 1);
  AppendInt32LE(bytes, record.value);
  return bytes;
}

int32_t BestValue(const RecordKind& kind) { return Decode(kind.cache).value; }

void LoadRecord(const RecordKind& kind) {
  const std::string path = PathOf(kind);
  if (!FileExists(path)) return;
  const auto bytes = os::ReadWholeFile(path);
  if (!bytes) {
    os::ShowMessageBox("ERROR!", "Cannot open file: " + path, os::BoxIcon::Error);
    return;
  }
  std::copy_n(bytes->begin(), std::min(bytes->size(), kRecordSize), kind.cache.begin());
}

// The holder is always the current player.
void WriteRecord(const RecordKind& kind) {
  const auto bytes = Encode({player.name, player.*kind.result});
  WriteOrDie(PathOf(kind), bytes);
  std::ranges::copy(bytes, kind.cache.begin());
}

BestRecord GetBest(const RecordKind& kind) {
  if (!FileExists(PathOf(kind))) WriteRecord(kind);
  return Decode(kind.cache);
}

// A missing file is left for the next query to create.
void ReplaceIfBeaten(const RecordKind& kind, bool beaten) {
  if (beaten && FileExists(PathOf(kind))) WriteRecord(kind);
}

}  // namespace

void LoadBestRecords() {
  LoadRecord(kTotal);
  LoadRecord(kMoves);
  LoadRecord(kLevel);
}

BestRecord GetBestScore() { return GetBest(kTotal); }
BestRecord GetBestLevelScore() { return GetBest(kLevel); }
BestRecord GetBestMoveScore() { return GetBest(kMoves); }

void UpdateBestScores() {
  const int32_t bestMoves = BestValue(kMoves);
  // Lower is better here, and a best of 0 or less counts as no record yet: against 40, a 35
  // replaces it and another 40 does not; against 0, any result does.
  ReplaceIfBeaten(kMoves, player.moveScore < bestMoves || bestMoves <= 0);
  ReplaceIfBeaten(kLevel, player.levelScore > BestValue(kLevel));
  ReplaceIfBeaten(kTotal, player.score > BestValue(kTotal));
}
