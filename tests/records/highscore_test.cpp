/*
 * Checks the three best records, for level score, move score and total score, in memory and byte
 * for byte on disk. Finish puts a result into the global player, LoadBestRecords reads the files
 * into a cache, and UpdateBestScores replaces the stored records that the result beats. A record
 * that has no file yet is written from the player's result by its GetBest function, so the order
 * of these calls decides what a file holds.
 */
#include "records/highscore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "fake/fake_engine.h"
#include "puzzle/game_LEVEL.h"
#include "puzzle/level_fixture.h"
#include "records/player_INFO.h"
#include "start/program_state.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The total's file name carries no level number; the other two belong to level 3, which SetUp
// selects. LScore holds the level score, GScore the move score.
const char* const kTotalFile = "Data/HIGHSCORE/hs.dat";
const char* const kLevel3File = "Data/HIGHSCORE/hsLevel3LScore.dat";
const char* const kMoves3File = "Data/HIGHSCORE/hsLevel3GScore.dat";

// A record file's 29 bytes: length, 24 name bytes, the value.
Bytes RecordFile(const std::string& name, int32_t value) {
  Bytes bytes(29, 0);
  bytes[0] = static_cast<uint8_t>(name.size());
  std::copy(name.begin(), name.end(), bytes.begin() + 1);
  // Lowest byte first: 750 is 0x2EE, stored as EE 02 00 00. The unsigned cast lets the negative -5
  // go through the same shifts.
  for (int i = 0; i < 4; ++i)
    bytes[25 + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
  return bytes;
}

void Finish(const std::string& name, int32_t levelScore, int32_t moveScore, int32_t score) {
  player.name = name;
  player.levelScore = levelScore;
  player.moveScore = moveScore;
  player.score = score;
}

void ExpectRecord(const BestRecord& record, const std::string& holder, int32_t value) {
  EXPECT_EQ(record.holder, holder);
  EXPECT_EQ(record.value, value);
}

// What the results screen shows and what its files of level 3 hold.
void ExpectLevel3Records(const BestRecord& level, const BestRecord& moves,
                         const BestRecord& total) {
  // The getters run before the files are read, because a missing record file is only created by
  // its getter.
  ExpectRecord(GetBestLevelScore(), level.holder, level.value);
  ExpectRecord(GetBestMoveScore(), moves.holder, moves.value);
  ExpectRecord(GetBestScore(), total.holder, total.value);
  EXPECT_EQ(fixture::ReadBytes(kLevel3File), RecordFile(level.holder, level.value));
  EXPECT_EQ(fixture::ReadBytes(kMoves3File), RecordFile(moves.holder, moves.value));
  EXPECT_EQ(fixture::ReadBytes(kTotalFile), RecordFile(total.holder, total.value));
}

class HighscoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    ResetProgramState();
    player.level = 3;
  }

  fixture::GameFolder folder;
};

TEST_F(HighscoreTest, FirstResultBecomesTheBestAndOnlyBetterOnesReplaceIt) {
  Finish("Ann", 750, 120, 730);
  UpdateBestScores();
  EXPECT_TRUE(std::filesystem::is_empty("Data/HIGHSCORE")) << "results entry writes nothing";

  ExpectLevel3Records({"Ann", 750}, {"Ann", 120}, {"Ann", 730});

  // 750 only equals Ann's level score, so she keeps that record; 100 is under her 120 and 900 is
  // over her 730, so Bob takes those two.
  Finish("Bob", 750, 100, 900);
  LoadBestRecords();
  UpdateBestScores();
  ExpectLevel3Records({"Ann", 750}, {"Bob", 100}, {"Bob", 900});
}

TEST_F(HighscoreTest, MoveScoreReplacedWhenLowerOrWhenTheStoredOneIsNotPositive) {
  struct Case {
    int32_t stored, result;
    bool replaced;
  };
  // A stored 0 or -5 counts as no record, so even the higher 120 replaces it. Against 100 only a
  // lower result wins; an equal one does not.
  for (const Case& c : {Case{0, 120, true}, Case{-5, 120, true}, Case{100, 99, true},
                        Case{100, 100, false}, Case{100, 150, false}}) {
    fixture::WriteBytes(kMoves3File, RecordFile("Ann", c.stored));
    LoadBestRecords();
    Finish("Bob", 0, c.result, 0);
    UpdateBestScores();
    const Bytes expected = c.replaced ? RecordFile("Bob", c.result) : RecordFile("Ann", c.stored);
    EXPECT_EQ(fixture::ReadBytes(kMoves3File), expected) << c.stored << " " << c.result;
  }
}

TEST_F(HighscoreTest, HolderNamesKeepAtMostTwentyFourCharacters) {
  const std::string name24(24, 'n');
  Finish(name24, 0, 0, 10);
  // Called for its effect: there is no total record yet, so this writes the player's result.
  GetBestScore();
  EXPECT_EQ(fixture::ReadBytes(kTotalFile), RecordFile(name24, 10));
  LoadBestRecords();
  ExpectRecord(GetBestScore(), name24, 10);

  Finish(name24 + "tail30", 0, 0, 20);
  UpdateBestScores();
  EXPECT_EQ(fixture::ReadBytes(kTotalFile), RecordFile(name24, 20));
}

TEST_F(HighscoreTest, ReadingTakesTheNameLengthAndTheBytesTheFileHas) {
  fixture::WriteBytes(kTotalFile, RecordFile("Bob", 500));
  Bytes longLength = RecordFile("Ann", 7);
  // The length byte claims 200, but the name field has 24 bytes, so the name read is "Ann" and the
  // 21 filler bytes. For "Eve" the length is 3 and the same filler is ignored.
  longLength[0] = 200;
  std::fill(longLength.begin() + 4, longLength.begin() + 25, 'x');
  fixture::WriteBytes(kLevel3File, longLength);
  Bytes garbageAfterName = RecordFile("Eve", 9);
  std::fill(garbageAfterName.begin() + 4, garbageAfterName.begin() + 25, 'x');
  fixture::WriteBytes(kMoves3File, garbageAfterName);
  LoadBestRecords();
  ExpectRecord(GetBestScore(), "Bob", 500);
  ExpectRecord(GetBestLevelScore(), "Ann" + std::string(21, 'x'), 7);
  ExpectRecord(GetBestMoveScore(), "Eve", 9);

  // The file ends after the name, so the holder changes while the value keeps the 500 read before.
  fixture::WriteBytes(kTotalFile, {2, 'A', 'l'});
  LoadBestRecords();
  ExpectRecord(GetBestScore(), "Al", 500);
}

TEST_F(HighscoreTest, LevelLoadRefreshesTheRecordsWhateverTheName) {
  fixture::WriteBytes(kTotalFile, RecordFile("Ann", 42));
  LoadLevel("");
  ExpectRecord(GetBestScore(), "Ann", 42);
}

TEST_F(HighscoreTest, UnreadableRecordShowsTheErrorBoxAndKeepsTheCache) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  fixture::WriteBytes(kTotalFile, RecordFile("Ann", 42));
  // Fills the cache while the file is still readable, so the 42 expected at the end can only come
  // from here.
  LoadBestRecords();
  std::filesystem::permissions(kTotalFile, std::filesystem::perms::none);
  ::testing::internal::CaptureStderr();
  LoadBestRecords();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "ERROR!: Cannot open file: Data\\HIGHSCORE\\hs.dat\n");
  ExpectRecord(GetBestScore(), "Ann", 42);
}

TEST_F(HighscoreTest, RecordThatCannotBeWrittenIsFatal) {
  std::filesystem::remove_all("Data/HIGHSCORE");
  // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run.
  EXPECT_EXIT(GetBestScore(), ::testing::ExitedWithCode(101), "Runtime error 101 at ");
}

}  // namespace
